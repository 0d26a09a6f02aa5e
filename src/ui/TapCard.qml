import QtQuick
import Quillowmarsten

// A card that is a button as a whole (a status card that opens a sheet, a position that picks
// its instrument): the kit's card laid out as Card is, on the kit's button.
KitButton {
    id: card
    // A colour, or undefined for the default hairline.
    property var borderColor: undefined
    default property alias content: column.data
    readonly property var stroke: Kit.cardStroke(borderColor)

    padding: 16
    implicitWidth: column.implicitWidth + 2 * padding
    implicitHeight: column.implicitHeight + 28
    radius: 20
    color: Theme.card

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
