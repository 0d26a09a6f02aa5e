import QtQuick

// A top-aligned row whose children all take the height of the tallest child's implicit height.
Row {
    id: row
    readonly property real tallest: {
        let h = 0;
        for (let i = 0; i < children.length; ++i)
            h = Math.max(h, children[i].implicitHeight);
        return h;
    }

    height: tallest
    onTallestChanged: fit()
    onChildrenChanged: fit()

    function fit() {
        for (let i = 0; i < children.length; ++i)
            children[i].height = tallest;
    }
}
