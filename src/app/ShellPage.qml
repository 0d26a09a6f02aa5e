import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// A full-screen page of the shell: a column that fills the window when its content fits (its
// flexible spacers share the free height) and scrolls when it does not, so no action falls off
// a small window or drops out of reach at the largest text size.
Flickable {
    id: page

    default property alias content: column.data
    property alias spacing: column.spacing
    property real sidePadding: 20
    property real topPadding: 0
    property real bottomPadding: 16

    contentWidth: width
    contentHeight: column.height + topPadding + bottomPadding
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ColumnLayout {
        id: column
        // Centred at a readable width on a tablet.
        width: Math.min(page.width - 2 * page.sidePadding, Kit.readableWidth)
        x: (page.width - width) / 2
        y: page.topPadding
        height: Math.max(page.height - page.topPadding - page.bottomPadding, implicitHeight)
    }

    RestScrollIndicator {
        view: page
    }
}
