import QtQuick
import Quillowmarsten

// A plain text button of the tour's cards: its title at its natural width (wrapping only when
// the row has no room), the whole height tappable.
KitButton {
    property string title

    look: KitButton.Plain
    text: title
    // The title fills the button and wraps within its whole width.
    horizontalPadding: 0
    verticalPadding: 0
    implicitWidth: contentItem.implicitWidth + 8
    implicitHeight: contentItem.implicitHeight + 8
    pointSize: Theme.scaledPt(14)
    weight: Font.DemiBold
}
