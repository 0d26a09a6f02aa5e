import QtQuick
import Quillowmarsten

// The tour's main button: the title in the text-on-accent colour on the accent fill; a long
// title at a large text size takes a second line and shrinks a little before it would be cut.
KitButton {
    property string title

    look: KitButton.Filled
    text: title
    horizontalPadding: 10
    radius: 0
    pointSize: Theme.scaledPt(16)
}
