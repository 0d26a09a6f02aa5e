import QtQuick
import Quillowmarsten

// The lock's on/off switch. It only shows `checked` and reports a turn: the owner has to
// confirm before the lock goes on, so the switch never moves by itself.
Rectangle {
    id: control
    property bool checked: false
    signal toggled

    implicitWidth: 51
    implicitHeight: 31
    radius: height / 2
    color: checked ? Theme.positive : Theme.buttonFill

    Accessible.role: Accessible.CheckBox
    Accessible.name: "Блокировка"
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onPressAction: control.toggled()
    Accessible.onToggleAction: control.toggled()

    Rectangle {
        x: control.checked ? control.width - width - 2 : 2
        anchors.verticalCenter: parent.verticalCenter
        width: control.height - 4
        height: width
        radius: width / 2
        color: "#FFFFFF"
    }

    TapHandler {
        onTapped: control.toggled()
    }
}
