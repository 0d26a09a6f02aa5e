import QtQuick
import Quillowmarsten

// The bot's Telegram notifier, one row per item. `rows` defaults to the store's last answer.
Group2 {
    id: group
    objectName: "telegramRows"
    property var rows: sourceRows.telegramRows
    // False when `rows` is given: the own model then does no work.
    property bool active: true

    SystemSectionsModel {
        id: sourceRows
        store: DashboardStore
        active: group.active
    }

    Repeater {
        model: group.rows
        delegate: KVRow {
            required row
            width: parent.width
        }
    }
}
