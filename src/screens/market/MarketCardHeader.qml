import QtQuick
import Quillowmarsten

// A card's title row as the kit's CardHeader draws it, except that where the title and the
// trailing view do not fit side by side (a narrow phone with large text) the trailing view
// moves under the title instead of cutting it.
Item {
    id: header
    property string title
    default property alias trailing: box.data
    readonly property bool stacked: titleText.implicitWidth + 16 + box.width > width
    readonly property real rowHeight: Math.max(titleText.height, box.height)

    implicitHeight: (stacked ? titleText.height + 4 + box.height : rowHeight) + 8

    PlainText {
        id: titleText
        objectName: "cardHeaderTitle"
        width: header.stacked ? header.width : implicitWidth
        y: header.stacked ? 0 : (header.rowHeight - height) / 2
        text: Kit.capitals(header.title)
        color: Theme.textSecondary
        font.pointSize: Theme.scaledPt(13)
        font.bold: true
        font.letterSpacing: 0.5
        wrapMode: Text.Wrap
    }

    Item {
        id: box
        x: header.stacked ? 0 : header.width - width
        y: header.stacked ? titleText.height + 4 : (header.rowHeight - height) / 2
        width: childrenRect.width
        height: childrenRect.height
    }
}
