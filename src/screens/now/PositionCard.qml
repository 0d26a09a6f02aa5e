import QtQuick
import Quillowmarsten

// The open position of the shown instrument: direction and size, the unrealised result and
// price, where they come from, the trade scale, a missing-stop warning, three figures, the
// entry method and the break-even or trailing state. No tap action.
Card {
    id: card
    objectName: "nowPositionCard"
    property var view
    property var texts
    padding: 16
    borderColor: Theme.alpha(Theme.tone(view.amountTone), 0.45)

    CardHeader {
        width: parent.width
        title: card.texts.position

        Pill {
            text: card.view.pillText
            tone: card.view.pillTone
        }
    }

    // The row and both sides are placed by hand, not by a layout or Columns: a layout places
    // its items while the frame lays out, and each new price then asked for a second frame.
    // The amount's side takes what the price leaves; both sit on the row's bottom.
    Item {
        id: priceRow
        readonly property real spacing: 8
        width: parent.width
        implicitWidth: amountSide.implicitWidth + spacing + priceSide.implicitWidth
        implicitHeight: Math.max(amountSide.implicitHeight, priceSide.implicitHeight)
        height: implicitHeight

        Accessible.role: Accessible.StaticText
        Accessible.name: card.view.priceRowAccessibility

        Item {
            id: amountSide
            y: priceRow.height - height
            width: Math.max(0, priceRow.width - priceRow.spacing - priceSide.width)
            height: implicitHeight
            implicitWidth: amountCaption.implicitWidth
            implicitHeight: amount.y + amount.height

            PlainText {
                id: amountCaption
                Accessible.ignored: true
                text: card.view.caption
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(13)
            }

            PlainText {
                id: amount
                Accessible.ignored: true
                objectName: "nowPositionAmount"
                y: amountCaption.height + 2
                width: parent.width
                text: card.view.amountText
                color: Theme.tone(card.view.amountTone)
                font.pointSize: Theme.fixedPt(36)
                font.weight: Font.Black
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: font.pointSize * 0.6
                elide: Text.ElideRight
            }
        }

        Item {
            id: priceSide
            x: priceRow.width - width
            y: priceRow.height - height
            // Whole pixels, as a layout sizes its items.
            width: Math.ceil(implicitWidth)
            height: implicitHeight
            implicitWidth: Math.max(priceCaption.implicitWidth, price.implicitWidth)
            implicitHeight: price.y + price.height

            PlainText {
                id: priceCaption
                Accessible.ignored: true
                anchors.right: parent.right
                text: card.texts.price
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(13)
            }

            PlainText {
                id: price
                Accessible.ignored: true
                anchors.right: parent.right
                y: priceCaption.height + 2
                text: card.view.priceText
                color: Theme.textPrimary
                font.pointSize: Theme.fixedPt(24)
                font.bold: true
                maximumLineCount: 1
            }
        }
    }

    PlainText {
        objectName: "nowPositionSource"
        width: parent.width
        topPadding: 6
        text: card.view.sourceText
        color: Theme.tone(card.view.sourceTone)
        font.pointSize: Theme.scaledPt(11.5)
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: card.view.sourceAccessibility
    }

    Item {
        TutorialAnchor.id: "now.trailBar"
        width: parent.width
        height: bar.implicitHeight + 16

        StopTargetBar {
            id: bar
            y: 8
            width: parent.width
            input: card.view.bar
        }
    }

    Item {
        visible: card.view.slWarn
        width: parent.width
        height: visible ? warn.implicitHeight + 8 : 0

        Banner {
            id: warn
            width: parent.width
            icon: "exclamationmark.triangle.fill"
            title: card.texts.noStopTitle
            sub: card.texts.noStopSub
            tone: Tone.Neg
        }
    }

    EqualHeightRow {
        id: figures
        // On the narrowest phones the figures take a smaller size rather than being cut; where
        // even that would cut one (large text), the tiles go one under the other.
        readonly property real valueSize: width < 300 ? 15 : 18
        objectName: "nowPositionFigures"
        width: parent.width
        // The row takes the card's width whatever its tiles' natural widths: reporting those up
        // would tie the card's width to the tiles' value size, which follows that width.
        implicitWidth: 0
        spacing: 8
        stacks: true

        StatTile {
            label: "R:R"
            value: card.view.rrText
            valueSize: figures.valueSize
        }

        StatTile {
            label: card.texts.riskToStop
            value: card.view.riskText
            sub: card.view.riskSub
            valueSize: figures.valueSize
        }

        StatTile {
            label: card.texts.inTrade
            value: card.view.durationText
            valueSize: figures.valueSize
        }
    }

    PlainText {
        width: parent.width
        topPadding: 10
        text: card.view.methodText
        color: Theme.textSecondary
        font.pointSize: Theme.scaledPt(12.5)
        wrapMode: Text.Wrap
    }

    PlainText {
        TutorialAnchor.id: "now.trailLine"
        visible: card.view.stateLine !== undefined
        width: parent.width
        topPadding: 2
        text: visible ? card.view.stateLine : ""
        color: Theme.muted
        font.pointSize: Theme.scaledPt(12.5)
        wrapMode: Text.Wrap
    }
}
