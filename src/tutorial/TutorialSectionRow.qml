import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// A row of the section list: the state badge (done, current or its number), the section's
// title and progress, a chevron; a tap plays the section on its own.
KitButton {
    id: row

    required property int index
    required property string sectionId
    required property string title
    required property string detail
    required property int rowState
    required property string number
    required property string accessibleLabel
    // The last row has no divider under it.
    property bool last: false

    objectName: "tutorialRow_" + sectionId
    implicitHeight: Math.max(56, content.implicitHeight + 16)

    Accessible.name: accessibleLabel
    onClicked: TutorialController.playSection(row.sectionId)
    Accessible.description: "Пройти раздел"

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
            color: row.rowState === TutorialSectionListModel.Done ? Theme.alpha(Theme.positive, 0.16) : row.rowState === TutorialSectionListModel.Current ? Theme.alpha(Theme.accent, 0.18) : Theme.raised

            SymbolIcon {
                anchors.centerIn: parent
                visible: row.rowState === TutorialSectionListModel.Done
                name: "checkmark"
                color: Theme.positive
                size: Theme.font(12)
                bold: true
            }

            Rectangle {
                anchors.centerIn: parent
                visible: row.rowState === TutorialSectionListModel.Current
                width: 10
                height: 10
                radius: 5
                color: Theme.accent
            }

            PlainText {
                anchors.centerIn: parent
                visible: row.rowState === TutorialSectionListModel.NotDone
                text: row.number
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
                text: row.title
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(16)
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }

            PlainText {
                width: parent.width
                text: row.detail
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
        visible: !row.last
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
            leftMargin: 52
        }
        color: Theme.divider
    }
}
