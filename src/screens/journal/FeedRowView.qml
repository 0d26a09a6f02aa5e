import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// One journal feed row: the category tag, the Tashkent and New York times, and the bot's text,
// translated where a rule knows it, else cut to three lines until tapped.
Column {
    id: feedRow
    // A FeedWindow::Row.
    property var row

    topPadding: 11
    bottomPadding: 11
    spacing: 6
    opacity: row.hist ? 0.6 : 1

    // The row is read as one by the button that holds it.
    Accessible.ignored: true

    RowLayout {
        width: feedRow.width
        spacing: 8

        Tag {
            text: feedRow.row.tag
            tone: feedRow.row.tagTone
            Layout.alignment: Qt.AlignVCenter
        }

        // The times at the trailing end; where the tag leaves too little room (the largest
        // text on a small phone) the New York time wraps under the Tashkent one. The styled
        // line comes escaped from C++.
        PlainText {
            objectName: "feedTime"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            horizontalAlignment: Text.AlignRight
            textFormat: Text.StyledText
            text: feedRow.row.timeMarkup(Theme.muted)
            color: Theme.textPrimary
            font.pointSize: Theme.scaledPt(13)
            wrapMode: Text.Wrap
        }
    }

    BotText {
        visible: feedRow.row.botText
        width: feedRow.width
        kind: feedRow.row.kind
        text: feedRow.row.text
        mainSize: 13.5
    }

    PlainText {
        objectName: "feedText"
        visible: !feedRow.row.botText
        width: feedRow.width
        text: feedRow.row.text
        color: Theme.bodyText
        font.family: "monospace"
        font.pointSize: Theme.scaledPt(12.5)
        lineHeight: 1.28
        wrapMode: Text.Wrap
        maximumLineCount: feedRow.row.expanded ? 100000 : 3
        elide: Text.ElideRight
    }
}
