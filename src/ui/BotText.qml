import QtQuick
import Quillowmarsten

// A text sent by the bot: the Russian rendering and, when a rule translated it, the text as
// sent below it. The caller redacts the text first where needed.
Column {
    id: bot
    // The kind the bot gave and the text as sent; undefined when absent.
    property var kind: undefined
    property var text: undefined
    property real mainSize: 13.5
    readonly property var shown: Kit.botText(kind, text, mainSize)

    spacing: 4

    PlainText {
        objectName: "botTextShown"
        width: bot.width
        text: bot.shown.shown
        color: Theme.textPrimary
        font.pointSize: Theme.fixedPt(bot.shown.mainSize)
        font.weight: Font.Medium
        wrapMode: Text.Wrap
    }

    PlainText {
        objectName: "botTextSent"
        visible: bot.shown.hasSent
        width: bot.width
        text: bot.shown.sentText
        color: Theme.muted
        font.family: "monospace"
        font.pointSize: Theme.scaledPt(11)
        wrapMode: Text.Wrap
    }
}
