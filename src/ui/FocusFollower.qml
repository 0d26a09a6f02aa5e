import QtQuick

// Keeps the keyboard's focus in sight: when an item inside `content` takes the focus (Tab,
// Shift+Tab, a layer giving it back) and lies outside what shows it, whatever scrolls it does
// so just enough: a list inside `content` first (its row fully shown), then `flickable` (with a
// margin). A press with the pointer moves nothing: what was pressed is already in sight.
QtObject {
    id: follower

    property Flickable flickable
    property Item content
    property real margin: 16

    readonly property Item focused: flickable ? flickable.Window.activeFocusItem : null

    // The scrolling areas between `item` and `content`, innermost first; null when `item` is
    // not inside `content`.
    function scrollersOf(item) {
        const out = [];
        for (let p = item.parent; p; p = p.parent) {
            if (p === content)
                return out;
            // A Flickable or a view built on it (a list).
            if (p.flickableDirection !== undefined && p.contentItem !== undefined)
                out.push(p);
        }
        return null;
    }

    // Scrolls `view` so `item` lies inside it with `gap` to spare where there is room.
    function bringInto(view, item, gap) {
        const frame = item.mapToItem(view.contentItem, 0, 0, item.width, item.height);
        const room = view.height;
        const highest = view.originY - view.topMargin;
        const lowest = Math.max(highest,
                                view.originY + view.contentHeight + view.bottomMargin - room);
        let y = view.contentY;
        if (frame.y + frame.height + gap > y + room)
            y = frame.y + frame.height + gap - room;
        if (frame.y - gap < y)
            y = frame.y - gap;
        y = Math.max(highest, Math.min(lowest, y));
        if (y !== view.contentY)
            view.contentY = y;
    }

    function reveal(item) {
        if (!flickable || !content || !item)
            return;
        if (item.focusReason !== undefined && item.focusReason === Qt.MouseFocusReason)
            return;
        const inner = scrollersOf(item);
        if (inner === null)
            return;
        for (const view of inner)
            bringInto(view, item, 0);
        bringInto(flickable, item, margin);
    }

    onFocusedChanged: reveal(focused)
}
