import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// A row of the section list: the state badge (done, current or its number), the section's
// title and progress, a chevron; a tap plays the section on its own.
KitButton {
    id: sectionRow

    required property var row
    // The last row has no divider under it.
    required property bool divider

    objectName: "tutorialRow_" + row.sectionId
    implicitHeight: Math.max(56, content.implicitHeight + 16)

    Accessible.name: row.accessibleLabel
    onClicked: TutorialController.playSection(sectionRow.row.sectionId)
    Accessible.description: TutorialController.texts.playSection

    RowLayout {
        id: content
        anchors {
            left: parent.left
            right: parent.right
            leftMargin: 14
            rightMargin: 14
            verticalCenter: parent.verticalCenter
        }
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            radius: 13
            color: sectionRow.row.state === TutorialSectionRows.Done ? Theme.alpha(Theme.positive, 0.16) : sectionRow.row.state === TutorialSectionRows.Current ? Theme.alpha(Theme.accent, 0.18) : Theme.raised

            SymbolIcon {
                anchors.centerIn: parent
                visible: sectionRow.row.state === TutorialSectionRows.Done
                name: "checkmark"
                color: Theme.positive
                size: Theme.font(12)
                bold: true
            }

            Rectangle {
                anchors.centerIn: parent
                visible: sectionRow.row.state === TutorialSectionRows.Current
                width: 10
                height: 10
                radius: 5
                color: Theme.accent
            }

            PlainText {
                anchors.centerIn: parent
                visible: sectionRow.row.state === TutorialSectionRows.NotDone
                text: sectionRow.row.number
                color: Theme.muted
                font.pointSize: Theme.scaledPt(13)
                font.weight: Font.Bold
            }
        }

        Column {
            Layout.fillWidth: true
            spacing: 1

            PlainText {
                width: parent.width
                text: sectionRow.row.title
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(16)
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }

            PlainText {
                width: parent.width
                text: sectionRow.row.detail
                color: Theme.muted
                font.pointSize: Theme.scaledPt(12.5)
                wrapMode: Text.Wrap
            }
        }

        SymbolIcon {
            Layout.leftMargin: 4
            name: "chevron.right"
            color: Theme.muted
            size: Theme.font(13)
            bold: true
        }
    }

    // The divider under the texts; none after the last row.
    Hairline {
        visible: sectionRow.divider
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
            leftMargin: 52
        }
        color: Theme.divider
    }
}
