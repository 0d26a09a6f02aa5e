import QtQuick
import Quillowmarsten

// One limit of the risk card: title and amounts, the gauge, the explanation.
Column {
    id: limitRow
    property var row
    spacing: 6

    // Placed by hand, not by a layout: a layout places its items while the frame lays out, and
    // each new amount then asked for a second frame. The title takes what the amounts leave.
    Item {
        id: head
        width: parent.width
        height: implicitHeight
        implicitWidth: title.implicitWidth + 8 + amounts.width
        implicitHeight: Math.max(title.implicitHeight, amounts.height)
        // One element: the amounts read with the limit's title.
        Accessible.role: Accessible.StaticText
        Accessible.name: Kit.spokenFigure(limitRow.row.title,
                                          limitRow.row.usedText + limitRow.row.limitText)

        // The amounts keep their width; the title wraps between its words beside them, and
        // shrinks only as far as its longest word needs to fit on a line of its own.
        PlainText {
            id: title
            objectName: "limitTitle"
            readonly property real base: Theme.scaledPt(15)
            y: (head.height - height) / 2
            width: Math.max(0, head.width - 8 - amounts.width)
            text: limitRow.row.title
            color: Theme.textPrimary
            font.pointSize: Math.max(base * 0.7, Math.min(base, base * 0.98 * width
                                                          / Math.max(1, titleWord.advanceWidth)))
            font.weight: Font.DemiBold
            wrapMode: Text.WordWrap

            TextMetrics {
                id: titleWord
                font.pointSize: title.base
                font.weight: Font.DemiBold
                text: Kit.longestWord(limitRow.row.title)
            }
        }

        Item {
            id: amounts
            x: head.width - width
            y: (head.height - height) / 2
            // Whole pixels, as a layout sizes its items.
            width: Math.ceil(used.implicitWidth + limit.implicitWidth)
            height: Math.max(used.implicitHeight, limit.implicitHeight)

            PlainText {
                id: used
                text: limitRow.row.usedText
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(15)
                font.bold: true
            }

            PlainText {
                id: limit
                x: used.implicitWidth
                text: limitRow.row.limitText
                color: Theme.muted
                font.pointSize: Theme.scaledPt(15)
                font.bold: true
            }
        }
    }

    GaugeBar {
        width: parent.width
        pct: limitRow.row.pct
        color: Theme.tone(limitRow.row.meterTone)
    }

    PlainText {
        width: parent.width
        text: limitRow.row.subtitle
        color: Theme.muted
        font.pointSize: Theme.scaledPt(12)
        wrapMode: Text.Wrap
    }
}
