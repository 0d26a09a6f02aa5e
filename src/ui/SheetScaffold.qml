import QtQuick
import QtQuick.Controls
import Quillowmarsten

// A modal sheet over the whole window (the tab bar too): the header with title, optional action
// and close button, then the content, in a scroll column or placed directly. Every way of
// closing it (close button, dragging it down, a tap outside, Escape) ends in `dismissed`, once,
// after the sheet is gone, so the presenting screen resets its flag in one place.
Popup {
    id: sheet

    // The presenting screen's flag.
    property bool shown: false
    property string title
    // Empty: no action button.
    property string actionTitle
    property bool actionEnabled: true
    // True: the children stack in a scroll column (give them width: parent.width); false: the
    // content fills the area under the header (width and height: parent's) and scrolls itself.
    property bool useScroll: true
    // The natural height of placed content (useScroll false), for a form sheet to fit; 0: the
    // form sheet keeps its default height.
    property real placedHeight: 0
    default property alias content: column.data
    readonly property alias scroller: scroller

    signal action()
    signal dismissed()

    readonly property Item window: Overlay.overlay
    readonly property real windowWidth: window ? window.width : 390
    readonly property real windowHeight: window ? window.height : 844
    // A phone-wide window gets a sheet from edge to edge below a strip of the screen; a wider
    // one a centred form sheet at the pages' readable width.
    readonly property bool formSheet: windowWidth > Kit.readableWidth
    // What a form sheet needs to show everything: the header, then the content.
    readonly property real fitHeight: header.y + header.height +
                                      (useScroll ? column.implicitHeight + 6 + 30 : placedHeight)
    property real dragOffset: 0

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    width: formSheet ? Math.min(Kit.readableWidth, windowWidth - 48) : windowWidth
    // A form sheet is as tall as its content, up to the window less a margin; it scrolls
    // beyond that.
    height: formSheet ? Math.min(windowHeight - 80, useScroll || placedHeight > 0
                                 ? fitHeight : Math.max(540, windowHeight * 0.8))
                      : windowHeight - 44
    x: (windowWidth - width) / 2
    y: formSheet ? (windowHeight - height) / 2 : windowHeight - height

    onShownChanged: shown ? open() : close()
    Component.onCompleted: if (shown)
                               open()
    onAboutToShow: {
        dragOffset = 0;
        // Each presentation starts at the top, wherever the last one was left.
        scroller.contentY = 0;
    }
    onClosed: {
        dragOffset = 0;
        dismissed();
    }

    Overlay.modal: Rectangle {
        color: Theme.scrim
    }

    enter: Transition {
        NumberAnimation {
            property: "dragOffset"
            from: sheet.windowHeight - sheet.y
            to: 0
            duration: 260
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "dragOffset"
            to: sheet.windowHeight - sheet.y
            duration: 200
            easing.type: Easing.InCubic
        }
    }

    background: Rectangle {
        color: Theme.sheetBackground
        radius: 12
        transform: Translate {
            y: sheet.dragOffset
        }

        // The bottom corners of a phone sheet stay square at the window's edge.
        Rectangle {
            visible: !sheet.formSheet
            anchors {
                left: parent.left
                right: parent.right
                bottom: parent.bottom
            }
            height: parent.radius
            color: parent.color
        }
    }

    // The kit's modal layer, named for screen readers: while the sheet is shown, the page and
    // the tab bar beneath are silent, and taps on the sheet itself never reach them.
    contentItem: ModalLayer {
        objectName: "sheetScaffold"
        Accessible.name: sheet.title
        transform: Translate {
            y: sheet.dragOffset
        }
        onEscaped: sheet.close()

        Rectangle {
            objectName: "sheetDragIndicator"
            anchors {
                top: parent.top
                topMargin: 5
                horizontalCenter: parent.horizontalCenter
            }
            width: 36
            height: 5
            radius: 2.5
            color: Theme.muted
            opacity: 0.6
        }

        SheetHeader {
            id: header
            anchors {
                top: parent.top
                left: parent.left
                right: parent.right
                topMargin: 10
                leftMargin: 16
                rightMargin: 16
            }
            title: sheet.title
            actionTitle: sheet.actionTitle.length > 0 ? sheet.actionTitle : undefined
            actionEnabled: sheet.actionEnabled
            hasAction: sheet.actionTitle.length > 0
            onActionClicked: sheet.action()
            onDismiss: sheet.close()
        }

        // Dragging the top of the sheet down closes it once it went far enough.
        Item {
            anchors {
                top: parent.top
                left: parent.left
                right: parent.right
                bottom: header.bottom
            }
            z: -1
            DragHandler {
                id: drag
                target: null
                xAxis.enabled: false
                onTranslationChanged: if (active)
                                          sheet.dragOffset = Math.max(0, translation.y)
                onActiveChanged: {
                    if (active)
                        return;
                    if (sheet.dragOffset > Math.min(120, sheet.height * 0.25))
                        sheet.close();
                    else
                        sheet.dragOffset = 0;
                }
            }
        }

        Flickable {
            id: scroller
            objectName: "sheetScroller"
            anchors {
                top: header.bottom
                left: parent.left
                right: parent.right
                bottom: parent.bottom
            }
            clip: true
            interactive: sheet.useScroll
            contentWidth: width
            contentHeight: sheet.useScroll ? column.implicitHeight + 6 + 30 : height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                x: sheet.useScroll ? 16 : 0
                y: sheet.useScroll ? 6 : 0
                width: scroller.width - (sheet.useScroll ? 32 : 0)
                height: sheet.useScroll ? implicitHeight : scroller.height
                spacing: sheet.useScroll ? 12 : 0
            }

            ScrollIndicator.vertical: ScrollIndicator {
                visible: sheet.useScroll
                // A decoration: nothing for a screen reader.
                Accessible.ignored: true
            }

            // A control the keyboard reaches below the fold is scrolled into view.
            FocusFollower {
                flickable: scroller
                content: column
            }
        }
    }
}
