import QtQuick
import Quillowmarsten

// The kit's one layer on top (a sheet, an editor, the tour, the full chart, a prompt, the lock
// cover): modal for the finger, the keyboard and a screen reader alike. Nothing beneath takes a
// press, a wheel turn, a hover or a tap while it is shown; the keyboard stays in it (Tab wraps
// inside, Escape from anywhere in it is `escaped`), the focus moves in as it opens and back to
// what opened it as it closes; a reader hears only it. Its content goes above the blocker.
AccessibleLayer {
    id: layer

    // The blocker, for a layer that reacts to a press beside its content.
    signal blockerPressed()

    modal: true
    Accessible.role: Accessible.Dialog

    MouseArea {
        objectName: "modalBlocker"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        Accessible.ignored: true
        onWheel: wheel => wheel.accepted = true
        onPressed: layer.blockerPressed()
    }

    // The screens' pointer handlers still see a press that an item of the layer accepted, and a
    // tap handler there would fire beneath it (a card's tap opening another tab). This handler
    // holds the press, so the release stays on the layer; the layer's own scrollers and drags
    // still take it over.
    TapHandler {
        gesturePolicy: TapHandler.WithinBounds
    }
}
