pragma ComponentBehavior: Bound
import QtQuick
import Quillowmarsten

// The three-way instrument switch GC / MGC / all at its natural size; a tap switches the
// store's instrument.
Rectangle {
    id: control
    objectName: "instrumentSegment"

    implicitWidth: row.implicitWidth + 4
    implicitHeight: row.implicitHeight + 4
    radius: 9
    color: Theme.raised

    Accessible.role: Accessible.Grouping
    Accessible.name: views.accessibilityLabel

    InstrumentViewModel {
        id: views
        store: DashboardStore
    }

    Row {
        id: row
        x: 2
        y: 2

        Repeater {
            // By count, so a switch restyles the segments instead of rebuilding them under the
            // tap that made it.
            model: views.segments.length
            delegate: KitButton {
                id: segment
                required property int index
                readonly property var modelData: views.segments[index]
                objectName: "instrumentSegment" + modelData.raw
                implicitWidth: label.implicitWidth + 18
                implicitHeight: 26
                width: implicitWidth
                height: implicitHeight
                radius: 7
                color: modelData.selected ? Theme.cardRaised : "transparent"

                Accessible.name: modelData.title
                onClicked: views.choose(segment.modelData.raw)
                Accessible.description: modelData.accessibilityValue
                Accessible.selectable: true
                Accessible.selected: modelData.selected

                PlainText {
                    id: label
                    anchors.centerIn: parent
                    text: segment.modelData.title
                    color: Theme.tone(segment.modelData.textTone)
                    font.pointSize: Theme.scaledPt(13)
                    font.bold: true
                    maximumLineCount: 1
                }
            }
        }
    }
}
