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

    Accessible.role: Accessible.Button
    Accessible.name: row ? row.accessibleName : ""

    RowLayout {
        id: line
        y: 11
        width: signalRow.width
        spacing: 12

        DirBadge {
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

                Text {
                    objectName: "signalRowTime"
                    text: signalRow.row.time
                    color: Theme.textPrimary
                    font.pointSize: Theme.scaledPt(16)
                    font.bold: true
                    Layout.alignment: Qt.AlignVCenter
                }

                Text {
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

            // The tag and the chip keep their width; the subtitle takes the rest of their line,
            // wrapping within it, its first line level with the tag.
            RowLayout {
                spacing: 6
                Layout.fillWidth: true

                Tag {
                    objectName: "signalRowBadge"
                    text: signalRow.row.badgeLabel
                    tone: signalRow.row.badgeTone
                    Layout.minimumWidth: implicitWidth
                    Layout.alignment: Qt.AlignTop
                }

                ExitChip {
                    objectName: "signalRowChip"
                    chip: signalRow.row.chip ?? null
                    Layout.minimumWidth: implicitWidth
                    Layout.alignment: Qt.AlignTop
                    // The row's name already says it.
                    Accessible.ignored: true
                }

                // Empty when there is none, still holding the rest of the line so the tags stay
                // at the leading edge.
                Text {
                    objectName: "signalRowSubtitle"
                    text: signalRow.row.hasSubtitle ? signalRow.row.subtitle : ""
                    color: Theme.muted
                    font.pointSize: Theme.scaledPt(12)
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    Layout.preferredWidth: 0
                    Layout.alignment: Qt.AlignTop
                }

            }
        }

        ColumnLayout {
            visible: signalRow.row.hasResult || signalRow.row.hasNote
            spacing: 3
            Layout.minimumWidth: implicitWidth
            Layout.alignment: Qt.AlignVCenter | Qt.AlignRight

            Text {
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

            Text {
                visible: signalRow.row.hasSecond
                text: signalRow.row.secondText
                color: Theme.muted
                font.pointSize: Theme.scaledPt(12)
                maximumLineCount: 1
                Layout.alignment: Qt.AlignRight
            }

            Text {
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
