import QtQuick
import QtQuick.Templates as T
import Quillowmarsten

// The kit's one switch. It shows `value` and reports a turn through `turned`, then waits for the
// value to come back: a turn that asks the owner first (the app lock) leaves it unmoved when
// the owner cancels. Role, checked state, press and toggle actions, focus and Space/Enter come
// from the control; `text` names it for a reader (a KitFormRow sets it from its label). The off
// track carries an edge in the muted colour so it stands out from any page, the day one too.
T.Switch {
    id: control

    property bool value
    // The colour of the track's edge and fill as shown: what the contrast rule is checked on.
    readonly property color trackEdge: checked ? Theme.positive : Theme.muted

    signal turned

    checked: value
    padding: 0
    // Keyboard focus by Tab; a tap leaves the focus where it was (a field keeps its keyboard).
    focusPolicy: Qt.TabFocus
    implicitWidth: indicator.implicitWidth
    implicitHeight: indicator.implicitHeight
    opacity: enabled ? 1 : 0.45

    onToggled: {
        checked = Qt.binding(() => control.value);
        control.turned();
    }
    Component.onCompleted: Kit.exposeControl()
    // Enter does what Space does.
    Keys.onReturnPressed: control.turnByKey()
    Keys.onEnterPressed: control.turnByKey()

    function turnByKey() {
        control.toggle();
        control.toggled();
    }

    indicator: Rectangle {
        implicitWidth: 51
        implicitHeight: 31
        x: control.width - width
        y: (control.height - height) / 2
        radius: height / 2
        color: control.checked ? Theme.positive : Theme.buttonFill
        border.width: control.checked ? 0 : 1.5
        border.color: control.trackEdge

        Rectangle {
            x: control.checked ? parent.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: parent.height - 4
            height: width
            radius: width / 2
            color: "#FFFFFF"
            border.width: control.checked ? 0 : 0.5
            border.color: control.trackEdge
        }

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.textPrimary
            opacity: control.down ? 0.12 : 0
        }
        FocusFrame {
            visible: control.visualFocus
            radius: parent.radius
        }
    }
}
