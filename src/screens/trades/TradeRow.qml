import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// One closed trade: badge, number and times with the exit chip, prices and contracts, and the
// result in dollars and R at the trailing edge. Each text keeps to one line (it shrinks, then
// the detail elides), so every row of the list has the same height. The number and the times
// are the row's identity and never elide: where they would not fit beside the result (a narrow
// phone at large text), the list sets `narrow` and the result takes a third line under them;
// the exit chip stays beside the title while it fits there (else the list sets `chipBelow` and
// it starts the third line), so the result and R keep their room.
Item {
    id: row
    property var view
    property bool narrow: false
    property bool chipBelow: false
    // The title at its smallest, as drawn: fonts step in whole pixels, so it is wider than 0.8
    // of its full width.
    readonly property real titleLeast: Math.ceil(titleLeastWidth.advanceWidth)
    // The width the row needs to keep everything on two lines, the title shrunk to 0.8: the
    // list compares its rows' needs with its width.
    readonly property real wideNeed: 38 + 12 + titleLeast + 6 + chip.implicitWidth + 4 + 12
                                     + Math.ceil(Math.max(resultWidth.advanceWidth,
                                                          rWidth.advanceWidth)) + 1
    // On a narrow row, the width the title needs to keep the chip beside it.
    readonly property real chipBesideNeed: 38 + 12 + titleLeast + 6 + chip.implicitWidth + 1
    // The title's and the detail's line boxes at their full sizes: a shrunk text keeps its line.
    // The list gives every row the same height from these same fonts.
    readonly property real titleLine: titleMetrics.height
    readonly property real detailLine: detailMetrics.height

    implicitHeight: line.implicitHeight + 22

    FontMetrics {
        id: titleMetrics
        font: title.font
    }

    FontMetrics {
        id: detailMetrics
        font: detail.font
    }

    TextMetrics {
        id: titleLeastWidth
        font.family: title.font.family
        font.weight: title.font.weight
        font.pointSize: title.font.pointSize * 0.8
        text: title.text
    }

    TextMetrics {
        id: resultWidth
        font: resultText.font
        text: resultText.text
    }

    TextMetrics {
        id: rWidth
        font: rText.font
        text: rText.text
    }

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
            Layout.preferredWidth: 0
            spacing: 3

            // The title and the chip placed by hand: a layout that was hidden while the chip
            // moved kept the chip's old room.
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: row.titleLine

                PlainText {
                    id: title
                    objectName: "tradeRowTitle"
                    // The chip keeps its width; the title gives way first.
                    width: parent.width - (chip.beside ? chip.implicitWidth + 6 : 0)
                    height: row.titleLine
                    verticalAlignment: Text.AlignVCenter
                    text: row.view.title
                    color: Theme.textPrimary
                    font.pointSize: Theme.scaledPt(15)
                    font.bold: true
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: font.pointSize * 0.8
                    elide: Text.ElideRight
                }

                ExitChip {
                    id: chip
                    objectName: "tradeRowChip"
                    readonly property bool beside: shown && !(row.narrow && row.chipBelow)
                    visible: beside
                    x: title.width + 6
                    anchors.verticalCenter: parent.verticalCenter
                    chip: row.view.chip
                    // The row's name already says it.
                    Accessible.ignored: true
                }
            }

            // The instrument's badge starts the second line: beside the title it left too little
            // room for the exit time.
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: row.detailLine
                spacing: 6

                InstTag {
                    visible: row.view.instTag !== ""
                    inst: row.view.instTag
                    Layout.minimumWidth: implicitWidth
                }

                PlainText {
                    id: detail
                    objectName: "tradeRowDetail"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 0
                    Layout.preferredHeight: row.detailLine
                    verticalAlignment: Text.AlignVCenter
                    text: row.view.detail
                    color: Theme.muted
                    font.pointSize: Theme.scaledPt(12)
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: font.pointSize * 0.75
                    elide: Text.ElideRight
                }
            }

            // On a narrow row the result takes a line under the number and the times, which
            // then have the width of the row beside the badge; the chip starts it when it does
            // not fit beside the title. The line keeps to the row: R shrinks, and only a figure
            // too long even then elides, so nothing is drawn past the row's edge.
            RowLayout {
                objectName: "tradeRowResultLine"
                visible: row.narrow
                Layout.fillWidth: true
                spacing: 6

                ExitChip {
                    objectName: "tradeRowNarrowChip"
                    visible: shown && row.chipBelow
                    Layout.alignment: Qt.AlignVCenter
                    Layout.minimumWidth: implicitWidth
                    chip: row.view.chip
                    Accessible.ignored: true
                }

                PlainText {
                    id: narrowResult
                    objectName: "tradeRowNarrowResult"
                    Layout.alignment: Qt.AlignBaseline
                    Layout.minimumWidth: implicitWidth
                    text: row.view.resultText
                    color: Theme.pnl(row.view.resultValue)
                    font: resultText.font
                }

                PlainText {
                    objectName: "tradeRowNarrowR"
                    Layout.alignment: Qt.AlignBaseline
                    Layout.fillWidth: true
                    visible: row.view.rText !== ""
                    text: row.view.rText
                    color: Theme.muted
                    font.pointSize: rText.font.pointSize
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: font.pointSize * 0.8
                    elide: Text.ElideRight
                }
            }
        }

        Column {
            visible: !row.narrow
            Layout.leftMargin: 4
            Layout.minimumWidth: implicitWidth
            spacing: 3

            PlainText {
                id: resultText
                anchors.right: parent.right
                text: row.view.resultText
                color: Theme.pnl(row.view.resultValue)
                font.pointSize: Theme.scaledPt(16)
                font.bold: true
                maximumLineCount: 1
            }

            PlainText {
                id: rText
                anchors.right: parent.right
                visible: row.view.rText !== ""
                text: row.view.rText
                color: Theme.muted
                font.pointSize: Theme.scaledPt(12)
            }
        }
    }
}
