import QtQuick
import Quillowmarsten

// The state of the bot, its data and its Telegram notifications. Read only.
SheetScaffold {
    id: sheet
    objectName: "systemSheet"
    useScroll: true

    SystemSections {
        width: parent.width
        showTelegram: true
        active: sheet.shown
    }
}
