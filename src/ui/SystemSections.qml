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

        // In place: the ages change every second, and only their rows take the new texts.
        Repeater {
            model: sectionRows.botRows
            delegate: KVRow {
                required row
                width: parent.width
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
            model: sectionRows.dataRows
            delegate: KVRow {
                required row
                width: parent.width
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
