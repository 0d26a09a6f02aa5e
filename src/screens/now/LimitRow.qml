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

        Text {
            text: limitRow.row.title
            color: Theme.textPrimary
            font.pointSize: Theme.scaledPt(15)
            font.weight: Font.DemiBold
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.7
            elide: Text.ElideRight
            Layout.fillWidth: true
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
