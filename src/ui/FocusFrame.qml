import QtQuick
import Quillowmarsten

// The keyboard's focus ring around a kit control: two strokes, the outer one in the ring's
// colour, which stands out from the page around the control, the inner one in the page's
// colour, which stands out from a filled control (a gold ring alone vanishes on the gold accent
// buttons). It lies outside the control, so it covers none of its text or icons; where a
// clipping parent (a list at its edge) or what covers a list's edge leaves no room, or a
// control beside it (a segment's neighbour) begins, it comes inside, over the control's own
// margin.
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
    // The ring's place in the control's coordinates: where the control stands in its clipping
    // parents, placed anew as it moves or resizes there (a view scrolls it to a list's edge, a
    // row above it grows, the list's card shrinks), while the ring shows.
    readonly property rect place: placer.place
    // How far it lies outside on its closest side.
    readonly property real outset: Math.max(0, Math.min(-place.x, -place.y,
                                                        place.width + place.x - control.width,
                                                        place.height + place.y - control.height))

    FocusRingPlace {
        id: placer
        control: frame.control
        width: 2 * frame.stroke
        active: frame.visible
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
