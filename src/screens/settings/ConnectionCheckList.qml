pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The result of a connection check: the caption, three rows with their state symbol and
// detail, and the failure text in the warning colour.
Rectangle {
    id: list

    property ConnectionEditor editor
    // The rows to show: the editor's own result by default, or a result held elsewhere (the
    // Settings tab's check).
    property CheckListModel model: ownRows
    readonly property CheckListModel rows: model

    visible: rows.shown
    implicitHeight: content.implicitHeight + 4
    radius: 16
    color: Theme.card

    CheckListModel {
        id: ownRows
        editor: list.editor
    }

    Column {
        id: content
        x: 16
        width: parent.width - 32

        PlainText {
            topPadding: 12
            bottomPadding: 4
            text: list.rows.caption
            color: Theme.muted
            font.pointSize: Theme.scaledPt(12)
            font.bold: true
        }

        Repeater {
            model: list.rows.rows
            delegate: Column {
                id: entry
                required property int index
                required property var row
                objectName: "checkRow" + index
                width: content.width

                Accessible.name: row.title + ": " + row.detail

                Hairline {
                    visible: entry.index > 0
                    width: parent.width
                }

                // The detail beside the title while its longest word fits there, else under it.
                TextMetrics {
                    id: titleWidth
                    font: titleText.font
                    text: titleText.text
                }

                TextMetrics {
                    id: detailWord
                    font: detailText.font
                    text: Kit.longestWord(entry.row.detail)
                }

                GridLayout {
                    readonly property bool stacked: iconBox.implicitWidth + titleWidth.advanceWidth
                                                    + detailWord.advanceWidth + 20 + 1 > width
                    width: parent.width
                    height: Math.max(44, implicitHeight)
                    columns: stacked ? 2 : 3
                    columnSpacing: 10
                    rowSpacing: 0

                    SymbolIcon {
                        id: iconBox
                        name: entry.row.symbol
                        color: Theme.tone(entry.row.symbolTone)
                        size: Theme.font(17)
                    }

                    PlainText {
                        id: titleText
                        Layout.fillWidth: parent.stacked
                        text: entry.row.title
                        color: Theme.textPrimary
                        font.pointSize: Theme.scaledPt(15)
                    }

                    // The detail takes the rest of the row and wraps there: never cut.
                    PlainText {
                        id: detailText
                        objectName: "checkDetail"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 0
                        Layout.column: parent.stacked ? 1 : 2
                        Layout.row: parent.stacked ? 1 : 0
                        topPadding: parent.stacked ? 0 : 6
                        bottomPadding: 6
                        text: entry.row.detail
                        color: Theme.tone(entry.row.detailTone)
                        font.pointSize: Theme.scaledPt(14)
                        font.bold: entry.row.strong
                        horizontalAlignment: Text.AlignRight
                        wrapMode: Text.WordWrap
                    }
                }
            }
        }

        PlainText {
            objectName: "checkError"
            visible: list.rows.hasError
            topPadding: 10
            bottomPadding: 10
            width: parent.width
            text: list.rows.error
            color: Theme.warning
            font.pointSize: Theme.scaledPt(12.5)
            wrapMode: Text.WordWrap
        }
    }
}
