import QtQuick
import QtQuick.Controls
import Quillowmarsten

// Stand-in for the shared sheet scaffold until it lands.
Popup {
    id: sheet
    property bool shown: false
    property string title
    property string actionTitle: ""
    property bool actionEnabled: true
    property bool useScroll: true
    default property alias content: holder.data
    signal action()
    signal dismissed()

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    padding: 0
    onShownChanged: shown ? open() : close()
    Component.onCompleted: if (shown) open()
    onClosed: sheet.dismissed()
    background: Rectangle {
        color: Theme.sheetBackground
    }

    contentItem: Item {
        SheetHeader {
            id: header
            x: 16
            y: 10
            width: parent.width - 32
            title: sheet.title
            actionTitle: sheet.actionTitle === "" ? undefined : sheet.actionTitle
            actionEnabled: sheet.actionEnabled
            action: function () { sheet.action(); }
            onDismiss: sheet.close()
        }

        Flickable {
            id: scroll
            visible: sheet.useScroll
            anchors {
                top: header.bottom
                left: parent.left
                right: parent.right
                bottom: parent.bottom
            }
            contentHeight: scrollColumn.implicitHeight + 36
            clip: true

            Column {
                id: scrollColumn
                x: 16
                y: 6
                width: scroll.width - 32
                spacing: 12
            }
        }

        Item {
            id: holder
            anchors {
                top: header.bottom
                left: parent.left
                right: parent.right
                bottom: parent.bottom
            }
            Component.onCompleted: {
                if (sheet.useScroll) {
                    const kids = [];
                    for (let i = 0; i < holder.children.length; ++i)
                        kids.push(holder.children[i]);
                    for (const kid of kids)
                        kid.parent = scrollColumn;
                }
            }
        }
    }
}
