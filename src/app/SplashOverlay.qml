import QtQuick
import Quillowmarsten

// The splash over the routed screen while the store's splash flow is loading or offline: the
// brand block centred in the window, below it the progress block or the offline panel, the
// panel's buttons under either while a retry loads. It only draws the flow and sends the
// panel's events back; it holds no timers. For screen readers
// a modal layer while shown: the screen it covers is silent.
ModalLayer {
    id: overlay
    objectName: "SplashOverlay"

    readonly property SplashScreenModel model: App.splash

    visible: model.shown
    // Read as the screen it is, not as a dialog.
    Accessible.role: Accessible.Pane

    // The offline panel's buttons, and under the progress while a retry loads: the keys stay
    // on "Повторить", shown busy, till the retry ends.
    readonly property bool buttonsShown: model.offline || model.retrying

    // The offline panel's first button takes the keyboard as the panel shows, and again as the
    // lock cover over the splash lifts: the splash takes no input while covered.
    readonly property Item firstControl: visible && enabled && buttonsShown
                                         ? (model.hasCache ? continueButton : retryButton) : null
    onFirstControlChanged: {
        if (firstControl)
            Kit.giveFocusSoon(firstControl)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    // The blocks sit where the flow places them; on a short window the gaps above and below the
    // brand give way so the offline panel's buttons stay on screen, and in a window too small
    // even for that the whole splash scrolls.
    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, content.y + content.height + 16)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            width: flick.width
            readonly property real statusHeight: (overlay.model.offline ? offlinePanel.height
                                                                        : progressBlock.height)
                                                 + (buttons.visible ? buttons.height : 0)
            y: overlay.model.topPadding(overlay.height, statusHeight)

            ShellMark {
                anchors.horizontalCenter: parent.horizontalCenter
                side: overlay.model.markSize
                cornerRadius: overlay.model.markCornerRadius(side)
                strokeColor: Theme.alpha(Theme.accent, overlay.model.markStrokeOpacity(Theme.current))
                shadowColor: Qt.rgba(0, 0, 0, overlay.model.markShadowOpacity(Theme.current))
                shadowRadius: 14
                shadowOffsetY: 10
            }

            PlainText {
                objectName: "splashName"
                topPadding: overlay.model.nameGap
                width: parent.width
                height: overlay.model.nameGap + overlay.model.nameHeight
                text: overlay.model.displayName
                color: Theme.textPrimary
                font.pointSize: Theme.fixedPt(22)
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            Item {
                width: 1
                height: overlay.model.statusGapIn(overlay.height, content.statusHeight)
            }

            Column {
                id: progressBlock
                objectName: "splashProgress"
                visible: !overlay.model.offline
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 72
                spacing: 12

                Accessible.role: Accessible.ProgressBar
                Accessible.name: overlay.model.stepLabel
                Accessible.description: overlay.model.progressValueText

                SplashBar {
                    anchors.horizontalCenter: parent.horizontalCenter
                    value: overlay.model.progress
                    color: Theme.accent
                    // The desktop has no reduce-motion setting to follow.
                    animate: true
                }

                PlainText {
                    objectName: "splashStep"
                    width: parent.width
                    text: overlay.model.stepLabel
                    color: Theme.textSecondary
                    font.pointSize: Theme.scaledPt(14)
                    font.weight: Font.Medium
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
            }

            Column {
                id: offlinePanel
                objectName: "splashOffline"
                visible: overlay.model.offline
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 72

                SplashBar {
                    anchors.horizontalCenter: parent.horizontalCenter
                    value: overlay.model.progress
                    color: Theme.warning
                    animate: false
                }

                PlainText {
                    objectName: "splashOfflineTitle"
                    topPadding: 12
                    width: parent.width
                    text: overlay.model.stepLabel
                    color: Theme.warning
                    font.pointSize: Theme.scaledPt(14)
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    // A notification named by the title: a reader says it as the panel shows, each
                    // time a retry failed too, without moving to it.
                    Accessible.role: Accessible.Notification
                    Accessible.name: text
                }

                PlainText {
                    objectName: "splashOfflineInfo"
                    topPadding: 6
                    width: parent.width
                    text: overlay.model.offlineInfo
                    color: Theme.muted
                    font.pointSize: Theme.scaledPt(13)
                    font.weight: Font.Medium
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
            }

            Column {
                id: buttons
                visible: overlay.buttonsShown
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 72
                topPadding: 22
                spacing: 10

                ShellButton {
                    id: continueButton
                    objectName: "splashContinue"
                    visible: overlay.model.hasCache
                    width: parent.width
                    title: overlay.model.continueTitle
                    onClicked: overlay.model.continueWithCache()
                }

                ShellButton {
                    id: retryButton
                    objectName: "splashRetry"
                    width: parent.width
                    title: overlay.model.retryTitle
                    busy: overlay.model.retrying
                    color: overlay.model.retryPrimary ? Theme.accent : Theme.raised
                    textColor: overlay.model.retryPrimary ? Theme.textOnAccent : Theme.textPrimary
                    onClicked: overlay.model.retry()
                }

                ShellButton {
                    objectName: "splashConnection"
                    visible: !overlay.model.hasCache
                    width: parent.width
                    title: overlay.model.connectionTitle
                    color: Theme.raised
                    textColor: Theme.textPrimary
                    onClicked: connectionSheet.open = true
                }
            }
        }
    }

    // The connection editor as the access-denied screen offers it: a saved address or token
    // restarts the connection, and the splash with it.
    TokenSheet {
        id: connectionSheet
        anchors.fill: parent
    }

    onVisibleChanged: {
        if (!visible)
            connectionSheet.open = false
    }
}
