import QtQuick
import Quillowmarsten

// The keyboard's focus ring over a kit control: two strokes along its edge, the outer one in
// the ring's colour, which stands out from the page around the control, the inner one in the
// page's colour, which stands out from a filled control (a gold ring alone vanishes on the gold
// accent buttons).
Item {
    id: frame
    objectName: "focusRing"

    property real radius: 0
    readonly property color outer: Theme.focusRing
    readonly property color inner: Theme.focusRingInner
    readonly property real stroke: 2

    Rectangle {
        anchors.fill: parent
        radius: frame.radius
        color: "transparent"
        border.color: frame.outer
        border.width: frame.stroke
        antialiasing: true
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: frame.stroke
        radius: Math.max(0, frame.radius - frame.stroke)
        color: "transparent"
        border.color: frame.inner
        border.width: frame.stroke
        antialiasing: true
    }
}
