import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// One closed trade: badge, number and times with the exit chip, prices and contracts, and the
// result in dollars and R at the trailing edge.
Item {
    id: row
    property var view
    readonly property bool narrow: width < 300

    implicitHeight: Math.max(60, line.implicitHeight + 22)

    RowLayout {
        id: line
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 12

        DirBadge {
            dir: row.view.dir
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3

            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                InstTag {
                    visible: row.view.instTag !== ""
                    inst: row.view.instTag
                }

                Text {
                    objectName: "tradeRowTitle"
                    Layout.fillWidth: true
                    text: row.view.title
                    color: Theme.textPrimary
                    font.pointSize: Theme.scaledPt(15)
                    font.bold: true
                    // Shrinks first; on a narrow row it takes a second line rather than
                    // losing its close time.
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: font.pointSize * 0.8
                    elide: Text.ElideRight
                }

                ExitChip {
                    visible: shown && !row.narrow
                    chip: row.view.chip
                }
            }

            Text {
                Layout.fillWidth: true
                text: row.view.detail
                color: Theme.muted
                font.pointSize: Theme.scaledPt(12)
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }

            // On a narrow row the chip goes below the prices, leaving the title its room.
            ExitChip {
                visible: shown && row.narrow
                chip: row.view.chip
            }
        }

        Column {
            Layout.leftMargin: 4
            spacing: 3

            Text {
                anchors.right: parent.right
                text: row.view.resultText
                color: Theme.pnl(row.view.resultValue)
                font.pointSize: Theme.scaledPt(16)
                font.bold: true
                maximumLineCount: 1
            }

            Text {
                anchors.right: parent.right
                visible: row.view.rText !== ""
                text: row.view.rText
                color: Theme.muted
                font.pointSize: Theme.scaledPt(12)
            }
        }
    }
}
