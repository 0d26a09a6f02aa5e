pragma ComponentBehavior: Bound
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
    // One row with title and count on one line when they fit; else each count under its
    // title; else fewer segments per row: no title is cut to a few letters at large text.
    readonly property var arrangement: Kit.segmentArrangement(segments, width,
                                                              Theme.scaledPt(13))
    readonly property int columns: Math.max(1, Math.min(arrangement.columns, segments.length))
    // The widest segment's own width, so the control's natural width gives each the same.
    property real widest: 0
    signal picked(int index)

    implicitWidth: 4 + 2 * Math.max(0, segments.length - 1) + segments.length * widest
    implicitHeight: Kit.segmentedHeight(arrangement, segments.length)
    radius: 10
    color: Theme.raised

    Grid {
        id: row
        x: 2
        y: 2
        spacing: 2
        columns: control.columns

        Repeater {
            // By count, so a new selection restyles the segments instead of rebuilding them
            // under the tap that made it.
            model: control.segments.length
            delegate: KitButton {
                id: segment
                required property int index
                readonly property var modelData: control.segments[index]
                readonly property real natural: titleText.implicitWidth
                                                + (countText.visible ? 3 + countText.implicitWidth : 0)
                                                + 16
                objectName: "segment" + index
                width: (control.width - 4 - 2 * (control.columns - 1)) / control.columns
                height: control.arrangement.stacked ? 46 : 30
                radius: 8
                color: modelData.selected ? Theme.cardRaised : "transparent"
                onNaturalChanged: control.widest = Math.max(control.widest, natural)
                Component.onCompleted: control.widest = Math.max(control.widest, natural)

                Accessible.name: modelData.accessibleName
                onClicked: segment.pick()
                Accessible.selectable: true
                Accessible.selected: modelData.selected

                function pick() {
                    control.picked(index);
                }

                // Both texts keep their size, side by side or the count under the title; a
                // title that still does not fit is cut with an ellipsis, and the count stays
                // whole.
                Grid {
                    id: label
                    anchors.centerIn: parent
                    columns: control.arrangement.stacked ? 1 : 2
                    columnSpacing: 3
                    horizontalItemAlignment: Grid.AlignHCenter

                    PlainText {
                        id: titleText
                        objectName: "segmentTitle"
                        width: Math.min(implicitWidth, Math.max(0, segment.width - 4
                                                                - (countText.visible
                                                                   && !control.arrangement.stacked
                                                                   ? 3 + countText.implicitWidth
                                                                   : 0)))
                        text: segment.modelData.title
                        color: Theme.tone(segment.modelData.titleTone)
                        font.pointSize: Theme.scaledPt(13)
                        font.weight: Font.DemiBold
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }

                    PlainText {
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
            }
        }
    }
}
