import QtQuick

// A top-aligned row of tiles: the children share the row's width equally and all take the
// height of the tallest child's implicit height; the row's own height is that height.
// With `stacks`, a row whose share would cut a tile's text even at its smallest size (a child's
// `fitWidth`) puts its children one under the other at the full width instead.
Item {
    id: row
    property real spacing: 0
    property bool stacks: false
    default property alias content: box.data
    readonly property real tallest: {
        let h = 0;
        for (let i = 0; i < box.children.length; ++i)
            h = Math.max(h, box.children[i].implicitHeight);
        return h;
    }
    readonly property bool stacked: stacks && cuts(shareOf(width))

    // The width each child gets side by side.
    function shareOf(w) {
        const count = box.children.length;
        return count > 0 ? Math.max(0, (w - spacing * (count - 1)) / count) : 0;
    }

    // Whether that share would cut a child's text at its smallest size.
    function cuts(share) {
        for (let i = 0; i < box.children.length; ++i) {
            const need = box.children[i].fitWidth;
            if (need !== undefined && need > share + 0.5)
                return true;
        }
        return false;
    }

    implicitWidth: {
        let w = 0;
        for (let i = 0; i < box.children.length; ++i)
            w += box.children[i].implicitWidth;
        return w + spacing * Math.max(0, box.children.length - 1);
    }
    implicitHeight: {
        if (!stacked)
            return tallest;
        let h = 0;
        for (let i = 0; i < box.children.length; ++i)
            h += box.children[i].implicitHeight;
        return h + spacing * Math.max(0, box.children.length - 1);
    }

    onWidthChanged: fit()
    onSpacingChanged: fit()
    onTallestChanged: fit()
    onStackedChanged: fit()
    onImplicitHeightChanged: fit()
    Component.onCompleted: fit()

    // Computed here, not read from the bindings above, which may not have caught up with the
    // change that called it yet.
    function fit() {
        const count = box.children.length;
        if (count === 0)
            return;
        const share = shareOf(width);
        const stacked = stacks && cuts(share);
        let y = 0;
        for (let i = 0; i < count; ++i) {
            const child = box.children[i];
            if (stacked) {
                child.x = 0;
                child.y = y;
                child.width = width;
                child.height = child.implicitHeight;
                y += child.implicitHeight + spacing;
            } else {
                child.x = i * (share + spacing);
                child.y = 0;
                child.width = share;
                child.height = tallest;
            }
        }
    }

    Item {
        id: box
        anchors.fill: parent
        onChildrenChanged: row.fit()
    }
}
