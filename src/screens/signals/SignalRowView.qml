import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// One signal of the list: direction badge, time and source, the outcome tag with the exit chip
// and the prices or refusal reason below, the result at the right. `row` is a SignalRow view
// from C++; the row takes taps anywhere (the list wraps it).
Item {
    id: signalRow
    property var row

    implicitHeight: line.implicitHeight + 22
    // The middle column's width, from the row's own: the chips' line and the subtitle's
    // wrapping follow it without waiting for a layout pass.
    readonly property real middleWidth: Math.max(0, width - badge.implicitWidth - line.spacing
                                                     - (result.visible ? result.implicitWidth
                                                                         + line.spacing : 0))

    // Read as one by the button that holds it.
    Accessible.ignored: true

    RowLayout {
        id: line
        y: 11
        width: signalRow.width
        spacing: 12

        DirBadge {
            id: badge
            dir: signalRow.row.dir
            Layout.alignment: Qt.AlignVCenter
        }

        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            Layout.preferredWidth: 0
            Layout.alignment: Qt.AlignVCenter

            RowLayout {
                spacing: 6
                Layout.fillWidth: true

                InstTag {
                    visible: signalRow.row.hasInst
                    inst: signalRow.row.inst
                    Layout.alignment: Qt.AlignVCenter
                }

                PlainText {
                    objectName: "signalRowTime"
                    text: signalRow.row.time
                    color: Theme.textPrimary
                    font.pointSize: Theme.scaledPt(16)
                    font.bold: true
                    Layout.alignment: Qt.AlignVCenter
                }

                PlainText {
                    objectName: "signalRowTitle"
                    text: signalRow.row.title
                    color: Theme.textSecondary
                    font.pointSize: Theme.scaledPt(15)
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                }
            }

            // The tag, the exit chip and the subtitle share one line while they fit: the
            // subtitle wraps beside the chips as long as its longest word has the room there,
            // else it goes under them at the full width; a chip that does not fit beside the
            // tag goes under it. Nothing overlaps and no word is broken.
            Item {
                id: tags
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.preferredWidth: room
                implicitHeight: sub.shown ? Math.max(lineY + lineH, sub.y + sub.implicitHeight)
                                          : lineY + lineH

                readonly property real room: signalRow.middleWidth
                readonly property real gap: 6
                readonly property bool chipShown: chip.shown
                readonly property bool chipBeside: !chipShown
                                                   || tag.implicitWidth + gap + chip.implicitWidth
                                                   <= room
                // The line the subtitle may share: the chip's when it went under the tag.
                readonly property real lineY: chipShown && !chipBeside ? tag.implicitHeight + 4
                                                                       : 0
                readonly property real lineEnd: !chipShown ? tag.implicitWidth
                                                           : chipBeside ? tag.implicitWidth + gap
                                                                          + chip.implicitWidth
                                                                        : chip.implicitWidth
                readonly property bool subBeside: sub.shown && room - lineEnd - gap
                                                  >= subWord.advanceWidth + 1
                readonly property real chipsH: Math.max(tag.implicitHeight,
                                                        chipShown ? chip.implicitHeight : 0)
                // The subtitle's first line and the chips share a centre line.
                readonly property real lineH: Math.max(chipsH, subBeside ? subLine.height : 0)

                TextMetrics {
                    id: subWord
                    font: sub.font
                    text: Kit.longestWord(sub.text)
                }

                FontMetrics {
                    id: subLine
                    font: sub.font
                }

                Tag {
                    id: tag
                    objectName: "signalRowBadge"
                    y: (tags.lineH - height) / 2
                    text: signalRow.row.badgeLabel
                    tone: signalRow.row.badgeTone
                }

                ExitChip {
                    id: chip
                    objectName: "signalRowChip"
                    x: tags.chipBeside ? tag.implicitWidth + tags.gap : 0
                    y: tags.chipBeside ? (tags.lineH - height) / 2
                                       : tags.lineY + (tags.lineH - height) / 2
                    chip: signalRow.row.chip ?? null
                    // The row's name already says it.
                    Accessible.ignored: true
                }

                PlainText {
                    id: sub
                    objectName: "signalRowSubtitle"
                    readonly property bool shown: signalRow.row.hasSubtitle
                    visible: shown
                    x: tags.subBeside ? tags.lineEnd + tags.gap : 0
                    y: tags.subBeside ? tags.lineY + (tags.lineH - subLine.height) / 2
                                      : tags.lineY + tags.chipsH + 4
                    width: tags.room - x
                    text: shown ? Kit.keepBound(signalRow.row.subtitle) : ""
                    color: Theme.muted
                    font.pointSize: Theme.scaledPt(12)
                    wrapMode: Text.Wrap
                }
            }
        }

        ColumnLayout {
            id: result
            visible: signalRow.row.hasResult || signalRow.row.hasNote
            spacing: 3
            Layout.minimumWidth: implicitWidth
            Layout.alignment: Qt.AlignVCenter | Qt.AlignRight

            PlainText {
                objectName: "signalRowResult"
                visible: signalRow.row.hasResult
                text: signalRow.row.resultText
                color: signalRow.row.resultTone < 0 ? Theme.textPrimary
                                                    : Theme.tone(signalRow.row.resultTone)
                font.pointSize: Theme.scaledPt(16)
                font.bold: true
                maximumLineCount: 1
                Layout.alignment: Qt.AlignRight
            }

            PlainText {
                visible: signalRow.row.hasSecond
                text: signalRow.row.secondText
                color: Theme.muted
                font.pointSize: Theme.scaledPt(12)
                maximumLineCount: 1
                Layout.alignment: Qt.AlignRight
            }

            PlainText {
                objectName: "signalRowNote"
                visible: signalRow.row.hasNote
                text: signalRow.row.noteText
                color: Theme.muted
                font.pointSize: Theme.scaledPt(13)
                font.weight: Font.DemiBold
                maximumLineCount: 1
                Layout.alignment: Qt.AlignRight
            }
        }
    }
}
