import QtQuick
import Quillowmarsten

// The label of a link row: muted text and, when asked, a chevron; as wide as its content.
Row {
    id: label
    property string text
    property bool chevron: true
    spacing: 4

    PlainText {
        anchors.verticalCenter: parent.verticalCenter
        visible: label.text !== ""
        text: label.text
        color: Theme.muted
        font.pointSize: Theme.scaledPt(13)
        maximumLineCount: 1
    }

    SymbolIcon {
        anchors.verticalCenter: parent.verticalCenter
        visible: label.chevron
        name: "chevron.right"
        color: Theme.muted
        size: Theme.font(12)
        bold: true
    }
}
