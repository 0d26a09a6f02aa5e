pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillowmarsten

// The outcome segments and the direction menu over the day's trades, the long and short counts,
// the best and worst trade, the section title and the filtered list, newest first, in a card
// that scrolls by itself beyond seven rows.
Column {
    id: group
    property TradesViewModel model
    readonly property var view: model.filters

    spacing: 12

    Item {
        TutorialAnchor.id: "trades.filters"
        width: parent.width
        height: segments.height + 6

        Segmented {
            id: segments
            objectName: "tradesSegments"
            y: 6
            width: parent.width
            items: group.view.segments
            selection: group.model.seg
            onPicked: index => group.model.seg = index
        }
    }

    // The two chips side by side, the second below the first when the row is too narrow.
    Flow {
        width: parent.width
        spacing: 8

        KitButton {
            id: dirChip
            objectName: "tradesDirection"
            TutorialAnchor.id: "trades.dir"
            width: dirRow.implicitWidth + 20
            height: 30
            radius: 15
            color: Theme.raised

            Accessible.name: dirLabel.text
            onClicked: menu.open()

            Row {
                id: dirRow
                anchors.centerIn: parent
                spacing: 6

                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "line.3.horizontal.decrease"
                    color: Theme.textPrimary
                    size: Theme.font(12)
                    bold: true
                }

                PlainText {
                    id: dirLabel
                    anchors.verticalCenter: parent.verticalCenter
                    text: group.view.directionLabel
                    color: Theme.textPrimary
                    font.pointSize: Theme.scaledPt(13)
                    font.weight: Font.DemiBold
                }
            }

            KitMenu {
                id: menu
                objectName: "tradesDirectionMenu"
                choices: group.view.directionItems
                currentIndex: group.model.dirFilter
                choiceName: "tradesDirectionItem"
                title: group.view.directionTitle
                onChosen: index => group.model.dirFilter = index
            }
        }

        Rectangle {
            width: sides.implicitWidth + 20
            height: 30
            radius: 15
            color: Theme.raised

            PlainText {
                id: sides
                objectName: "tradesSides"
                anchors.centerIn: parent
                text: group.view.sidesText
                color: Theme.textSecondary
                font.pointSize: Theme.scaledPt(13)
                font.weight: Font.DemiBold
            }
        }
    }

    EqualHeightRow {
        TutorialAnchor.id: "trades.best"
        width: parent.width
        spacing: 8

        TradeTile {
            objectName: "tradesBest"
            view: group.view.best
            onOpen: tradeId => group.model.openTrade(tradeId)
        }

        TradeTile {
            objectName: "tradesWorst"
            view: group.view.worst
            onOpen: tradeId => group.model.openTrade(tradeId)
        }
    }

    SectionTitle {
        objectName: "tradesListTitle"
        width: parent.width
        text: group.view.listTitle
        trailing: group.view.listTrailing
        trailingColor: Theme.pnl(group.view.listValue)
    }

    EmptyCard {
        visible: group.view.listEmpty
        width: parent.width
        icon: group.view.emptyIcon
        title: group.view.emptyTitle
    }

    Rectangle {
        id: listCard
        objectName: "tradesListCard"
        TutorialAnchor.id: "trades.list"
        visible: !group.view.listEmpty
        width: parent.width
        // Room for up to seven rows as tall as the text size makes them.
        height: group.model.listHeight(list.count, listCard.rowHeight)
        radius: 20
        color: Theme.card
        // Every row's height: it depends on the text size only (the fonts of TradeRow's title
        // and detail lines), and a third line for the result when a row's number and times
        // would not fit beside it.
        readonly property real rowHeight: group.model.rowHeight(titleLine.height,
                                                                detailLine.height)
                                          + (narrow ? Math.ceil(resultLine.height) + 3 : 0)
        // The rows' content, 14 in from the card's sides: a row's focus ring, drawn inside the
        // list that clips it, covers none of it.
        readonly property real rowWidth: list.width - 28
        // The most any row shown so far needs for two lines: rows all keep one height.
        property real widestNeed: 0
        readonly property bool narrow: widestNeed > rowWidth
        // On narrow rows, whether some title leaves its chip no room: then every chip starts
        // the result's line, so the rows stay alike.
        property real widestChipNeed: 0
        readonly property bool chipBelow: narrow && widestChipNeed > rowWidth

        FontMetrics {
            id: resultLine
            font.pointSize: Theme.scaledPt(16)
            font.bold: true
        }

        FontMetrics {
            id: titleLine
            font.pointSize: Theme.scaledPt(15)
            font.bold: true
        }

        FontMetrics {
            id: detailLine
            font.pointSize: Theme.scaledPt(12)
        }

        KitList {
            id: list
            objectName: "tradesList"
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: group.model.rows
            ScrollIndicator.vertical: ScrollIndicator {
                parent: list.parent
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
            }

            delegate: KitButton {
                id: entry
                required property int index
                required property var row
                objectName: "tradeRow" + index
                width: list.width
                height: rowView.height + (divider.visible ? 0.5 : 0)

                Accessible.name: row.accessibleName
                onClicked: group.model.openTrade(entry.row.tradeId)

                TradeRow {
                    id: rowView
                    x: 14
                    width: listCard.rowWidth
                    height: listCard.rowHeight
                    view: entry.row
                    narrow: listCard.narrow
                    chipBelow: listCard.chipBelow
                    onWideNeedChanged: listCard.widestNeed = Math.max(listCard.widestNeed,
                                                                      wideNeed)
                    onChipBesideNeedChanged: listCard.widestChipNeed =
                                             Math.max(listCard.widestChipNeed, chipBesideNeed)
                    Component.onCompleted: {
                        listCard.widestNeed = Math.max(listCard.widestNeed, wideNeed)
                        listCard.widestChipNeed = Math.max(listCard.widestChipNeed,
                                                           chipBesideNeed)
                    }
                }

                Hairline {
                    id: divider
                    visible: entry.index < list.count - 1
                    x: 80
                    anchors.bottom: parent.bottom
                    width: parent.width - x - 14
                    color: Theme.divider
                }
            }
        }

        // The hairline inside the rounded outline.
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: "transparent"
            border.color: Theme.cardStroke
            border.width: 0.5
        }
    }
}
