import QtQuick
import Quillowmarsten

// The best or the worst trade of the selection; a tap opens it, and without a trade the tile
// is disabled.
KitButton {
    id: tile
    property var view
    signal open(string tradeId)

    implicitWidth: column.implicitWidth + 24
    implicitHeight: column.implicitHeight + 24
    radius: 16
    color: Theme.card

    enabled: view.enabled
    Accessible.name: view.title + ": " + view.moneyText + ", " + view.sub
    onClicked: tile.open(tile.view.tradeId)

    Column {
        id: column
        x: 12
        y: 12
        width: tile.width - 24
        spacing: 3

        PlainText {
            width: parent.width
            text: tile.view.title
            color: Theme.textSecondary
            font.pointSize: Theme.scaledPt(13)
            elide: Text.ElideRight
        }

        PlainText {
            width: parent.width
            text: tile.view.moneyText
            color: Theme.pnl(tile.view.value)
            font.pointSize: Theme.scaledPt(18)
            font.bold: true
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.7
        }

        PlainText {
            width: parent.width
            text: tile.view.sub
            color: Theme.muted
            font.pointSize: Theme.scaledPt(12)
            elide: Text.ElideRight
        }
    }
}
