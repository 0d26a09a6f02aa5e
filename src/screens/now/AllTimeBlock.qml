import QtQuick
import Quillowmarsten

// The all-time block: today and total, balance, trades and win rate, the curve and the daily
// limit. At the largest text sizes the tiles stack.
Column {
    id: block
    objectName: "allTimeBlock"
    property var view
    property var curve
    readonly property bool stacked: Theme.textRatio >= 1.35
    spacing: 12

    // Side by side: equal shares at the tallest tile's height; stacked: the tiles one under the
    // other at the full width, each at its own height.
    Item {
        id: totals
        objectName: "nowTotals"
        TutorialAnchor.id: "now.totals"
        readonly property real share: Math.max(0, (width - 8) / 2)
        readonly property real tallest: Math.max(today.implicitHeight, total.implicitHeight)
        width: block.width
        height: block.stacked ? today.implicitHeight + 8 + total.implicitHeight : tallest

        AllTimeTile {
            id: today
            width: block.stacked ? totals.width : totals.share
            height: block.stacked ? implicitHeight : totals.tallest
            pnl: true
            title: block.view.today.title
            value: block.view.today.value
            sub: block.view.today.sub
            valueColor: Theme.tone(block.view.today.valueTone)
            spoken: block.view.today.spoken
        }

        AllTimeTile {
            id: total
            x: block.stacked ? 0 : totals.share + 8
            y: block.stacked ? today.height + 8 : 0
            width: today.width
            height: block.stacked ? implicitHeight : totals.tallest
            pnl: true
            title: block.view.total.title
            value: block.view.total.value
            sub: block.view.total.sub
            valueColor: Theme.tone(block.view.total.valueTone)
            spoken: block.view.total.spoken
        }
    }

    // Side by side: three equal shares; stacked: balance and trades share the first row and the
    // win rate takes the full width under them.
    Item {
        id: tiles
        objectName: "nowTiles"
        TutorialAnchor.id: "now.tiles"
        readonly property int columns: block.stacked ? 2 : 3
        readonly property real share: Math.max(0, (width - 8 * (columns - 1)) / columns)
        readonly property real rowHeight: Math.max(balance.implicitHeight, trades.implicitHeight,
                                                   block.stacked ? 0 : winRate.implicitHeight)
        width: block.width
        height: block.stacked ? rowHeight + 8 + winRate.implicitHeight : rowHeight

        AllTimeTile {
            id: balance
            width: tiles.share
            height: tiles.rowHeight
            title: block.view.balance.title
            value: block.view.balance.value
            sub: block.view.balance.sub
            valueColor: Theme.tone(block.view.balance.valueTone)
            spoken: block.view.balance.spoken
        }

        AllTimeTile {
            id: trades
            x: tiles.share + 8
            width: tiles.share
            height: tiles.rowHeight
            title: block.view.trades.title
            value: block.view.trades.value
            tradesLine: true
            hasWins: block.view.trades.hasWins
            winsText: block.view.trades.winsText
            lossesText: block.view.trades.lossesText
            sideText: block.view.trades.sideText
            spoken: block.view.trades.spoken
        }

        AllTimeTile {
            id: winRate
            x: block.stacked ? 0 : 2 * (tiles.share + 8)
            y: block.stacked ? tiles.rowHeight + 8 : 0
            width: block.stacked ? tiles.width : tiles.share
            height: block.stacked ? implicitHeight : tiles.rowHeight
            title: block.view.winRate.title
            value: block.view.winRate.value
            sub: block.view.winRate.sub
            valueColor: Theme.tone(block.view.winRate.valueTone)
            spoken: block.view.winRate.spoken
        }
    }

    AllTimeCurveCard {
        objectName: "nowCurve"
        TutorialAnchor.id: "now.curve"
        width: block.width
        view: block.view.curveCard
        curve: block.curve
        lastReadout: block.view.lastReadout
    }

    DailyLimitCard {
        width: block.width
        view: block.view.dailyLimit
    }
}
