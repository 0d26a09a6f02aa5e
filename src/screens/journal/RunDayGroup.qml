pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// One day of runs: the header with the day's trades and result, and a card of its runs, each
// opening its sheet.
Column {
    id: group
    // A RunRow::Day.
    property var day
    // The day's runs (RunRow::View rows), a list updated in place: a row whose duration ticks
    // keeps its item, and the focus on it.
    property QtObject runRows
    signal opened(string name)

    spacing: 6

    RowLayout {
        objectName: "dayHeader"
        x: 4
        width: group.width - 8
        spacing: 6

        // One element for a reader: the day, its runs, trades and result in one phrase.
        Accessible.role: Accessible.StaticText
        Accessible.name: group.day.spoken

        PlainText {
            objectName: "dayTitle"
            text: group.day.title
            color: Theme.textSecondary
            font.pointSize: Theme.scaledPt(13)
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.minimumWidth: 40
        }

        PlainText {
            objectName: "dayTrades"
            visible: text.length > 0
            text: group.day.trades
            color: Theme.muted
            font.pointSize: Theme.scaledPt(12.5)
        }

        PlainText {
            objectName: "dayResult"
            visible: group.day.hasResult
            text: group.day.result
            color: Theme.pnl(group.day.pnl)
            font.pointSize: Theme.scaledPt(12.5)
            font.weight: Font.DemiBold
        }
    }

    Rectangle {
        width: group.width
        height: runs.implicitHeight
        radius: 16
        color: Theme.card

        Column {
            id: runs
            x: 14
            width: parent.width - 28

            Repeater {
                model: group.runRows
                delegate: Column {
                    id: runEntry
                    required property var row
                    required property bool divider
                    width: runs.width

                    RunRowView {
                        objectName: "run_" + runEntry.row.name
                        width: runEntry.width
                        run: runEntry.row

                        onClicked: group.opened(runEntry.row.name)
                    }

                    Hairline {
                        visible: runEntry.divider
                        x: 44
                        width: runEntry.width - 44
                    }
                }
            }
        }
    }
}
