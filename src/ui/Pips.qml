pragma ComponentBehavior: Bound
import QtQuick
import Quillowmarsten

// A row of short bars counting used slots: the first `filled` in the colour, the rest on the
// track.
Item {
    id: pips
    property int total: 1
    property int filled: 0
    property color color: Theme.accent
    readonly property var flags: Kit.pips(total, filled)

    implicitWidth: 100
    implicitHeight: 8

    Row {
        id: row
        width: pips.width
        spacing: 4

        Repeater {
            model: pips.flags
            delegate: Rectangle {
                required property bool modelData
                objectName: modelData ? "pipFilled" : "pipEmpty"
                width: (row.width - row.spacing * (pips.flags.length - 1)) / pips.flags.length
                height: 8
                radius: 3
                color: modelData ? pips.color : Theme.track
            }
        }
    }
}
