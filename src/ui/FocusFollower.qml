import QtQuick
import Quillowmarsten

// Keeps the keyboard's focus in sight: when an item inside `content` takes the focus (Tab,
// Shift+Tab, a layer giving it back) and lies outside what shows it, whatever scrolls it does
// so just enough: a list inside `content` first (its row fully shown clear of what lies over
// the list's edges), then `flickable` (with a margin), the item's hint (FocusReveal) with it,
// also when the hint appears or grows later, and again when the item moves afterwards. A press
// with the pointer moves nothing: what was pressed is already in sight.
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

    // Scrolls `view` so `item` and its hint lie in the part of it nothing covers, with `gap` to
    // spare where there is room.
    function bringInto(view, item, gap) {
        const y = Kit.revealedY(view, item, gap);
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

    // The focused item moving after it was revealed (rows above it grow as their text wraps,
    // the list's card shrinks as the page above it grows): revealed again, while the focus came
    // by a key and the user has not scrolled since.
    readonly property FocusKeeper keeper: FocusKeeper {
        item: follower.focused
        onShifted: follower.reveal(item)
    }

    // The focused item's hint, told after the focus came (a wrong password's note under the
    // switch that asked for it): in sight with the item, however the focus came.
    readonly property QtObject hint: focused ? Kit.focusHint(focused) : null

    readonly property Connections hintFollower: Connections {
        target: follower.hint
        function onHeightChanged() {
            follower.revealHint();
        }
        function onVisibleChanged() {
            follower.revealHint();
        }
    }

    function revealHint() {
        const item = focused;
        if (!flickable || !content || !item || scrollersOf(item) === null)
            return;
        bringInto(flickable, item, margin);
    }
}
