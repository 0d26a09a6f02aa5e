import QtQuick
import Quillowmarsten

// A full-width action button of the shell's screens: the title centred on a rounded fill. The
// primary look is the theme's accent; callers pass other colours for the secondary one.
KitButton {
    property string title

    look: KitButton.Filled
    text: title
}
