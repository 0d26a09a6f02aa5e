import QtQuick
import Quillowmarsten

// The background of the day: overnight range, opening gap and volume against their averages.
Card {
    id: card
    property var view
    readonly property var tiles: view.tiles

    padding: 16

    CardHeader {
        width: parent.width
        title: card.view.title

        Text {
            text: card.view.dayText
            color: Theme.muted
            font.pointSize: Theme.scaledPt(13)
        }
    }

    EqualHeightRow {
        width: parent.width
        spacing: 8

        StatTile {
            label: card.tiles[0].label
            value: card.tiles[0].value
            sub: card.tiles[0].sub
            valueColor: Theme.pnl(card.tiles[0].pnl)
            valueSize: 18
        }

        StatTile {
            objectName: "backgroundGap"
            label: card.tiles[1].label
            value: card.tiles[1].value
            sub: card.tiles[1].sub
            valueColor: Theme.pnl(card.tiles[1].pnl)
            valueSize: 18
        }

        StatTile {
            label: card.tiles[2].label
            value: card.tiles[2].value
            sub: card.tiles[2].sub
            valueColor: Theme.pnl(card.tiles[2].pnl)
            valueSize: 18
        }
    }
}
