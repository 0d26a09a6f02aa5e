pragma ComponentBehavior: Bound
import QtQuick
import Quillowmarsten

// The next session changes and the next important event; a tap opens the Market tab.
TapCard {
    id: card
    objectName: "nowNextCard"
    // The rows' list model (`row`, `divider`).
    property var rows
    // What the rows say, read with the card.
    property string spoken
    // The tab's fixed texts.
    property var texts
    signal tapped()
    padding: 16

    Accessible.name: card.texts.nextSessions
    // The card is read as one button: what its rows show goes with it.
    Accessible.description: card.spoken

    CardHeader {
        width: parent.width
        title: card.texts.nextSessions

        MoreLabel {
            text: card.texts.market
        }
    }

    // The list updates in place: a new countdown only gives its row the new texts.
    Repeater {
        model: card.rows
        delegate: Column {
            id: entry
            required property var row
            required property bool divider
            width: parent.width

            UpcomingRow {
                width: parent.width
                row: entry.row
                via: card.texts.via
            }

            Hairline {
                objectName: "nextDivider"
                visible: entry.divider
                width: parent.width
                color: Theme.divider
            }
        }
    }

    onClicked: card.tapped()
}
