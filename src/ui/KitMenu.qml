pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quillowmarsten

// The kit's menu, opened from the control it is declared in: its choices in a raised box, each a
// button, the chosen one checked. It stands whole inside the window and clear of the tab bar:
// under its opener where there is room, else above it, shifted in from the window's edges.
// Choices go by index; `chosen` reports one, and the menu closes.
Popup {
    id: menu

    property var choices: []
    property int currentIndex: -1
    // The choices' object names: this with the index appended.
    property string choiceName

    signal chosen(int index)

    // Read again at every opening (the page may have scrolled the opener since) and whenever the
    // menu's or the window's size changes. The arguments name what it depends on.
    readonly property point place: placeFor(visible, width, height, Overlay.overlay?.width ?? 0,
                                            Overlay.overlay?.height ?? 0)

    function placeFor(shown, w, h, windowWidth, windowHeight) {
        return Kit.popupPlace(menu.parent, w, h);
    }

    x: place.x
    y: place.y
    padding: 6
    background: Rectangle {
        color: Theme.cardRaised
        radius: 12
        border.color: Theme.cardStroke
        border.width: 1
    }

    contentItem: Column {
        Repeater {
            model: menu.choices
            delegate: KitButton {
                id: choice
                required property int index
                required property string modelData
                objectName: menu.choiceName + index
                width: Math.max(choiceText.implicitWidth + 24, 180)
                height: 40
                radius: 8
                text: modelData
                checked: index === menu.currentIndex
                onClicked: {
                    menu.chosen(index);
                    menu.close();
                }

                PlainText {
                    id: choiceText
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: choice.modelData
                    color: Theme.textPrimary
                    font.pointSize: Theme.scaledPt(15)
                }
            }
        }
    }
}
