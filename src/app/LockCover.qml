import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The app-lock cover: the mark, the name, the message, the hint of a failed attempt and the
// buttons, every one of which starts the same attempt. The desktop's password prompt lives
// here too but lies over the whole window, so the settings tab can ask for the password while
// the cover is hidden.
// A modal layer while shown: nothing beneath it is reachable by touch, keyboard or reader.
ModalLayer {
    id: cover
    objectName: "LockCover"

    property AppLock lock

    Accessible.name: coverModel.message

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    LockCoverModel {
        id: coverModel
        lock: cover.lock
        auth: App.auth
    }

    // Centred; it scrolls when a small window or large text leaves too little height.
    ShellPage {
        anchors.fill: parent
        sidePadding: 28
        topPadding: 16
        spacing: 0

        Item {
            Layout.fillHeight: true
        }

        ShellMark {
            Layout.alignment: Qt.AlignHCenter
            side: 96
            cornerRadius: App.splash.markCornerRadius(side)
            strokeColor: Theme.alpha(Theme.accent, App.splash.markStrokeOpacity(Theme.current))
            shadowColor: Qt.rgba(0, 0, 0, App.splash.markShadowOpacity(Theme.current))
            shadowRadius: 14
            shadowOffsetY: 10
        }

        PlainText {
            objectName: "lockTitle"
            Layout.fillWidth: true
            topPadding: 16
            text: coverModel.title
            color: Theme.textPrimary
            font.pointSize: Theme.fixedPt(22)
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
        }

        PlainText {
            objectName: "lockMessage"
            Layout.fillWidth: true
            topPadding: 12
            text: Kit.keepTogether(coverModel.message)
            color: Theme.textSecondary
            font.pointSize: Theme.scaledPt(15)
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }

        PlainText {
            id: hint
            objectName: "lockHint"
            Layout.fillWidth: true
            visible: coverModel.hasHint
            topPadding: 12
            leftPadding: 8
            rightPadding: 8
            text: Kit.keepTogether(coverModel.hint)
            color: Theme.warning
            font.pointSize: Theme.scaledPt(13.5)
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            // Each failed attempt is told to a reader once, as a notification named by the
            // hint; beneath the password prompt the cover is silent, so it is told as the
            // prompt goes.
            Accessible.role: Accessible.Notification
            Accessible.name: coverModel.hint

            Connections {
                target: cover.lock
                function onLockHintGiven() {
                    Kit.announce(hint)
                }
            }
        }

        ShellButton {
            objectName: "lockButton"
            Layout.fillWidth: true
            Layout.topMargin: 26
            title: coverModel.primaryTitle
            onClicked: coverModel.authenticate()
        }

        ShellButton {
            objectName: "lockSecondaryButton"
            Layout.fillWidth: true
            Layout.topMargin: 10
            visible: coverModel.hasSecondary
            title: coverModel.secondaryTitle
            color: Theme.raised
            textColor: Theme.textPrimary
            onClicked: coverModel.authenticate()
        }

        Item {
            Layout.fillHeight: true
        }
    }

    OwnerPasswordPrompt {
        id: passwordPrompt
        parent: cover.Window.window ? cover.Window.window.contentItem : cover
        anchors.fill: parent
        z: 1000
    }
}
