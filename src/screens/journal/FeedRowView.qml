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

    Accessible.role: Accessible.Button
    Accessible.name: row.spoken

    RowLayout {
        width: feedRow.width
        spacing: 8

        Tag {
            text: feedRow.row.tag
            tone: feedRow.row.tagTone
            Layout.alignment: Qt.AlignVCenter
        }

        Item {
            Layout.fillWidth: true
        }

        Row {
            Layout.alignment: Qt.AlignVCenter

            Text {
                objectName: "feedTime"
                text: feedRow.row.tk
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(13)
                font.weight: Font.DemiBold
            }

            Text {
                text: feedRow.row.et
                color: Theme.muted
                font.pointSize: Theme.scaledPt(13)
            }
        }
    }

    BotText {
        visible: feedRow.row.botText
        width: feedRow.width
        kind: feedRow.row.kind
        text: feedRow.row.text
        mainSize: 13.5
    }

    Text {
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
