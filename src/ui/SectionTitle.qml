import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// A caption above a group: the text in capitals and, when given, a value at the trailing end.
Item {
    id: title
    property string text
    // A text, or undefined for none.
    property var trailing: undefined
    property color trailingColor: Theme.textSecondary

    implicitWidth: row.implicitWidth + 8
    implicitHeight: row.implicitHeight + 10

    RowLayout {
        id: row
        x: 4
        y: 10
        width: title.width - 8

        PlainText {
            text: Kit.capitals(title.text)
            color: Theme.muted
            font.pointSize: Theme.scaledPt(13)
            font.bold: true
            font.letterSpacing: 0.5
            // A long caption at large text shrinks a little before it elides.
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.8
            elide: Text.ElideRight
            Layout.fillWidth: true
        }

        PlainText {
            visible: title.trailing !== undefined && title.trailing !== null
            text: visible ? title.trailing : ""
            color: title.trailingColor
            font.pointSize: Theme.scaledPt(13)
            font.bold: true
            maximumLineCount: 1
        }
    }
}
