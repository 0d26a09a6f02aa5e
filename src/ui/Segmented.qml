import QtQuick
import Quillowmarsten

// The application's segmented control: equal segments on the group fill, the selected one
// raised. A tap reports the segment's index through `picked`; the owner stores it where its
// `selection` binding reads from (assigning `selection` here would cut that binding).
Rectangle {
    id: control
    // One entry per segment: { title: "…", count: n } (count optional).
    property var items: []
    property int selection: -1
    readonly property var segments: Kit.segments(items, selection)
    // The widest segment's own width, so the control's natural width gives each the same.
    property real widest: 0
    signal picked(int index)

    implicitWidth: 4 + 2 * Math.max(0, segments.length - 1) + segments.length * widest
    implicitHeight: 34
    radius: 10
    color: Theme.raised

    Row {
        id: row
        x: 2
        y: 2
        spacing: 2

        Repeater {
            // By count, so a new selection restyles the segments instead of rebuilding them
            // under the tap that made it.
            model: control.segments.length
            delegate: Rectangle {
                id: segment
                required property int index
                readonly property var modelData: control.segments[index]
                readonly property real natural: titleText.implicitWidth
                                                + (countText.visible ? 3 + countText.implicitWidth : 0)
                                                + 16
                objectName: "segment" + index
                width: (control.width - 4 - 2 * Math.max(0, control.segments.length - 1))
                       / Math.max(1, control.segments.length)
                height: 30
                radius: 8
                color: modelData.selected ? Theme.cardRaised : "transparent"
                onNaturalChanged: control.widest = Math.max(control.widest, natural)
                Component.onCompleted: control.widest = Math.max(control.widest, natural)

                Accessible.role: Accessible.Button
                Accessible.name: modelData.accessibleName
                Accessible.selectable: true
                Accessible.selected: modelData.selected
                Accessible.onPressAction: pick()

                function pick() {
                    control.picked(index);
                }

                // Both texts keep their size on one line; a title that does not fit beside its
                // count in the segment is cut with an ellipsis, and the count stays whole.
                Row {
                    id: label
                    anchors.centerIn: parent
                    spacing: 3

                    Text {
                        id: titleText
                        objectName: "segmentTitle"
                        width: Math.min(implicitWidth, Math.max(0, segment.width - 4
                                                                - (countText.visible
                                                                   ? 3 + countText.implicitWidth
                                                                   : 0)))
                        text: segment.modelData.title
                        color: Theme.tone(segment.modelData.titleTone)
                        font.pointSize: Theme.scaledPt(13)
                        font.weight: Font.DemiBold
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }

                    Text {
                        id: countText
                        objectName: "segmentCount"
                        visible: segment.modelData.hasCount
                        text: segment.modelData.countText
                        color: Theme.tone(segment.modelData.countTone)
                        font.pointSize: Theme.scaledPt(13)
                        font.weight: Font.DemiBold
                        maximumLineCount: 1
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: segment.pick()
                }
            }
        }
    }
}
