import QtQuick
import Quillowmarsten

// The system state in groups of rows: the bot, its data and, when asked, its Telegram
// notifications. Children take the width given with `width`.
Column {
    id: sections
    property bool showTelegram: true
    // False while nothing shows the sections: the rows then wait instead of following the clock.
    property bool active: true
    spacing: 10

    SystemSectionsModel {
        id: sectionRows
        store: DashboardStore
        active: sections.active
    }

    Group2 {
        objectName: "systemBotGroup"
        width: sections.width

        // By count, so that a row's new text updates its delegate instead of rebuilding them
        // all (the ages change every second).
        Repeater {
            model: sectionRows.botRows.length
            delegate: KVRow {
                required property int index
                width: parent.width
                row: sectionRows.botRows[index]
            }
        }
    }

    SectionTitle {
        width: sections.width
        text: sectionRows.dataTitle
        trailingColor: Theme.muted
    }

    Group2 {
        objectName: "systemDataGroup"
        width: sections.width

        Repeater {
            model: sectionRows.dataRows.length
            delegate: KVRow {
                required property int index
                width: parent.width
                row: sectionRows.dataRows[index]
            }
        }
    }

    SectionTitle {
        visible: sections.showTelegram
        width: sections.width
        text: sectionRows.telegramTitle
        trailingColor: Theme.muted
    }

    TelegramRows {
        visible: sections.showTelegram
        width: sections.width
        // The rows come from the sections' own model.
        active: false
        rows: sectionRows.telegramRows
    }
}
