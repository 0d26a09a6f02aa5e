import QtQuick
import Quillowmarsten

// The next session changes and the next important event; a tap opens the Market tab.
TapCard {
    id: card
    objectName: "nowNextCard"
    property var rows: []
    readonly property var blank: ({ id: "", icon: "", tone: 0, colorHex: undefined, title: "",
                                    dots: "", timesText: "", countdown: "", last: true })
    signal tapped()
    padding: 16

    Accessible.name: "Следующие сессии"
    // The card is read as one button: what its rows show goes with it.
    Accessible.description: card.rows.map(row => row.spoken).join(". ")

    CardHeader {
        width: parent.width
        title: "Следующие сессии"

        MoreLabel {
            text: "Рынок"
        }
    }

    // By count: the countdowns change every minute, and a new list as the model would build
    // every row again; the rows in place only take their new texts.
    Repeater {
        model: card.rows.length
        delegate: Column {
            required property int index
            // A removed row may read past the new list before it goes.
            readonly property var modelData: index < card.rows.length ? card.rows[index]
                                                                       : card.blank
            width: parent.width

            UpcomingRow {
                width: parent.width
                row: modelData
            }

            Hairline {
                objectName: "nextDivider"
                visible: !modelData.last
                width: parent.width
                color: Theme.divider
            }
        }
    }

    onClicked: card.tapped()
}
