import QtQuick
import Quillowmarsten

// The kit's divider rule in the current theme's divider colour, unless a colour is given.
HairlineRule {
    color: Theme.divider
}
