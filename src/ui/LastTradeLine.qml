import QtQuick
import Quillowmarsten

// The day's last closed trade in one line with its money result, or in two lines (the
// description wrapping, the money shrinking to 80 %) when one line does not fit. The texts
// and the colour come from LastTradeLine in C++.
Item {
    id: last
    property string description
    property string moneyText
    property color moneyColor: Theme.textPrimary
    readonly property bool oneLine: oneLineRow.implicitWidth <= width

    implicitWidth: oneLineRow.implicitWidth
    implicitHeight: 8 + (oneLine ? oneLineRow.implicitHeight : twoLines.implicitHeight)

    Accessible.role: Accessible.StaticText
    Accessible.name: description + " " + moneyText

    Row {
        id: oneLineRow
        objectName: "lastTradeOneLine"
        y: 8
        visible: last.oneLine

        PlainText {
            text: last.description + " "
            color: Theme.textSecondary
            font.pointSize: Theme.scaledPt(13)
        }

        PlainText {
            text: last.moneyText
            color: last.moneyColor
            font.pointSize: Theme.scaledPt(13)
            font.bold: true
        }
    }

    Column {
        id: twoLines
        objectName: "lastTradeTwoLines"
        y: 8
        width: last.width
        spacing: 2
        visible: !last.oneLine

        PlainText {
            width: parent.width
            text: last.description
            color: Theme.textSecondary
            font.pointSize: Theme.scaledPt(13)
            wrapMode: Text.Wrap
        }

        PlainText {
            width: parent.width
            text: last.moneyText
            color: last.moneyColor
            font.pointSize: Theme.scaledPt(13)
            font.bold: true
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.8
            elide: Text.ElideRight
        }
    }
}
