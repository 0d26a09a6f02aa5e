import QtQuick
import Quillowmarsten

// One coming session change or calendar event with its times and countdown.
//
// Placed by hand, not by a layout or positioners: those place their items while the frame lays
// out, and each new countdown then asked for a second frame. The middle takes what the icon and
// the countdown leave; the three sit centred on the line. Where beside the countdown the middle
// could not hold its longest word (large text on a small phone), the countdown goes on a line of
// its own under the times, so no text is ever drawn under another or cut inside a word.
Item {
    id: upcoming
    property var row
    // "in" before the countdown.
    property string via

    // The countdown's width beside the middle, in whole pixels as a layout sizes its items.
    readonly property real besideWidth: Math.ceil(Math.max(via.implicitWidth,
                                                           countdown.implicitWidth))
    readonly property bool stacked: Math.max(titleWord.advanceWidth,
                                             times.textX + timesWord.advanceWidth)
                                    > line.width - besideWidth - 16 - middle.x

    implicitHeight: line.height + 20

    TextMetrics {
        id: titleWord
        font: title.font
        text: Kit.longestWord(upcoming.row.title)
    }

    TextMetrics {
        id: timesWord
        font: timesText.font
        text: Kit.longestWord(upcoming.row.timesText)
    }

    Item {
        id: line
        y: 10
        width: parent.width
        height: upcoming.stacked ? middle.height + 4 + countdownSide.height
                                 : Math.max(iconBox.height, middle.height, countdownSide.height)

        Item {
            id: iconBox
            // Stacked: beside the title's first line.
            y: upcoming.stacked ? Math.max(0, (titleMetrics.height - height) / 2)
                                : (line.height - height) / 2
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
            y: upcoming.stacked ? 0 : (line.height - height) / 2
            width: Math.max(0, upcoming.stacked ? line.width - x
                                                : line.width - upcoming.besideWidth - 16 - x)
            height: times.y + times.height

            // The title's width at its own size: one line shrinking to 0.8 of it while that
            // fits, else lines of its own size, so a long title is never cut where it can wrap.
            TextMetrics {
                id: titleMetrics
                font: title.font
                text: upcoming.row.title
            }

            PlainText {
                id: title
                readonly property bool oneLine: titleMetrics.advanceWidth * 0.8 <= parent.width
                width: parent.width
                text: upcoming.row.title
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(15)
                font.weight: Font.DemiBold
                maximumLineCount: oneLine ? 1 : 3
                wrapMode: oneLine ? Text.NoWrap : Text.Wrap
                fontSizeMode: oneLine ? Text.HorizontalFit : Text.FixedSize
                minimumPointSize: font.pointSize * 0.8
                elide: Text.ElideRight
            }

            // The times wrap within the middle, never under the countdown: their text breaks only
            // after a separator.
            Item {
                id: times
                readonly property real textX: dots.visible ? dots.implicitWidth + 4 : 0
                y: title.height + 2
                width: parent.width
                height: Math.max(dots.visible ? dots.implicitHeight : 0, timesText.implicitHeight)

                PlainText {
                    id: dots
                    // Beside the first line of the times when they wrap.
                    y: timesText.y
                       + (timesText.implicitHeight / Math.max(1, timesText.lineCount) - height) / 2
                    visible: upcoming.row.dots !== ""
                    text: upcoming.row.dots
                    color: Theme.warning
                    font.pointSize: Theme.scaledPt(8)
                }

                PlainText {
                    id: timesText
                    x: times.textX
                    y: (times.height - height) / 2
                    width: Math.max(0, times.width - x)
                    text: upcoming.row.timesText
                    color: Theme.muted
                    font.pointSize: Theme.scaledPt(12)
                    wrapMode: Text.Wrap
                }
            }
        }

        // Beside the middle: "через" above the countdown, at the trailing edge. Stacked: the two
        // on one line under the times.
        Item {
            id: countdownSide
            x: upcoming.stacked ? middle.x : line.width - width
            y: upcoming.stacked ? middle.height + 4 : (line.height - height) / 2
            width: upcoming.stacked ? via.implicitWidth + 4 + countdown.implicitWidth
                                    : upcoming.besideWidth
            height: countdown.y + countdown.implicitHeight

            PlainText {
                id: via
                x: upcoming.stacked ? 0 : parent.width - implicitWidth
                // Stacked: on the countdown's baseline.
                y: upcoming.stacked ? countdown.baselineOffset - baselineOffset : 0
                text: upcoming.via
                color: Theme.muted
                font.pointSize: Theme.scaledPt(11)
            }

            PlainText {
                id: countdown
                x: parent.width - implicitWidth
                y: upcoming.stacked ? 0 : via.implicitHeight + 1
                text: upcoming.row.countdown
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(15)
                font.bold: true
            }
        }
    }
}
