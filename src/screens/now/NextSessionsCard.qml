import QtQuick
import Quillowmarsten

// The next session changes and the next important event; a tap opens the Market tab.
Card {
    id: card
    objectName: "nowNextCard"
    property var rows: []
    signal tapped()
    padding: 16

    Accessible.role: Accessible.Button
    Accessible.name: "Следующие сессии"
    Accessible.onPressAction: card.tapped()

    CardHeader {
        width: parent.width
        title: "Следующие сессии"

        MoreLabel {
            text: "Рынок"
        }
    }

    Repeater {
        model: card.rows
        delegate: Column {
            required property var modelData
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

    TapHandler {
        onTapped: card.tapped()
    }
}
