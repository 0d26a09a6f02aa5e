pragma ComponentBehavior: Bound
import QtQuick
import Quillowmarsten

// Volume, delta or nothing in the chart's lower pane: the stored preference every chart shares.
Rectangle {
    id: picker
    property ChartSession session
    // Widths of the three segments; empty: each takes its own default width.
    property var segWs: []

    function segmentWidth(i) {
        if (segWs.length > 0)
            return Math.max(0, segWs[Math.min(i, segWs.length - 1)]);
        return session ? session.panelDefaultWidth(i) : 0;
    }

    implicitWidth: 4 + segmentWidth(0) + segmentWidth(1) + segmentWidth(2)
    implicitHeight: 40
    width: implicitWidth
    height: implicitHeight
    radius: 10
    color: Theme.raised

    Row {
        x: 2
        y: 2

        Repeater {
            model: picker.session ? picker.session.panelTitles : []
            delegate: KitButton {
                id: segment
                required property int index
                required property string modelData
                readonly property bool selected: ChartPanelPreference.mode === index
                objectName: "chartPanel" + index
                width: picker.segmentWidth(index)
                height: 36
                radius: 8
                color: selected ? Theme.cardRaised : "transparent"

                Accessible.name: picker.session.panelAccessibleName(index)
                onClicked: ChartPanelPreference.mode = segment.index
                checked: selected

                PlainText {
                    anchors.centerIn: parent
                    text: segment.modelData
                    color: segment.selected ? Theme.textPrimary : Theme.textSecondary
                    font.pointSize: Theme.scaledPt(12.5)
                    font.weight: Font.DemiBold
                    maximumLineCount: 1
                }
            }
        }
    }
}
