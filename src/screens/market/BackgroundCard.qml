import QtQuick
import Quillowmarsten

// The background of the day: overnight range, opening gap and volume against their averages.
Card {
    id: card
    property var view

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
            label: card.view.night.label
            value: card.view.night.value
            sub: card.view.night.sub
            valueColor: Theme.pnl(card.view.night.pnl)
            valueSize: 18
        }

        StatTile {
            id: gap
            objectName: "backgroundGap"
            fixedSizes: true
            labelLines: tilesRow.labelLines
            label: card.view.gap.label
            value: card.view.gap.value
            sub: card.view.gap.sub
            valueColor: Theme.pnl(card.view.gap.pnl)
            valueSize: 18
        }

        StatTile {
            id: volume
            fixedSizes: true
            labelLines: tilesRow.labelLines
            label: card.view.volume.label
            value: card.view.volume.value
            sub: card.view.volume.sub
            valueColor: Theme.pnl(card.view.volume.pnl)
            valueSize: 18
        }
    }
}
