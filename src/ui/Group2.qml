import QtQuick
import Quillowmarsten

// The rounded container of KVRows: 16 at the sides, 2 above and below, on the group fill.
// Rows take the inner width with `width: parent.width`.
Rectangle {
    id: group
    default property alias content: column.data

    implicitWidth: column.implicitWidth + 32
    implicitHeight: column.implicitHeight + 4
    radius: 16
    color: Theme.raised

    Column {
        id: column
        x: 16
        y: 2
        width: group.width - 32
        spacing: 0
    }
}
