import QtQuick
import Quillowmarsten

// A sheet of ours over the access-denied screen holding the ordinary connection editor. Each
// opening builds a fresh editor; tapping the dimmed strip above, dragging the handle down or
// Escape closes it. The kit's modal layer: the screen beneath takes no touch, key or reader.
ModalLayer {
    id: sheet
    objectName: "tokenSheet"

    property bool open: false
    // A phone-wide window gets a sheet from the bottom edge up to a strip of the screen; a wider
    // one a centred form sheet at the pages' readable width, as tall as the editor needs.
    readonly property bool formSheet: width > Kit.readableWidth

    visible: open
    Accessible.name: editorLoader.item ? editorLoader.item.title : ""
    // The editor's own menus take Escape first while one is open.
    onEscaped: sheet.open = false

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
    }

    // The dimmed strip above the sheet (and around it on a tablet) closes it.
    MouseArea {
        anchors.fill: parent
        onClicked: sheet.open = false
    }

    Rectangle {
        id: panel
        objectName: "tokenSheetPanel"
        x: (sheet.width - width) / 2
        // A phone sheet's bottom corners lie below the window's edge.
        y: sheet.formSheet ? (sheet.height - height) / 2 : sheet.height - height + radius
        width: sheet.formSheet ? Math.min(Kit.readableWidth, sheet.width - 48) : sheet.width
        height: sheet.formSheet
                ? Math.min(sheet.height - 80, header.height + radius
                           + (editorLoader.item ? editorLoader.item.fitHeight : 0))
                : sheet.height - 44 + radius
        radius: 12
        color: Theme.background

        // Swallows taps so they do not reach the dimmed strip, nor the page's buttons beneath:
        // the mouse area stops items, and this handler holds the press so that a tap handler of
        // the page is not offered the release after a button of the editor watched the press.
        MouseArea {
            anchors.fill: parent
        }
        TapHandler {
            gesturePolicy: TapHandler.WithinBounds
        }

        Item {
            id: header
            width: parent.width
            height: 52

            Rectangle {
                anchors {
                    top: parent.top
                    topMargin: 6
                    horizontalCenter: parent.horizontalCenter
                }
                width: 36
                height: 5
                radius: 2.5
                color: Theme.muted
            }

            PlainText {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: 4
                text: editorLoader.item ? editorLoader.item.title : ""
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(17)
                font.weight: Font.DemiBold
            }

            DragHandler {
                target: null
                xAxis.enabled: false
                onActiveChanged: {
                    if (!active && centroid.scenePosition.y - centroid.scenePressPosition.y > 80)
                        sheet.open = false
                }
            }
        }

        Loader {
            id: editorLoader
            anchors {
                top: header.bottom
                left: parent.left
                right: parent.right
                bottom: parent.bottom
                // Clear of the rounded corners.
                bottomMargin: panel.radius
            }
            active: sheet.open
            sourceComponent: ConnectionView {
                firstRun: false
            }
        }
    }
}
