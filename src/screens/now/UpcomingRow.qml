import QtQuick
import Quillowmarsten

// One coming session change or calendar event with its times and countdown.
//
// Placed by hand, not by a layout or positioners: those place their items while the frame lays
// out, and each new countdown then asked for a second frame. The middle takes what the icon and
// the countdown leave; the three sit centred on the line.
Item {
    id: upcoming
    property var row
    // "in" before the countdown.
    property string via

    implicitHeight: line.height + 20

    Item {
        id: line
        y: 10
        width: parent.width
        height: Math.max(iconBox.height, middle.height, countdownSide.height)

        Item {
            id: iconBox
            y: (line.height - height) / 2
            width: 26
            height: icon.height

            SymbolIcon {
                id: icon
                anchors.centerIn: parent
                name: upcoming.row.icon
                color: Theme.serverColor(upcoming.row.colorHex, upcoming.row.tone)
                size: Theme.font(18)
            }
        }

        Item {
            id: middle
            x: iconBox.width + 12
            y: (line.height - height) / 2
            width: Math.max(0, countdownSide.x - 16 - x)
            height: times.y + times.height

            PlainText {
                id: title
                width: parent.width
                text: upcoming.row.title
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(15)
                font.weight: Font.DemiBold
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: font.pointSize * 0.8
                elide: Text.ElideRight
            }

            Item {
                id: times
                y: title.height + 2
                width: timesText.x + timesText.implicitWidth
                height: Math.max(dots.visible ? dots.implicitHeight : 0, timesText.implicitHeight)

                PlainText {
                    id: dots
                    y: (times.height - height) / 2
                    visible: upcoming.row.dots !== ""
                    text: upcoming.row.dots
                    color: Theme.warning
                    font.pointSize: Theme.scaledPt(8)
                }

                PlainText {
                    id: timesText
                    x: dots.visible ? dots.implicitWidth + 4 : 0
                    y: (times.height - height) / 2
                    text: upcoming.row.timesText
                    color: Theme.muted
                    font.pointSize: Theme.scaledPt(12)
                }
            }
        }

        Item {
            id: countdownSide
            x: line.width - width
            y: (line.height - height) / 2
            // Whole pixels, as a layout sizes its items.
            width: Math.ceil(Math.max(via.implicitWidth, countdown.implicitWidth))
            height: countdown.y + countdown.implicitHeight

            PlainText {
                id: via
                anchors.right: parent.right
                text: upcoming.via
                color: Theme.muted
                font.pointSize: Theme.scaledPt(11)
            }

            PlainText {
                id: countdown
                anchors.right: parent.right
                y: via.implicitHeight + 1
                text: upcoming.row.countdown
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(15)
                font.bold: true
            }
        }
    }
}
