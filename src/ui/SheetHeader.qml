import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The top bar of a sheet: the title, an optional action (shown only with both a title and an
// action), and the close button, which asks the sheet to close through `dismiss`.
Item {
    id: header
    property string title
    // A text, or undefined for none.
    property var actionTitle: undefined
    property bool actionEnabled: true
    // Whether the sheet has an action; its button reports a tap through `actionClicked`.
    property bool hasAction: false
    readonly property var actionLook: Kit.sheetAction(actionTitle, hasAction, actionEnabled)
    signal actionClicked()
    signal dismiss()
    // A title that would not fit beside the action (large text on a narrow phone) keeps the
    // top row to itself, and the action goes under it.
    readonly property bool actionBelow: actionButton.visible
                                        && titleMetrics.advanceWidth * 0.8 + 16
                                           + actionButton.implicitWidth + 30 + 8 > width

    implicitWidth: row.implicitWidth
    // The action's line under the title from its font, not from the button, whose size the
    // layout sets from this height (reading it back looped).
    implicitHeight: actionBelow ? 44 + Math.ceil(actionLine.height) + 6 : 44

    FontMetrics {
        id: actionLine
        font.pointSize: actionButton.pointSize
        font.weight: actionButton.weight
    }

    TextMetrics {
        id: titleMetrics
        font: titleText.font
        text: header.title
    }

    GridLayout {
        id: row
        anchors.fill: parent
        columnSpacing: 8
        rowSpacing: 0

        PlainText {
            id: titleText
            Layout.row: 0
            Layout.column: 0
            Layout.preferredHeight: 44
            verticalAlignment: Text.AlignVCenter
            objectName: "sheetTitle"
            text: header.title
            color: Theme.textPrimary
            font.pointSize: Theme.scaledPt(17)
            font.bold: true
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.8
            elide: Text.ElideRight
            Layout.fillWidth: true
            Layout.minimumWidth: 0
        }

        KitButton {
            id: actionButton
            Layout.row: header.actionBelow ? 1 : 0
            Layout.column: header.actionBelow ? 0 : 1
            Layout.columnSpan: header.actionBelow ? 3 : 1
            Layout.bottomMargin: header.actionBelow ? 6 : 0
            objectName: "sheetAction"
            visible: header.actionLook !== null && header.actionLook !== undefined
            enabled: visible && header.actionLook.enabled
            look: KitButton.Plain
            horizontalPadding: 0
            verticalPadding: 0
            // The look's colour already shows a disabled action.
            opacity: 1
            text: visible ? header.actionLook.title : ""
            textColor: visible ? Theme.tone(header.actionLook.tone) : Theme.muted
            pointSize: Theme.scaledPt(15)
            weight: Font.DemiBold
            Layout.leftMargin: header.actionBelow ? 0 : 8
            onClicked: header.actionClicked()
        }

        KitButton {
            objectName: "sheetClose"
            Layout.row: 0
            Layout.column: 2
            implicitWidth: 30
            implicitHeight: 30
            radius: 15
            color: Theme.buttonFill

            Accessible.name: Kit.sheetCloseLabel()
            onClicked: header.dismiss()

            SymbolIcon {
                anchors.centerIn: parent
                name: "xmark"
                color: Theme.textSecondary
                size: Theme.font(13)
                bold: true
            }
        }
    }
}
