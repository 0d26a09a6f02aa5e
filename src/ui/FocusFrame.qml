import QtQuick
import Quillowmarsten

// The keyboard's focus ring around a kit control: two strokes, the outer one in the ring's
// colour, which stands out from the page around the control, the inner one in the page's
// colour, which stands out from a filled control (a gold ring alone vanishes on the gold accent
// buttons). It lies outside the control, so it covers none of its text or icons; only where a
// clipping parent (a list) leaves no room does it come inside, over the control's own margin.
Item {
    id: frame
    objectName: "focusRing"

    // The control it goes around: its parent unless told.
    property Item control: parent
    // The control's corner radius; the ring's follows it outside.
    property real radius: 0
    readonly property color outer: Theme.focusRing
    readonly property color inner: Theme.focusRingInner
    readonly property real stroke: 2
    // The ring's place in the control's coordinates, found as it shows (where the control then
    // stands in its clipping parents) and when the control's size changes.
    readonly property rect place: visible ? placeFor(control.width, control.height)
                                          : Qt.rect(0, 0, 0, 0)
    // How far it lies outside on its closest side.
    readonly property real outset: Math.max(0, Math.min(-place.x, -place.y,
                                                        place.width + place.x - control.width,
                                                        place.height + place.y - control.height))

    function placeFor(w, h) {
        return Kit.focusRingRect(frame.control, 2 * frame.stroke);
    }

    x: place.x
    y: place.y
    width: place.width
    height: place.height

    Rectangle {
        anchors.fill: parent
        radius: frame.radius > 0 ? frame.radius + frame.outset : 0
        color: "transparent"
        border.color: frame.outer
        border.width: frame.stroke
        antialiasing: true
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: frame.stroke
        radius: frame.radius > 0 ? Math.max(0, frame.radius + frame.outset - frame.stroke) : 0
        color: "transparent"
        border.color: frame.inner
        border.width: frame.stroke
        antialiasing: true
    }
}
