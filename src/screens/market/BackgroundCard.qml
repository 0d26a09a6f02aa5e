import QtQuick
import Quillowmarsten

// The background of the day: overnight range, opening gap and volume against their averages.
Card {
    id: card
    property var view
    readonly property var tiles: view.tiles

    // A card not shown yet has no tiles.
    function tile(i) {
        return i < tiles.length ? tiles[i] : {"label": "", "value": ""};
    }

    padding: 16

    MarketCardHeader {
        width: parent.width
        title: card.view.title

        PlainText {
            text: card.view.dayText
            color: Theme.muted
            font.pointSize: Theme.scaledPt(13)
        }
    }

    // The three tiles keep one text size: labels wrap rather than shrink, each takes as many
    // lines as the longest needs, and a width that would still cut a word stacks the tiles.
    EqualHeightRow {
        id: tilesRow
        objectName: "backgroundTiles"
        width: parent.width
        spacing: 8
        stacks: true
        readonly property int labelLines: Math.max(night.labelLinesNeeded, gap.labelLinesNeeded,
                                                   volume.labelLinesNeeded)

        StatTile {
            id: night
            fixedSizes: true
            labelLines: tilesRow.labelLines
            label: card.tile(0).label
            value: card.tile(0).value
            sub: card.tile(0).sub
            valueColor: Theme.pnl(card.tile(0).pnl)
            valueSize: 18
        }

        StatTile {
            id: gap
            objectName: "backgroundGap"
            fixedSizes: true
            labelLines: tilesRow.labelLines
            label: card.tile(1).label
            value: card.tile(1).value
            sub: card.tile(1).sub
            valueColor: Theme.pnl(card.tile(1).pnl)
            valueSize: 18
        }

        StatTile {
            id: volume
            fixedSizes: true
            labelLines: tilesRow.labelLines
            label: card.tile(2).label
            value: card.tile(2).value
            sub: card.tile(2).sub
            valueColor: Theme.pnl(card.tile(2).pnl)
            valueSize: 18
        }
    }
}
