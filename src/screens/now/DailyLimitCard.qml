import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// How much of the bot's daily loss limit the day has used.
Rectangle {
    id: card
    objectName: "dailyLimitCard"
    property var view

    implicitHeight: content.implicitHeight + 24
    radius: 18
    color: Theme.card
    border.color: Theme.cardStroke
    border.width: 0.5

    Accessible.role: Accessible.StaticText
    Accessible.name: view.accessibility

    Column {
        id: content
        x: 14
        y: 12
        width: card.width - 28
        spacing: 8

        RowLayout {
            width: parent.width
            spacing: 8

            PlainText {
                Accessible.ignored: true
                text: card.view.title
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(12.5)
                font.weight: Font.Medium
                maximumLineCount: 1
                Layout.alignment: Qt.AlignBaseline
            }

            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 8
            }

            PlainText {
                Accessible.ignored: true
                visible: card.view.hasLimit
                text: card.view.detail
                color: Theme.muted
                font.pointSize: Theme.scaledPt(12.5)
                font.weight: Font.Medium
                horizontalAlignment: Text.AlignRight
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: font.pointSize * 0.7
                Layout.maximumWidth: implicitWidth
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignBaseline
            }
        }

        PlainText {
            Accessible.ignored: true
            width: parent.width
            text: card.view.usedText
            color: Theme.textPrimary
            font.pointSize: Theme.scaledPt(22)
            font.weight: Font.Black
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.55
            elide: Text.ElideRight
        }

        GaugeBar {
            width: parent.width
            pct: card.view.pct
            color: Theme.tone(card.view.tone)
        }
    }
}
