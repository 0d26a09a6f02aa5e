import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The one-line status while a position is open; a tap opens the system-state sheet.
KitButton {
    id: card
    objectName: "nowInTradeCard"
    property var view
    signal tapped()

    implicitHeight: 48
    radius: 16
    color: Theme.card

    Accessible.name: view.text

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 10

        SymbolIcon {
            name: "waveform.path.ecg"
            color: Theme.tone(card.view.tone)
            size: Theme.font(16)
            bold: true
        }

        PlainText {
            Layout.fillWidth: true
            text: card.view.text
            color: Theme.textPrimary
            font.pointSize: Theme.scaledPt(16)
            font.weight: Font.DemiBold
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.8
            elide: Text.ElideRight
        }

        SymbolIcon {
            name: "chevron.right"
            color: Theme.muted
            size: Theme.font(13)
            bold: true
        }
    }

    onClicked: card.tapped()
}
