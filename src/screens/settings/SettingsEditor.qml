import QtQuick
import Quillowmarsten

// An editor of the Settings tab, over the tab's page: a bar with the way back and the title,
// then the editor's view, built anew at each opening. It slides in from the right edge as a
// pushed page does and out again as it closes. The kit's modal layer: while it is open the page
// beneath takes no tap, Tab or reader, Escape from anywhere in it or the way back closes it, and
// the focus goes back to the row that opened it.
ModalLayer {
    id: editor

    property bool open: false
    // False while the editor's tab is hidden: an editor left open there then holds neither the
    // keyboard nor a reader, and holds them again as its tab comes back.
    property bool tabShown: true
    property string title
    // What the way back reads: the page it returns to.
    property string backTitle
    // The editor's view, built anew at each opening.
    property alias view: body.sourceComponent
    readonly property alias item: body.item
    // Shown and slid all the way in: the page beneath is wholly covered.
    readonly property bool covers: open && offset === 0
    // How far right of its place the editor lies, in widths: 1 closed, 0 open.
    property real offset: 1

    visible: open || offset < 1
    opacity: tabShown ? 1 : 0
    clip: true
    Accessible.name: title
    onEscaped: editor.open = false
    // From wherever the last slide left it, so a quick close turns an opening back.
    onOpenChanged: {
        slide.to = open ? 0 : 1;
        slide.restart();
    }

    NumberAnimation {
        id: slide
        target: editor
        property: "offset"
        duration: 250
        easing.type: Easing.OutCubic
    }

    Rectangle {
        x: editor.offset * editor.width
        width: editor.width
        height: editor.height
        color: Theme.background

        Item {
            id: bar
            width: parent.width
            height: 44

            KitButton {
                id: back
                objectName: "settingsBack"
                anchors.verticalCenter: parent.verticalCenter
                x: 8
                implicitWidth: backRow.implicitWidth
                implicitHeight: bar.height
                radius: 8
                Accessible.name: backText.text
                onClicked: editor.open = false

                Row {
                    id: backRow
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevron.left"
                        color: Theme.accent
                        size: Theme.font(17)
                        bold: true
                    }

                    PlainText {
                        id: backText
                        // A title too long to sit centred beside it keeps only the chevron.
                        visible: bar.width >= titleText.implicitWidth
                                 + 2 * (backMetrics.advanceWidth + 40)
                        anchors.verticalCenter: parent.verticalCenter
                        text: editor.backTitle
                        color: Theme.accent
                        font.pointSize: Theme.scaledPt(16)
                    }
                }
            }

            TextMetrics {
                id: backMetrics
                font: backText.font
                text: backText.text
            }

            // Centred while it fits beside the way back, else right after it.
            PlainText {
                id: titleText
                anchors.verticalCenter: parent.verticalCenter
                x: Math.max(back.x + back.width + 12, (parent.width - implicitWidth) / 2)
                width: Math.min(implicitWidth, parent.width - x - 16)
                text: editor.title
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(16)
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                // The editor is named by it already: a reader hears the title once.
                Accessible.ignored: true
            }
        }

        Loader {
            id: body
            anchors {
                top: bar.bottom
                left: parent.left
                right: parent.right
                bottom: parent.bottom
            }
            active: editor.visible
        }
    }
}
