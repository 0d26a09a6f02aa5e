import QtQuick
import Quillowmarsten

// The long/short badge of a trade: an up or down triangle on a tinted square.
Rectangle {
    id: badge
    // The direction as the bot sends it; undefined counts as empty (short).
    property var dir: undefined
    readonly property var look: Kit.dirBadge(dir)

    implicitWidth: 38
    implicitHeight: 38
    radius: 11
    color: Theme.toneTint(look.tone)

    SymbolIcon {
        anchors.centerIn: parent
        name: badge.look.symbol
        color: Theme.tone(badge.look.tone)
        size: Theme.font(12)
        bold: true
    }
}
