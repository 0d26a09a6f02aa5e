import QtQuick
import Quillowmarsten

// The desktop's owner check asks for the user's password here. The field's text is handed on
// and cleared at once; it is never bound to anything else, logged or kept. For screen readers
// a modal layer while open, over the cover or the settings.
ModalLayer {
    id: prompt
    objectName: "ownerPasswordPrompt"

    visible: promptModel.open
    Accessible.name: promptModel.reason
    // Escape cancels, wherever the focus is inside the prompt.
    onEscaped: prompt.cancel()
    // A click beside the panel keeps the typing in the field.
    onBlockerPressed: field.forceActiveFocus()

    // Opaque: the page dimmed, so nothing of the cover beneath shows through or around it.
    Rectangle {
        anchors.fill: parent
        color: Qt.tint(Theme.background, Qt.rgba(0, 0, 0, 0.55))
    }

    function submit() {
        const password = field.text
        field.clear()
        promptModel.submit(password)
    }

    function cancel() {
        field.clear()
        promptModel.cancel()
    }

    onVisibleChanged: {
        if (visible)
            field.forceActiveFocus()
        else
            field.clear()
    }

    PasswordPromptModel {
        id: promptModel
        auth: App.auth
        lock: App.lock
    }

    // Centred; it scrolls when the window is too low for it.
    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, panel.height + 32)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Rectangle {
            id: panel
            x: (flick.width - width) / 2
            y: (flick.contentHeight - height) / 2
            width: Math.min(flick.width - 48, 360)
            height: box.implicitHeight
            radius: 20
            color: Theme.sheetBackground
            border.color: Theme.cardStroke
            border.width: 0.5

            Column {
                id: box
                width: parent.width
                padding: 20
                spacing: 14

                PlainText {
                    objectName: "lockPasswordReason"
                    width: parent.width - 40
                    text: promptModel.reason
                    color: Theme.textPrimary
                    font.pointSize: Theme.scaledPt(16)
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }

                // The check after a submit takes seconds: it shows running in place of the
                // field and buttons until its outcome closes the prompt.
                Row {
                    objectName: "lockPasswordChecking"
                    visible: promptModel.checking
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: 50
                    spacing: 10

                    ActivityIndicator {
                        anchors.verticalCenter: parent.verticalCenter
                        running: promptModel.checking
                    }

                    PlainText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: promptModel.checkingTitle
                        color: Theme.textSecondary
                        font.pointSize: Theme.scaledPt(15)
                    }
                }

                Rectangle {
                    visible: !promptModel.checking
                    width: parent.width - 40
                    height: 50
                    radius: 14
                    color: Theme.raised

                    TextInput {
                        id: field
                        objectName: "lockPasswordField"
                        anchors {
                            fill: parent
                            leftMargin: 14
                            rightMargin: 14
                        }
                        verticalAlignment: TextInput.AlignVCenter
                        echoMode: TextInput.Password
                        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhHiddenText
                                          | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                        color: Theme.textPrimary
                        selectionColor: Theme.accent
                        selectedTextColor: Theme.textOnAccent
                        font.pointSize: Theme.scaledPt(16)
                        clip: true
                        activeFocusOnTab: true
                        // Read as a password field by its echo mode (PasswordAccess).
                        Accessible.name: promptModel.placeholder
                        onAccepted: prompt.submit()

                        PlainText {
                            anchors.fill: parent
                            verticalAlignment: Text.AlignVCenter
                            visible: field.length === 0
                            text: promptModel.placeholder
                            color: Theme.muted
                            font: field.font
                        }
                    }
                }

                ShellButton {
                    objectName: "lockPasswordSubmit"
                    visible: !promptModel.checking
                    width: parent.width - 40
                    title: promptModel.submitTitle
                    onClicked: prompt.submit()
                }

                ShellButton {
                    objectName: "lockPasswordCancel"
                    visible: !promptModel.checking
                    width: parent.width - 40
                    title: promptModel.cancelTitle
                    color: Theme.raised
                    textColor: Theme.textPrimary
                    onClicked: prompt.cancel()
                }
            }
        }
    }
}
