import QtQuick
import Quillowmarsten

// The Now tab's chart card: header with the freshness and the expand button, then the off-scale
// chips, the plot, the pane's note and the controls; the placeholder alone while there are no
// bars. It opens the full-screen chart over the whole tab container.
Item {
    id: card
    objectName: "chartBlockCard"
    // The tab's tick (−1 while hidden): a hidden card does no work until it is shown again.
    property int tick: -1
    // What the full-screen chart covers: the whole tab container, bottom bar included, and
    // nothing above it (the splash, the lock cover). Without one, the window's content.
    property Item presentationHost: null
    readonly property ChartBlockCardModel model: cardModel

    implicitHeight: column.implicitHeight + 26

    ChartBlockCardModel {
        id: cardModel
        store: DashboardStore
        active: card.tick >= 0
    }

    Component.onCompleted: cardModel.appear()

    // The tour's open-chart button: the guarded open does nothing without bars.
    TutorialChartOpener {
        onOpenRequested: cardModel.openFromTutorial()
    }

    ChartVisibilityProbe {
        anchors.fill: parent
        owner: cardModel.owner
        store: DashboardStore
    }

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: Theme.card
    }

    Column {
        id: column
        y: 13
        width: card.width

        // Header.
        Item {
            width: parent.width
            implicitHeight: header.implicitHeight + 9

            // Placed by hand, not by a layout: a layout places its items while the frame lays
            // out, and each new minute of the freshness then asked for a second frame. The
            // instrument line takes what the others leave, keeping at least 6 on top of the
            // spacing before the freshness.
            Item {
                id: header
                readonly property real spacing: 8
                x: 14
                width: parent.width - 28
                height: implicitHeight
                implicitHeight: Math.max(titleText.implicitHeight, instrumentText.implicitHeight,
                                         freshness.implicitHeight, expandButton.implicitHeight)

                PlainText {
                    id: titleText
                    y: (header.height - height) / 2
                    text: cardModel.title
                    color: Theme.textSecondary
                    font.pointSize: Theme.scaledPt(13)
                    font.bold: true
                    font.letterSpacing: 0.5
                    maximumLineCount: 1
                }
                PlainText {
                    id: instrumentText
                    objectName: "chartInstrumentLine"
                    // Whole pixels, as a layout sizes its items.
                    x: Math.ceil(titleText.implicitWidth) + header.spacing
                    y: (header.height - height) / 2
                    width: Math.max(0, (freshness.visible ? freshness.x : expandButton.x)
                                    - header.spacing - 14 - x)
                    text: cardModel.instrumentLine
                    color: Theme.muted
                    font.pointSize: Theme.scaledPt(13)
                    font.weight: Font.DemiBold
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                ChartFreshness {
                    id: freshness
                    x: expandButton.x - header.spacing - width
                    y: (header.height - height) / 2
                    width: Math.ceil(implicitWidth)
                    height: implicitHeight
                    view: cardModel.freshness
                }
                KitButton {
                    id: expandButton
                    objectName: "now.chartExpand"
                    TutorialAnchor.id: "now.chartExpand"
                    x: header.width - width
                    y: (header.height - height) / 2
                    implicitWidth: 30
                    implicitHeight: 30
                    width: implicitWidth
                    height: implicitHeight
                    radius: 9
                    color: Theme.raised
                    enabled: cardModel.hasBars
                    opacity: enabled ? 1 : 0.4

                    Accessible.name: cardModel.expandLabel
                    onClicked: cardModel.openExpanded()

                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "arrow.up.left.and.arrow.down.right"
                        color: Theme.textSecondary
                        size: Theme.font(13)
                        width: size
                        height: size
                        bold: true
                    }
                }
            }
        }

        // No bars: the placeholder alone.
        ChartPlaceholder {
            objectName: "chartPlaceholder"
            visible: !cardModel.hasBars
            width: parent.width
            height: visible ? implicitHeight : 0
            view: cardModel.placeholder
        }

        // The strip's row and the note's line are kept while empty: the card's height does not
        // change with the window, and the controls stay under the finger.
        Item {
            TutorialAnchor.id: "now.offscale"
            visible: cardModel.hasBars
            width: parent.width
            height: visible ? 24 + 8 : 0

            OffScaleStrip {
                id: strip
                x: 14
                width: parent.width - 28
                view: cardModel.strip
                onTapped: kind => cardModel.forceLevel(kind)
            }
        }

        Item {
            objectName: "now.chartPlot"
            TutorialAnchor.id: "now.chartPlot"
            visible: cardModel.hasBars
            width: parent.width
            height: visible ? cardModel.plotHeight : 0

            ChartPlot {
                anchors.fill: parent
                source: cardModel.source
                expanded: false
            }
            Hairline {
                width: parent.width
                color: Theme.divider
            }
            Hairline {
                y: parent.height - height
                width: parent.width
                color: Theme.divider
            }
        }

        ChartNotes {
            visible: cardModel.hasBars
            keepsHeight: true
            width: parent.width
            text: cardModel.note
        }

        Item {
            visible: cardModel.hasBars
            width: parent.width
            height: visible ? controls.implicitHeight + 8 : 0

            ChartControls {
                id: controls
                TutorialAnchor.id: "now.chartControls"
                y: 8
                width: parent.width
                session: cardModel
                showTradesToggle: false
                stacked: true
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: "transparent"
        border.color: Theme.cardStroke
        border.width: 0.5
    }

    // The full-screen chart over the tabs and the bar: a modal layer, Escape closes it as it
    // closes a sheet.
    ModalLayer {
        parent: expandedLoader.active ? (card.presentationHost ?? card.Window.contentItem) : card
        anchors.fill: parent
        z: 1000
        visible: expandedLoader.active
        Accessible.name: expandedLoader.item ? expandedLoader.item.model.instrument : ""
        onEscaped: if (expandedLoader.item)
                       expandedLoader.item.close()

        Loader {
            id: expandedLoader
            active: cardModel.expanded
            anchors.fill: parent
            sourceComponent: ChartExpandedView {}
        }
        // Handled here: the expanded view is built by the Loader, outside this file's scope.
        Connections {
            target: expandedLoader.item as ChartExpandedView
            function onDismissed() {
                cardModel.expanded = false;
            }
        }
    }
}
