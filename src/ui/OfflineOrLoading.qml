import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// A tab's content while no day data are held: offline with the error and a retry, or loading.
Item {
    id: placeholder
    objectName: "offlineOrLoading"

    // False while the tab is hidden: a hidden tab's spinner would otherwise draw a frame per
    // animation step that nobody sees.
    property bool active: true

    implicitWidth: 320
    implicitHeight: face.implicitHeight + face.anchors.topMargin * 2

    OfflineOrLoadingModel {
        id: model
        store: DashboardStore
    }

    ColumnLayout {
        id: face
        anchors {
            top: parent.top
            left: parent.left
            right: parent.right
            topMargin: model.view.offline ? 60 : 80
            leftMargin: 16
            rightMargin: 16
        }
        spacing: model.view.offline ? 12 : 10

        SymbolIcon {
            visible: model.view.offline
            name: model.offlineSymbol
            size: 34 // fixed: the symbol does not follow the text size
            color: Theme.warning
            Layout.alignment: Qt.AlignHCenter
        }

        PlainText {
            objectName: "offlineTitle"
            visible: model.view.offline
            text: model.view.title
            color: Theme.textPrimary
            font.pointSize: Theme.scaledPt(18)
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }

        PlainText {
            objectName: "offlineError"
            visible: model.view.offline
            text: model.view.error
            color: Theme.textSecondary
            font.pointSize: Theme.scaledPt(13)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        KitButton {
            objectName: "offlineRetry"
            visible: model.view.offline
            implicitWidth: retryLabel.implicitWidth + 44
            implicitHeight: 40
            radius: height / 2
            color: Theme.accent
            Layout.alignment: Qt.AlignHCenter

            Accessible.name: retryLabel.text
            onClicked: model.retry()

            PlainText {
                id: retryLabel
                anchors.centerIn: parent
                text: model.retryTitle
                color: Theme.textOnAccent
                font.pointSize: Theme.scaledPt(15)
                font.weight: Font.DemiBold
            }
        }

        ActivityIndicator {
            visible: !model.view.offline
            running: visible && placeholder.active
            Layout.alignment: Qt.AlignHCenter
        }

        PlainText {
            objectName: "loadingTitle"
            visible: !model.view.offline
            text: model.loadingTitle
            color: Theme.textSecondary
            font.pointSize: Theme.scaledPt(13)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
    }
}
