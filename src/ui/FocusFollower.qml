import QtQuick

// Keeps the keyboard's focus in sight: when an item inside `content` takes the focus (Tab,
// Shift+Tab, a layer giving it back) and lies outside what `flickable` shows, the flickable
// scrolls just enough to show it with a margin. A press with the pointer moves nothing: what
// was pressed is already in sight.
QtObject {
    id: follower

    property Flickable flickable
    property Item content
    property real margin: 16

    readonly property Item focused: flickable ? flickable.Window.activeFocusItem : null

    function inside(item) {
        for (let p = item; p; p = p.parent) {
            if (p === content)
                return true;
        }
        return false;
    }

    function reveal(item) {
        if (!flickable || !content || !item || !inside(item))
            return;
        if (item.focusReason !== undefined && item.focusReason === Qt.MouseFocusReason)
            return;
        const frame = item.mapToItem(flickable.contentItem, 0, 0, item.width, item.height);
        const view = flickable.height;
        const lowest = Math.max(0, flickable.contentHeight - view);
        let y = flickable.contentY;
        if (frame.y + frame.height + margin > y + view)
            y = frame.y + frame.height + margin - view;
        if (frame.y - margin < y)
            y = frame.y - margin;
        flickable.contentY = Math.max(0, Math.min(lowest, y));
    }

    onFocusedChanged: reveal(focused)
}
