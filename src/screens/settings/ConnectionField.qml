import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// One input box of the connection editor: a symbol, a one-line field with its placeholder, and
// room for a trailing control.
Rectangle {
    id: box

    property string symbol
    property string placeholder
    // What the field is (the title above it): a reader names the field by it and hears the
    // placeholder as its hint.
    property string label
    property alias input: field
    property alias text: field.text
    default property alias trailing: trailingSlot.data

    signal edited(string text)

    // A placeholder that needs more lines (a narrow window, large text) makes the box taller
    // rather than losing its instruction.
    implicitHeight: Math.max(50, hint.visible ? hint.contentHeight + 16 : 0)
    radius: 14
    color: Theme.raised

    RowLayout {
        anchors {
            fill: parent
            leftMargin: 14
            rightMargin: 14
        }
        spacing: 10

        SymbolIcon {
            name: box.symbol
            color: Theme.muted
            size: Theme.font(14)
        }

        TextInput {
            id: field
            Layout.fillWidth: true
            verticalAlignment: TextInput.AlignVCenter
            color: Theme.textPrimary
            selectionColor: Theme.accent
            selectedTextColor: Theme.textOnAccent
            font.pointSize: Theme.scaledPt(16)
            clip: true
            selectByMouse: true
            // In the Tab chain with the editor's buttons.
            activeFocusOnTab: true
            Accessible.name: box.label.length > 0 ? box.label : box.placeholder
            // The placeholder is a hint only while it shows: over a typed address it would read
            // the address a second time.
            Accessible.description: box.label.length > 0 && field.length === 0 ? box.placeholder
                                                                                : ""
            onTextEdited: box.edited(text)

            PlainText {
                id: hint
                anchors.fill: parent
                verticalAlignment: Text.AlignVCenter
                visible: field.length === 0
                text: box.placeholder
                color: Theme.muted
                font: field.font
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                // A word wider than the field shrinks it rather than being cut.
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: field.font.pointSize * 0.7
                elide: Text.ElideRight
            }
        }

        Item {
            id: trailingSlot
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}
