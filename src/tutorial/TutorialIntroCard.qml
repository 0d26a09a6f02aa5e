import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// One of the three cards that open the tour: progress, the app's mark, the card's icon, title
// and text, the page dots, and the buttons to skip to the section list or go on.
Rectangle {
    id: intro
    objectName: "tutorialIntro"

    readonly property int card: TutorialController.introCard

    color: Theme.background

    Accessible.role: Accessible.Dialog
    Accessible.name: TutorialController.progressAccessibleLabel

    // Taps on the empty page go nowhere.
    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true
    }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, column.implicitHeight + 20)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            x: 20
            y: 4
            width: parent.width - 40
            height: Math.max(intro.height - 20, implicitHeight)
            spacing: 0

            RowLayout {
                Layout.fillWidth: true

                Text {
                    Layout.fillWidth: true
                    text: TutorialController.progressLabel
                    color: Theme.accent
                    font.pointSize: Theme.scaledPt(13)
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    Accessible.name: TutorialController.progressAccessibleLabel
                }

                TutorialTextButton {
                    objectName: "tutorialIntroSkipAll"
                    Layout.minimumHeight: 44
                    title: "Пропустить всё"
                    pointSize: Theme.scaledPt(15)
                    onClicked: TutorialController.hide()
                }
            }

            Item {
                Layout.fillHeight: true
                Layout.minimumHeight: 20
            }

            ShellMark {
                side: 72
                cornerRadius: 18
            }

            SymbolIcon {
                Layout.topMargin: 22
                name: TutorialController.introIcon
                color: Theme.accent
                size: Theme.font(22)
                bold: true
                Accessible.ignored: true
            }

            Text {
                objectName: "tutorialIntroTitle"
                Layout.fillWidth: true
                Layout.topMargin: 10
                text: TutorialController.introTitle
                color: Theme.textPrimary
                font.pointSize: Theme.fixedPt(30)
                font.weight: Font.ExtraBold
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Text {
                Layout.fillWidth: true
                Layout.topMargin: 10
                text: TutorialController.introText
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(16)
                wrapMode: Text.Wrap
            }

            Item {
                Layout.fillHeight: true
                Layout.minimumHeight: 20
            }

            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: 8
                Accessible.ignored: true

                Repeater {
                    model: TutorialController.introCount
                    delegate: Rectangle {
                        required property int index
                        readonly property bool current: index === intro.card
                        width: current ? 22 : 8
                        height: 8
                        radius: 4
                        color: current ? Theme.accent : Theme.alpha(Theme.muted, 0.4)
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 18
                Layout.bottomMargin: 16
                spacing: 10

                TutorialTextButton {
                    objectName: "tutorialIntroSkipSection"
                    Layout.minimumHeight: 52
                    title: "Пропустить раздел"
                    pointSize: Theme.scaledPt(15)
                    onClicked: TutorialController.skipSection()
                }

                TutorialPrimaryButton {
                    objectName: "tutorialIntroNext"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 52
                    radius: 16
                    title: TutorialController.introPrimaryTitle
                    pointSize: Theme.scaledPt(17)
                    onClicked: TutorialController.nextIntroCard()
                }
            }
        }
    }
}
