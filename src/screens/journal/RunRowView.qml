import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The row of one bot run: its label, then its duration and trades, a badge while it runs, and
// the chevron of a row that opens its sheet.
KitButton {
    id: runRow
    // A RunRow::View.
    property var run

    implicitHeight: Math.max(58, line.implicitHeight + 24)

    Accessible.name: run.spoken

    RowLayout {
        id: line
        anchors.verticalCenter: parent.verticalCenter
        width: runRow.width
        spacing: 12

        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 3

            PlainText {
                objectName: "runLabel"
                width: parent.width
                text: runRow.run.label
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(15)
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }

            Flow {
                visible: runRow.run.hasDetail
                width: parent.width
                spacing: 6

                PlainText {
                    objectName: "runDuration"
                    visible: runRow.run.duration.length > 0
                    width: Math.min(implicitWidth, parent.width)
                    text: runRow.run.duration
                    color: Theme.muted
                    font.pointSize: Theme.scaledPt(13)
                    wrapMode: Text.Wrap
                }

                PlainText {
                    objectName: "runStats"
                    visible: runRow.run.stats.length > 0
                    width: Math.min(implicitWidth, parent.width)
                    text: runRow.run.stats
                    color: runRow.run.pnl === undefined ? Theme.muted : Theme.pnl(runRow.run.pnl)
                    font.pointSize: Theme.scaledPt(13)
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                }
            }
        }

        Pill {
            objectName: "runPill"
            visible: runRow.run.running
            text: runRow.run.badge
            tone: Tone.Gold
            Layout.alignment: Qt.AlignVCenter
        }

        SymbolIcon {
            name: "chevron.right"
            size: Theme.font(12)
            bold: true
            color: Theme.muted
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
