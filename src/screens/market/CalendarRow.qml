import QtQuick
import Quillowmarsten

// One event: the date column, the title, the importance dots and both clocks; a rule below
// all but the last.
Item {
    id: entry
    property var row

    implicitHeight: content.implicitHeight + (row.divider ? 0.5 : 0)

    // One element, the importance read as its word rather than its dots spelled out.
    Accessible.role: Accessible.StaticText
    Accessible.name: row.spoken

    Row {
        id: content
        width: parent.width
        topPadding: 10
        bottomPadding: 10
        spacing: 12

        Column {
            width: 38

            PlainText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: entry.row.day
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(18)
                font.bold: true
            }

            PlainText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: entry.row.month
                color: Theme.muted
                font.pointSize: Theme.scaledPt(11)
            }
        }

        Column {
            width: content.width - 38 - content.spacing
            spacing: 3

            PlainText {
                objectName: "calendarTitle"
                width: parent.width
                text: entry.row.title
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(15)
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }

            Row {
                width: parent.width
                spacing: 4

                Row {
                    id: dots
                    anchors.verticalCenter: parent.verticalCenter

                    PlainText {
                        text: entry.row.dotsOn
                        color: Theme.warning
                        font.pointSize: Theme.scaledPt(8)
                    }

                    PlainText {
                        text: entry.row.dotsOff
                        color: Theme.alpha(Theme.muted, 0.5)
                        font.pointSize: Theme.scaledPt(8)
                    }
                }

                PlainText {
                    objectName: "calendarTime"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - dots.width - parent.spacing
                    text: entry.row.timeText
                    color: Theme.muted
                    font.pointSize: Theme.scaledPt(12)
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    Hairline {
        visible: entry.row.divider
        x: 50
        y: content.implicitHeight
        width: entry.width - 50
        color: Theme.divider
    }
}
