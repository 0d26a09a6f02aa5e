import QtQuick
import Quillowmarsten

// While flat: what the bot waits for (or why it does not trade) and the day's last trade,
// whose sheet a tap on it opens.
Card {
    id: card
    objectName: "nowWaitCard"
    property var view
    property var texts
    signal openTrade(string tradeId)
    padding: 16

    CardHeader {
        width: parent.width
        title: card.texts.position

        Pill {
            text: card.texts.none
            tone: Tone.Mute
            icon: "minus.circle"
        }
    }

    PlainText {
        objectName: "nowWaitTitle"
        width: parent.width
        text: card.view.title
        color: Theme.textPrimary
        font.pointSize: Theme.scaledPt(17)
        font.bold: true
        wrapMode: Text.Wrap
    }

    PlainText {
        visible: !card.view.waiting && card.view.detail !== undefined
        width: parent.width
        text: visible ? card.view.detail : ""
        color: Theme.textSecondary
        font.pointSize: Theme.scaledPt(14)
        wrapMode: Text.Wrap
    }

    WaitPriceLine {
        width: parent.width
        title: card.view.title
        wait: card.view.wait
        now: card.view.now
        delta: card.view.delta
        priceAge: card.view.priceAge
        stale: card.view.stale
        line: card.view.line
        lineShort: card.view.lineShort
        accessibility: card.view.waitAccessibility
    }

    // The last trade opens its sheet.
    KitButton {
        objectName: "nowWaitLastTrade"
        visible: card.view.hasLast
        width: parent.width
        implicitHeight: lastLine.implicitHeight
        radius: 8
        Accessible.name: lastLine.description + " " + lastLine.moneyText
        onClicked: card.openTrade(card.view.lastTradeId)

        LastTradeLine {
            id: lastLine
            width: parent.width
            description: card.view.lastDescription
            moneyText: card.view.lastMoney
            moneyColor: Theme.tone(card.view.lastTone)
        }
    }
}
