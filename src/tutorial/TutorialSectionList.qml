pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The tour's seven sections with their progress: a row starts its section on its own; the
// buttons below start or continue the whole tour, restart it or leave. From the Settings tab a
// back button returns there.
Rectangle {
    id: list
    objectName: "tutorialSectionList"

    readonly property bool fromSettings: TutorialController.listFromSettings

    color: Theme.background

    Accessible.role: Accessible.Dialog
    Accessible.name: TutorialController.texts.tour

    // The list takes the focus as it opens, on the first section not done (Space there goes on
    // with the tour, not back over a section done), so a reader is told where it is.
    Component.onCompleted: Kit.giveFocus(sectionRows.itemAt(TutorialController.firstOpenRow))

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + 28
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            // On a tablet the list keeps the readable width, centred, as the other pages do.
            width: Math.min(flick.width, Kit.readableWidth) - 32
            x: (flick.width - width) / 2
            spacing: 0

            KitButton {
                objectName: "tutorialListBack"
                visible: list.fromSettings
                Layout.minimumHeight: 44
                implicitWidth: back.implicitWidth
                implicitHeight: back.implicitHeight

                Accessible.name: TutorialController.texts.backToSettings
                onClicked: TutorialController.backToSettings()

                Row {
                    id: back
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevron.left"
                        color: Theme.accent
                        size: Theme.font(15)
                        bold: true
                    }

                    PlainText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: TutorialController.texts.settings
                        color: Theme.accent
                        font.pointSize: Theme.scaledPt(16)
                    }
                }
            }

            PlainText {
                Layout.fillWidth: true
                Layout.topMargin: list.fromSettings ? 2 : 12
                text: TutorialController.texts.tour
                color: Theme.textPrimary
                font.pointSize: Theme.fixedPt(34)
                font.weight: Font.ExtraBold
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            PlainText {
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 16
                text: TutorialController.listSubtitle
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(14)
                wrapMode: Text.Wrap
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: rows.implicitHeight
                radius: 16
                color: Theme.card

                Column {
                    id: rows
                    width: parent.width

                    Repeater {
                        id: sectionRows
                        model: TutorialController.sections
                        delegate: TutorialSectionRow {
                            width: rows.width
                        }
                    }
                }
            }

            TutorialPrimaryButton {
                objectName: "tutorialListPrimary"
                Layout.fillWidth: true
                Layout.topMargin: 16
                Layout.preferredHeight: 50
                radius: 14
                title: TutorialController.listPrimaryTitle
                onClicked: TutorialController.listPrimary()
            }

            TutorialTextButton {
                objectName: "tutorialListSecondary"
                Layout.fillWidth: true
                Layout.topMargin: 6
                Layout.minimumHeight: 44
                visible: title !== ""
                title: TutorialController.listSecondaryTitle
                pointSize: Theme.scaledPt(15)
                onClicked: TutorialController.listSecondary()
            }
        }
    }
}
