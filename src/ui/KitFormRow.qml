import QtQuick
import Quillowmarsten

// A label and its control as one element: the control (a KitSwitch, a KitButton) is named by
// the label, and the label itself stays silent, so a reader hears it once, on the control.
Item {
    id: row

    property string label
    property color labelColor: Theme.textPrimary
    property real pointSize: Theme.scaledPt(15)
    property real minHeight: 44
    property real verticalPadding: 4
    property real sidePadding: 0
    default property alias content: slot.data
    readonly property Item control: slot.children.length > 0 ? slot.children[0] : null

    implicitHeight: Math.max(minHeight, Math.max(labelText.implicitHeight, slot.implicitHeight)
                             + 2 * verticalPadding)

    Binding {
        when: row.control !== null
        target: row.control
        property: "text"
        value: row.label
    }

    PlainText {
        id: labelText
        anchors {
            left: parent.left
            leftMargin: row.sidePadding
            right: slot.left
            rightMargin: 10
            verticalCenter: parent.verticalCenter
        }
        text: row.label
        color: row.labelColor
        font.pointSize: row.pointSize
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }

    Item {
        id: slot
        anchors {
            right: parent.right
            rightMargin: row.sidePadding
            verticalCenter: parent.verticalCenter
        }
        implicitWidth: row.control ? row.control.implicitWidth : 0
        implicitHeight: row.control ? row.control.implicitHeight : 0
        width: implicitWidth
        height: implicitHeight
    }
}
