import QtQuick
import QtQuick.Layouts
import Quillowmarsten

// The day's result after fees, the open position apart from it, the trade count and the day's
// win rate, profit factor, expectancy and fees.
Card {
    id: card
    objectName: "tradesSummaryCard"
    property var view

    padding: 16

    RowLayout {
        width: parent.width
        spacing: 8

        Column {
            Layout.fillWidth: true
            Layout.preferredWidth: 0
            Layout.alignment: Qt.AlignTop
            spacing: 2

            PlainText {
                width: parent.width
                text: card.view.headline
                // Read with the total below it.
                Accessible.ignored: true
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(13)
                wrapMode: Text.Wrap
            }

            PlainText {
                objectName: "tradesDayTotal"
                width: parent.width
                text: card.view.netText
                color: Theme.pnl(card.view.netValue)
                font.pointSize: Theme.fixedPt(40)
                font.weight: Font.Black
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: font.pointSize * 0.6
                Accessible.role: Accessible.StaticText
                Accessible.name: Kit.spokenFigure(card.view.headline, card.view.netText)
            }

            // The open line unwrapped at its smallest size, as drawn: whether it fits on one
            // line. Fonts step in whole pixels, so the line at 0.8 is wider than 0.8 of its full
            // width.
            RunsText {
                id: openProbe
                visible: false
                runs: card.view.openLine
                font.pointSize: Theme.scaledPt(13.5) * 0.8
            }

            // One line shrinking down to 0.8; only a line still too long then wraps, at that
            // size, so the open result is never cut.
            RunsText {
                readonly property bool oneLine: openProbe.implicitWidth <= width
                objectName: "tradesOpenLine"
                visible: card.view.hasOpenLine
                width: parent.width
                runs: card.view.openLine
                font.pointSize: Theme.scaledPt(13.5) * (oneLine ? 1 : 0.8)
                maximumLineCount: oneLine ? 1 : 4
                fontSizeMode: oneLine ? Text.HorizontalFit : Text.FixedSize
                minimumPointSize: Theme.scaledPt(13.5) * 0.8
                wrapMode: oneLine ? Text.NoWrap : Text.Wrap
                Accessible.name: card.view.openSpoken
            }
        }

        Column {
            Layout.alignment: Qt.AlignTop
            Layout.minimumWidth: implicitWidth
            spacing: 2

            PlainText {
                anchors.right: parent.right
                text: card.view.countLabel
                // Read with the count below it.
                Accessible.ignored: true
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(13)
            }

            PlainText {
                anchors.right: parent.right
                text: card.view.countText
                Accessible.role: Accessible.StaticText
                Accessible.name: Kit.spokenFigure(card.view.countLabel, card.view.countText)
                color: Theme.textPrimary
                font.pointSize: Theme.fixedPt(24)
                font.bold: true
            }
        }
    }

    Item {
        width: 1
        height: 12
    }

    EqualHeightRow {
        width: parent.width
        spacing: 8

        Rectangle {
            id: winRate
            implicitWidth: winColumn.implicitWidth + 22
            implicitHeight: winColumn.implicitHeight + 20
            radius: 14
            color: Theme.raised
            // One element, like the tiles beside it: the rate with its caption and counts.
            Accessible.role: Accessible.StaticText
            Accessible.name: Kit.spokenFigure(card.view.winRateLabel, card.view.winRateText,
                                              card.view.winsText + " / " + card.view.lossesText)

            Column {
                id: winColumn
                x: 11
                y: 10
                width: winRate.width - 22
                spacing: 3

                PlainText {
                    width: parent.width
                    text: card.view.winRateLabel
                    color: Theme.textSecondary
                    font.pointSize: Theme.scaledPt(12.5)
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                }

                // The rate and, on its baseline, the win and loss counts; on a narrow tile the
                // rate shrinks to leave the counts their room.
                Item {
                    width: parent.width
                    implicitWidth: Math.ceil(rateMetrics.advanceWidth) + 6 + counts.implicitWidth
                    implicitHeight: rateText.implicitHeight

                    TextMetrics {
                        id: rateMetrics
                        font: rateText.font
                        text: rateText.text
                    }

                    PlainText {
                        id: rateText
                        objectName: "tradesWinRate"
                        width: Math.min(Math.ceil(rateMetrics.advanceWidth),
                                        Math.max(0, parent.width - 6 - counts.implicitWidth))
                        text: card.view.winRateText
                        color: Theme.textPrimary
                        font.pointSize: Theme.scaledPt(18)
                        font.bold: true
                        maximumLineCount: 1
                        fontSizeMode: Text.HorizontalFit
                        minimumPointSize: font.pointSize * 0.7
                        elide: Text.ElideRight
                    }

                    Row {
                        id: counts
                        x: rateText.width + 6
                        y: rateText.baselineOffset - winsText.baselineOffset

                        PlainText {
                            id: winsText
                            text: card.view.winsText
                            color: Theme.positive
                            font.pointSize: Theme.scaledPt(12.5)
                            font.weight: Font.DemiBold
                        }
                        PlainText {
                            text: " / "
                            color: Theme.muted
                            font.pointSize: Theme.scaledPt(12.5)
                            font.weight: Font.DemiBold
                        }
                        PlainText {
                            text: card.view.lossesText
                            color: Theme.negative
                            font.pointSize: Theme.scaledPt(12.5)
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }

        StatTile {
            label: card.view.profitFactorLabel
            value: card.view.profitFactorText
            valueSize: 18
        }
    }

    Item {
        width: 1
        height: 8
    }

    EqualHeightRow {
        width: parent.width
        spacing: 8

        StatTile {
            label: card.view.expectancyLabel
            value: card.view.expectancyText
            valueColor: Theme.pnl(card.view.expectancyValue)
            valueSize: 18
        }

        StatTile {
            label: card.view.feesLabel
            value: card.view.feesText
            valueSize: 18
        }
    }
}
