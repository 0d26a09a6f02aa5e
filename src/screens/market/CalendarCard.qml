import QtQuick
import Quillowmarsten

// The economic calendar: the filter pill in the header, then the events or the block's line.
Card {
    id: card
    property var view
    signal toggled

    padding: 16

    MarketCardHeader {
        width: parent.width
        title: card.view.title

        Pill {
            objectName: "calendarFilter"
            text: card.view.filterText
            tone: card.view.filterTone

            Accessible.role: Accessible.Button
            Accessible.onPressAction: card.toggled()

            MouseArea {
                // A larger target than the capsule itself.
                anchors.fill: parent
                anchors.margins: -8
                onClicked: card.toggled()
            }
        }
    }

    Text {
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
        model: card.view.rows
        delegate: CalendarRow {
            required property var modelData
            required property int index
            objectName: "calendarRow" + index
            width: card.width - 2 * card.padding
            row: modelData
        }
    }
}
