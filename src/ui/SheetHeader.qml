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
    // A function run by the action button, or null for none.
    property var action: null
    readonly property var actionLook: Kit.sheetAction(actionTitle, action !== null
                                                      && action !== undefined, actionEnabled)
    signal dismiss()

    implicitWidth: row.implicitWidth
    implicitHeight: 44

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: 8

        Text {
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

        Text {
            id: actionButton
            objectName: "sheetAction"
            visible: header.actionLook !== null && header.actionLook !== undefined
            text: visible ? header.actionLook.title : ""
            color: visible ? Theme.tone(header.actionLook.tone) : Theme.muted
            font.pointSize: Theme.scaledPt(15)
            font.weight: Font.DemiBold
            maximumLineCount: 1
            Layout.leftMargin: 8

            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: actionArea.run()

            MouseArea {
                id: actionArea
                anchors.fill: parent
                enabled: actionButton.visible && header.actionLook.enabled
                onClicked: run()
                function run() {
                    if (enabled)
                        header.action();
                }
            }
        }

        Rectangle {
            objectName: "sheetClose"
            implicitWidth: 30
            implicitHeight: 30
            radius: 15
            color: Theme.buttonFill

            Accessible.role: Accessible.Button
            Accessible.name: Kit.sheetCloseLabel()
            Accessible.onPressAction: header.dismiss()

            SymbolIcon {
                anchors.centerIn: parent
                name: "xmark"
                color: Theme.textSecondary
                size: Theme.font(13)
                bold: true
            }

            MouseArea {
                anchors.fill: parent
                onClicked: header.dismiss()
            }
        }
    }
}
