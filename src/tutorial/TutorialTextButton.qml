import QtQuick
import Quillowmarsten

// A plain text button of the tour's cards: its title at its natural width (wrapping only when
// the row has no room), the whole height tappable.
KitButton {
    property string title

    look: KitButton.Plain
    text: title
    horizontalPadding: 4
    pointSize: Theme.scaledPt(14)
    weight: Font.DemiBold
}
