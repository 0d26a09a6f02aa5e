import QtQuick
import QtQuick.Templates as T
import Quillowmarsten

// The kit's button. Role, press action, disabled state, focus and Space/Enter come from the
// control, so a reader, a keyboard and a finger meet the same thing. Its looks: `Filled` (the
// accent fill with the title), `Plain` (the title alone) and `Bare`, a tappable surface whose
// content the caller lays out (a row, a card, a tile); its shape takes `color`, `radius` and
// `border` as a rectangle would (`tintFill` tints it in the title's colour). A press dims every
// look.
T.AbstractButton {
    id: control

    enum Look {
        Bare,
        Filled,
        Plain
    }

    property int look: KitButton.Bare
    // What a reader hears it as: a button, or a tab of the tab bar.
    property int accessibleRole: Accessible.Button
    property alias color: shape.color
    property alias radius: shape.radius
    property alias border: shape.border
    property color textColor: look === KitButton.Filled ? Theme.textOnAccent : Theme.textSecondary
    // Its action runs: a spinner beside the title says so; the control keeps its place and the
    // focus, takes no press (finger, key or reader), and a reader hears it busy.
    property bool busy: false
    property real pointSize: Theme.scaledPt(17)
    property int weight: Font.Bold
    // A faint fill in the title's colour for a bare shape, so it shows on any card or sheet
    // behind it.
    readonly property color tintFill: Qt.rgba(textColor.r, textColor.g, textColor.b, 0.14)
    readonly property bool titled: look === KitButton.Filled || look === KitButton.Plain

    padding: 0
    horizontalPadding: titled ? 12 : 0
    verticalPadding: look === KitButton.Plain ? 4 : 0
    // Keyboard focus by Tab; a tap leaves the focus where it was (a field keeps its keyboard).
    focusPolicy: Qt.TabFocus
    implicitWidth: titled ? label.implicitWidth + leftPadding + rightPadding : 0
    implicitHeight: look === KitButton.Filled ? 52
                  : look === KitButton.Plain ? label.implicitHeight + topPadding + bottomPadding : 0
    opacity: enabled || look === KitButton.Bare ? 1 : 0.45

    // A tab or a segment chosen, or left, is told to a reader as it happens. The kit answers
    // readers for the control before its `Accessible` properties come to be.
    readonly property bool readerSelected: Kit.exposeControl() && Accessible.selected
    onReaderSelectedChanged: Kit.announceSelection(control)

    Component.onCompleted: Kit.exposeControl()
    // Enter does what Space does, as on the platforms' own buttons.
    Keys.onReturnPressed: if (!control.busy)
                              control.clicked()
    Keys.onEnterPressed: if (!control.busy)
                             control.clicked()
    // Space reaches the control's own press only while it is not busy.
    Keys.onSpacePressed: event => event.accepted = control.busy

    background: Rectangle {
        id: shape
        color: control.look === KitButton.Filled ? Theme.accent : "transparent"
        radius: control.look === KitButton.Filled ? 16 : 0
        border.width: 0
    }

    contentItem: PlainText {
        id: label
        visible: control.titled
        text: control.titled ? control.text : ""
        color: control.textColor
        font.pointSize: control.pointSize
        font.weight: control.weight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // A long title at a large text size in a narrow window takes a second line and shrinks
        // a little before it would be cut.
        wrapMode: Text.WordWrap
        maximumLineCount: control.look === KitButton.Plain ? 1000 : 2
        fontSizeMode: control.look === KitButton.Plain ? Text.FixedSize : Text.Fit
        minimumPointSize: control.pointSize * 0.7
        elide: control.look === KitButton.Plain ? Text.ElideNone : Text.ElideRight
        Accessible.ignored: true
    }

    // While busy, and built only then (every row of a list is a button): the spinner beside the
    // title, and over the whole control what stops the presses before its own handling.
    Loader {
        z: 11
        anchors.fill: parent
        active: control.busy
        // What the loaded item reads from the control.
        readonly property color tint: control.textColor
        readonly property real titleWidth: label.contentWidth
        sourceComponent: MouseArea {
            id: stop
            acceptedButtons: Qt.AllButtons
            Accessible.ignored: true

            ActivityIndicator {
                color: stop.parent.tint
                size: 18
                anchors.verticalCenter: parent.verticalCenter
                x: Math.min(stop.width - width - 12, (stop.width + stop.parent.titleWidth) / 2 + 10)
            }
        }
    }

    // Pressed and keyboard-focus feedback, over whatever the caller laid out.
    Rectangle {
        anchors.fill: parent
        z: 10
        radius: shape.radius
        color: Theme.textPrimary
        opacity: control.down ? 0.12 : 0
    }
    FocusFrame {
        z: 10
        visible: control.visualFocus
        radius: shape.radius
    }
}
