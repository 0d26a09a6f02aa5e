pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quillowmarsten

// The kit's menu, opened from the control it is declared in: its choices in a raised box, each a
// menu item, the chosen one checked. It stands whole inside the window and clear of the tab bar:
// under its opener where there is room, else above it, shifted in from the window's edges.
// Choices go by index; `chosen` reports one, and the menu closes.
// It is modal as a platform's menu is, through the kit's layer: opening moves the focus to the
// current choice (a reader hears it), Up and Down step through the choices, Space or Return take
// one, Escape or a press beside the menu (on its opener too) closes it, Tab stays inside, and
// the focus goes back to the opener. It closes as its opener goes (another tab is shown) and as
// the window's size changes: it would stand over another page, or away from its opener.
Popup {
    id: menu

    property var choices: []
    property int currentIndex: -1
    // The choices' object names: this with the index appended.
    property string choiceName
    // What a reader hears the menu as.
    property string title

    signal chosen(int index)

    // Placed at every opening (the page may have scrolled the opener since) and as the menu's
    // size changes while it is open.
    function reposition() {
        const place = Kit.popupPlace(menu.parent, width, height);
        x = place.x;
        y = place.y;
    }
    onWidthChanged: if (visible)
                        reposition()
    onHeightChanged: if (visible)
                         reposition()

    readonly property size windowSize: Qt.size(Overlay.overlay?.width ?? 0,
                                               Overlay.overlay?.height ?? 0)
    onWindowSizeChanged: close()
    // The opener is gone from use: its tab was left (a hidden tab is disabled), or it was hidden.
    readonly property bool openerShown: parent !== null && parent.visible && parent.enabled
    onOpenerShownChanged: if (!openerShown)
                              close()

    padding: 6
    modal: true
    dim: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    // The popup hands its focus to what held it inside last time: that is made the current
    // choice before it shows, so the focus (and a reader) goes straight there, once; the ring
    // follows as it opens, when a key opened it.
    onAboutToShow: {
        reposition();
        (currentChoice() ?? menuLayer).focus = true;
    }
    onOpened: Kit.giveFocus(currentChoice())

    function choiceAt(index) {
        return index >= 0 && index < choiceRepeater.count ? choiceRepeater.itemAt(index) : null;
    }

    function currentChoice() {
        return choiceAt(currentIndex) ?? choiceAt(0);
    }

    // Up and Down go round the choices, from the focused one or else the current one.
    function step(by) {
        const count = choiceRepeater.count;
        if (count === 0)
            return;
        let from = menu.currentIndex;
        for (let i = 0; i < count; ++i) {
            if (choiceAt(i).activeFocus)
                from = i;
        }
        Kit.giveFocus(choiceAt(from < 0 ? (by > 0 ? 0 : count - 1) : (from + by + count) % count));
    }

    background: Rectangle {
        color: Theme.cardRaised
        radius: 12
        border.color: Theme.cardStroke
        border.width: 1
    }

    // The kit's modal layer, read as the menu: the page and the tab bar beneath are silent and
    // out of the keyboard's reach while it is open.
    contentItem: ModalLayer {
        id: menuLayer
        implicitWidth: choiceColumn.implicitWidth
        implicitHeight: choiceColumn.implicitHeight
        Accessible.role: Accessible.PopupMenu
        Accessible.name: menu.title
        onEscaped: menu.close()
        Keys.onUpPressed: menu.step(-1)
        Keys.onDownPressed: menu.step(1)

        Column {
            id: choiceColumn

            Repeater {
                id: choiceRepeater
                model: menu.choices
                delegate: KitButton {
                    id: choice
                    required property int index
                    required property string modelData
                    objectName: menu.choiceName + index
                    accessibleRole: Accessible.MenuItem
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
}
