import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The day's loss and drawdown against their limits, the losing streak and the bot's block.
Card {
    id: card
    objectName: "nowRiskCard"
    property var view
    padding: 16

    CardHeader {
        width: parent.width
        title: card.view.title

        Pill {
            text: card.view.pillText
            tone: card.view.pillTone
        }
    }

    Item {
        visible: card.view.lockReason !== undefined
        width: parent.width
        height: visible ? lock.implicitHeight + 8 : 0

        BotText {
            id: lock
            width: parent.width
            kind: "lock"
            text: card.view.lockReason
            mainSize: 13
        }
    }

    LimitRow {
        width: parent.width
        row: card.view.daily
    }

    Item {
        width: 1
        height: 12
    }

    LimitRow {
        width: parent.width
        row: card.view.drawdown
    }

    Item {
        width: 1
        height: 16
    }

    Column {
        width: parent.width
        spacing: 6

        RowLayout {
            width: parent.width
            spacing: 8
            // One figure with its label, as the limit rows above read.
            Accessible.role: Accessible.StaticText
            Accessible.name: Kit.spokenFigure(card.view.streakTitle,
                                              card.view.streakText + card.view.maxText)

            PlainText {
                text: card.view.streakTitle
                color: Theme.textPrimary
                font.pointSize: Theme.scaledPt(15)
                font.weight: Font.DemiBold
                Layout.fillWidth: true
            }

            Row {
                PlainText {
                    text: card.view.streakText
                    color: Theme.textPrimary
                    font.pointSize: Theme.scaledPt(15)
                    font.bold: true
                }

                PlainText {
                    text: card.view.maxText
                    color: Theme.muted
                    font.pointSize: Theme.scaledPt(15)
                    font.bold: true
                }
            }
        }

        Pips {
            width: parent.width
            total: card.view.maxLosses
            filled: card.view.streak
            color: Theme.negative
        }

        PlainText {
            width: parent.width
            text: card.view.streakNote
            color: Theme.muted
            font.pointSize: Theme.scaledPt(12)
            wrapMode: Text.Wrap
        }
    }
}
