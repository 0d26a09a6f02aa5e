import QtQuick

// A top-aligned row of tiles: the children share the row's width equally and all take the
// height of the tallest child's implicit height; the row's own height is that height.
Item {
    id: row
    property real spacing: 0
    default property alias content: box.data
    readonly property real tallest: {
        let h = 0;
        for (let i = 0; i < box.children.length; ++i)
            h = Math.max(h, box.children[i].implicitHeight);
        return h;
    }

    implicitWidth: {
        let w = 0;
        for (let i = 0; i < box.children.length; ++i)
            w += box.children[i].implicitWidth;
        return w + spacing * Math.max(0, box.children.length - 1);
    }
    implicitHeight: tallest

    onWidthChanged: fit()
    onSpacingChanged: fit()
    onTallestChanged: fit()
    Component.onCompleted: fit()

    function fit() {
        const count = box.children.length;
        if (count === 0)
            return;
        const share = Math.max(0, (width - spacing * (count - 1)) / count);
        for (let i = 0; i < count; ++i) {
            const child = box.children[i];
            child.x = i * (share + spacing);
            child.y = 0;
            child.width = share;
            child.height = tallest;
        }
    }

    Item {
        id: box
        anchors.fill: parent
        onChildrenChanged: row.fit()
    }
}
