pragma ComponentBehavior: Bound
import QtQuick
import Quillowmarsten

// The six windows as one segmented row; the selected segment raised.
Rectangle {
    id: picker
    property ChartSession session
    property int selected: -1
    property real segW: 34
    signal pick(int index)

    readonly property real segmentWidth: Math.max(0, segW)
    implicitWidth: 4 + 6 * segmentWidth
    implicitHeight: 40
    width: implicitWidth
    height: implicitHeight
    radius: 10
    color: Theme.raised

    Row {
        x: 2
        y: 2

        Repeater {
            model: picker.session ? picker.session.windowLabels : []
            delegate: KitButton {
                id: segment
                required property int index
                required property string modelData
                readonly property bool selected: picker.selected === index
                objectName: "chartWindow" + index
                width: picker.segmentWidth
                height: 36
                radius: 8
                color: selected ? Theme.cardRaised : "transparent"

                Accessible.name: picker.session.windowAccessibleName(index)
                onClicked: picker.pick(segment.index)
                checked: selected

                PlainText {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width)
                    text: segment.modelData
                    color: segment.selected ? Theme.textPrimary : Theme.textSecondary
                    font.pointSize: Theme.scaledPt(12.5)
                    font.weight: Font.DemiBold
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: Theme.scaledPt(12.5) * 0.85
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }
}
