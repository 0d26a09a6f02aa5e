import QtQuick
import Quillowmarsten

// The rounded container of almost every block: the content stacked at the leading edge, the
// caller's padding at the sides and 14 above and below, a hairline (or the given border) inside
// the rounded outline. Children take the card's inner width with `width: parent.width`.
Item {
    id: card
    property real padding: 16
    // A colour, or undefined for the default hairline.
    property var borderColor: undefined
    default property alias content: column.data
    readonly property var stroke: Kit.cardStroke(borderColor)

    implicitWidth: column.implicitWidth + 2 * padding
    implicitHeight: column.implicitHeight + 28

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: Theme.card
    }

    Column {
        id: column
        x: card.padding
        y: 14
        width: card.width - 2 * card.padding
    }

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: "transparent"
        border.color: card.stroke.hairline ? Theme.cardStroke : card.borderColor
        border.width: card.stroke.width
    }
}
