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

    Item {
        objectName: "nowTotals"
        TutorialAnchor.id: "now.totals"
        width: block.width
        height: block.stacked ? pairStack.implicitHeight : pairRow.implicitHeight

        EqualHeightRow {
            id: pairRow
            visible: !block.stacked
            width: parent.width
            spacing: 8

            AllTimeTile {
                pnl: true
                title: block.view.today.title
                value: block.view.today.value
                sub: block.view.today.sub
                valueColor: Theme.tone(block.view.today.valueTone)
                spoken: block.view.today.spoken
            }

            AllTimeTile {
                pnl: true
                title: block.view.total.title
                value: block.view.total.value
                sub: block.view.total.sub
                valueColor: Theme.tone(block.view.total.valueTone)
                spoken: block.view.total.spoken
            }
        }

        Column {
            id: pairStack
            visible: block.stacked
            width: parent.width
            spacing: 8

            AllTimeTile {
                width: parent.width
                pnl: true
                title: block.view.today.title
                value: block.view.today.value
                sub: block.view.today.sub
                valueColor: Theme.tone(block.view.today.valueTone)
                spoken: block.view.today.spoken
            }

            AllTimeTile {
                width: parent.width
                pnl: true
                title: block.view.total.title
                value: block.view.total.value
                sub: block.view.total.sub
                valueColor: Theme.tone(block.view.total.valueTone)
                spoken: block.view.total.spoken
            }
        }
    }

    Column {
        objectName: "nowTiles"
        TutorialAnchor.id: "now.tiles"
        width: block.width
        spacing: 8

        EqualHeightRow {
            visible: !block.stacked
            width: parent.width
            spacing: 8

            AllTimeTile {
                title: block.view.balance.title
                value: block.view.balance.value
                sub: block.view.balance.sub
                valueColor: Theme.tone(block.view.balance.valueTone)
                spoken: block.view.balance.spoken
            }

            AllTimeTile {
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
                title: block.view.winRate.title
                value: block.view.winRate.value
                sub: block.view.winRate.sub
                valueColor: Theme.tone(block.view.winRate.valueTone)
                spoken: block.view.winRate.spoken
            }
        }

        EqualHeightRow {
            visible: block.stacked
            width: parent.width
            spacing: 8

            AllTimeTile {
                title: block.view.balance.title
                value: block.view.balance.value
                sub: block.view.balance.sub
                valueColor: Theme.tone(block.view.balance.valueTone)
                spoken: block.view.balance.spoken
            }

            AllTimeTile {
                title: block.view.trades.title
                value: block.view.trades.value
                tradesLine: true
                hasWins: block.view.trades.hasWins
                winsText: block.view.trades.winsText
                lossesText: block.view.trades.lossesText
                sideText: block.view.trades.sideText
                spoken: block.view.trades.spoken
            }
        }

        AllTimeTile {
            visible: block.stacked
            width: parent.width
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
