import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// One limit of the risk card: title and amounts, the gauge, the explanation.
Column {
    id: limitRow
    property var row
    spacing: 6

    RowLayout {
        width: parent.width
        spacing: 8
        // One element: the amounts read with the limit's title.
        Accessible.role: Accessible.StaticText
        Accessible.name: Kit.spokenFigure(limitRow.row.title,
                                          limitRow.row.usedText + limitRow.row.limitText)

        // The amounts keep their width; the title wraps between its words beside them, and
        // shrinks only as far as its longest word needs to fit on a line of its own.
        Text {
            id: title
            objectName: "limitTitle"
            readonly property real base: Theme.scaledPt(15)
            text: limitRow.row.title
            color: Theme.textPrimary
            font.pointSize: Math.max(base * 0.7, Math.min(base, base * 0.98 * width
                                                          / Math.max(1, titleWord.advanceWidth)))
            font.weight: Font.DemiBold
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
            Layout.preferredWidth: 0

            TextMetrics {
                id: titleWord
                font.pointSize: title.base
                font.weight: Font.DemiBold
                text: Kit.longestWord(limitRow.row.title)
            }
        }

        Row {
            Text {
                text: limitRow.row.usedText
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(15)
                font.bold: true
            }

            Text {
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

    Text {
        width: parent.width
        text: limitRow.row.subtitle
        color: Theme.muted
        font.pointSize: Theme.scaledPt(12)
        wrapMode: Text.Wrap
    }
}
