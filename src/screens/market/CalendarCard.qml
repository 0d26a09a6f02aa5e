pragma ComponentBehavior: Bound
import QtQuick
import Quillowmarsten

// The economic calendar: the filter pill in the header, then the events or the block's line.
Card {
    id: card
    property var view
    // The rows' list model (`row`).
    property var rows
    signal toggled

    padding: 16

    MarketCardHeader {
        width: parent.width
        title: card.view.title

        KitButton {
            objectName: "calendarFilter"
            implicitWidth: filterPill.implicitWidth
            implicitHeight: filterPill.implicitHeight
            radius: height / 2
            text: card.view.filterText
            // A larger target than the capsule itself.
            containmentMask: Item {
                parent: filterPill
                x: -8
                y: -8
                width: filterPill.width + 16
                height: filterPill.height + 16
            }
            onClicked: card.toggled()

            Pill {
                id: filterPill
                anchors.fill: parent
                text: card.view.filterText
                tone: card.view.filterTone
            }
        }
    }

    PlainText {
        objectName: "calendarEmpty"
        visible: card.view.showEmpty
        width: parent.width
        topPadding: 6
        bottomPadding: 6
        text: card.view.emptyText
        color: Theme.textSecondary
        font.pointSize: Theme.scaledPt(13)
        wrapMode: Text.Wrap
    }

    Repeater {
        model: card.rows
        delegate: CalendarRow {
            required row
            required property int index
            objectName: "calendarRow" + index
            width: card.width - 2 * card.padding
        }
    }
}
