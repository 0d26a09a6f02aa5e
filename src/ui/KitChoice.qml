pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The kit's choice control: a label with the chosen value beside it (or under it, when the row
// is too narrow for both) that opens its choices as an inline list under the row. The value is
// a button named by the label and the value; each choice is a button, the chosen one checked.
// Choices go by index; `chosen` reports one, and the list closes.
Column {
    id: choice

    property string label
    property string current
    property var choices: []
    property int currentIndex: -1
    property bool open: false
    property color labelColor: Theme.textSecondary
    property real pointSize: Theme.scaledPt(15)
    // Object names of the value button and, with the index appended, of each choice.
    property string openerName
    property string choiceName

    signal chosen(int index)

    // An opened list shows whole in whatever scrolls the choice (a page above its tab bar, a
    // sheet) once its rows are laid out: opened at the foot, it would lie out of sight and the
    // tap would seem to do nothing.
    onHeightChanged: {
        if (open)
            Kit.revealSoon(choice, 16)
    }

    GridLayout {
        id: line
        readonly property bool fits: labelText.implicitWidth + opener.implicitWidth + 12 <= width
        width: parent.width
        height: Math.max(44, implicitHeight + (fits ? 8 : 20))
        columns: fits ? 2 : 1
        columnSpacing: 12
        rowSpacing: 2

        PlainText {
            id: labelText
            Layout.fillWidth: true
            text: choice.label
            color: choice.labelColor
            font.pointSize: choice.pointSize
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }

        KitButton {
            id: opener
            objectName: choice.openerName
            Layout.alignment: line.fits ? Qt.AlignRight | Qt.AlignVCenter : Qt.AlignLeft
            implicitWidth: openerRow.implicitWidth
            implicitHeight: Math.max(32, openerRow.implicitHeight)
            radius: 8
            text: choice.current
            Accessible.name: choice.label + ": " + choice.current
            onClicked: choice.open = !choice.open

            Row {
                id: openerRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                PlainText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: choice.current
                    color: Theme.textPrimary
                    font.pointSize: choice.pointSize
                    font.weight: Font.DemiBold
                }

                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron.up.chevron.down"
                    color: Theme.muted
                    size: Theme.font(11)
                    bold: true
                }
            }
        }
    }

    Repeater {
        model: choice.open ? choice.choices : []
        delegate: KitButton {
            id: row
            required property int index
            required property string modelData
            objectName: choice.choiceName + index
            width: choice.width
            implicitHeight: 44
            text: modelData
            checked: index === choice.currentIndex
            // Closing the list destroys this row: the keyboard's focus goes to the value first,
            // so the next Tab goes on from there (and a layer the choice brings up gives it
            // back there), then the choice is made.
            onClicked: {
                if (row.activeFocus)
                    opener.forceActiveFocus(Qt.TabFocusReason);
                choice.chosen(index);
                choice.open = false;
            }

            Hairline {
                width: parent.width
            }

            PlainText {
                width: parent.width
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignRight
                text: row.modelData
                color: row.checked ? Theme.accent : Theme.textPrimary
                font.pointSize: choice.pointSize
            }
        }
    }
}
