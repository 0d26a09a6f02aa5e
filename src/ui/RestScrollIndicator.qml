import QtQuick
import Quillowmarsten

// A thin bar at a scroll view's trailing edge that stays while its content is taller than the
// view. The toolkit's indicator shows only while the content moves, so a page that scrolls only
// at a large text size would not say so at rest.
Rectangle {
    id: bar
    objectName: "restScrollIndicator"
    required property Flickable view

    parent: view
    visible: view.contentHeight > view.height + 0.5
    anchors.right: parent.right
    anchors.rightMargin: 2
    y: view.visibleArea.yPosition * view.height
    width: 3
    height: view.visibleArea.heightRatio * view.height
    radius: 1.5
    color: Theme.alpha(Theme.textSecondary, 0.5)
    // A decoration: nothing for a screen reader.
    Accessible.ignored: true
}
