import QtQuick
import Quillowmarsten

// The day's P&L curve over all its trades: press and drag to follow a trade, tap one to open
// it; below, the trade under the finger or else the day's last trade.
Card {
    id: card
    objectName: "tradesCurveCard"
    property TradesViewModel model

    padding: 16

    CardHeader {
        width: parent.width
        title: card.model.curveTitle

        // The hint keeps its whole width: where it does not fit beside the title the header
        // puts it under the title, and only a card narrower than the hint shrinks it.
        PlainText {
            objectName: "tradesCurveHint"
            width: Math.min(Math.ceil(hintMetrics.advanceWidth),
                            Math.max(0, card.width - 2 * card.padding))
            text: card.model.curveHint
            color: Theme.muted
            font.pointSize: Theme.scaledPt(13)
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.8
            elide: Text.ElideRight
        }
    }

    // The hint's width at its full size (the shown text's own follows the width it gets).
    TextMetrics {
        id: hintMetrics
        font.pointSize: Theme.scaledPt(13)
        text: card.model.curveHint
    }

    TradeChart {
        id: chart
        objectName: "tradeChart"
        width: parent.width
        height: 210
        trades: card.model.chartTrades
        scrubId: card.model.scrubId
        textScale: Theme.textRatio
        theme: Theme.current
        onScrubbed: index => card.model.scrubTo(index)
        onTapped: tradeId => card.model.openTrade(tradeId)

        Accessible.role: Accessible.Graphic
        Accessible.name: card.model.chartSpoken
        Accessible.description: card.model.chartHelp
    }

    Item {
        visible: card.model.readout.shown
        width: parent.width
        height: 16.5

        Hairline {
            y: 8
            width: parent.width
            color: Theme.divider
        }
    }

    RunsText {
        objectName: "tradesReadoutFirst"
        visible: card.model.readout.shown
        width: parent.width
        runs: card.model.readout.first
        font.pointSize: Theme.scaledPt(13.5)
        wrapMode: Text.Wrap
    }

    RunsText {
        objectName: "tradesReadoutSecond"
        visible: card.model.readout.shown
        width: parent.width
        topPadding: 2
        runs: card.model.readout.second
        font.pointSize: Theme.scaledPt(13.5)
        wrapMode: Text.Wrap
    }
}
