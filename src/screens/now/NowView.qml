import QtQuick
import QtQuick.Controls
import Quillowmarsten

// The Now tab: header, then the placeholder, the empty card or the connection banner above the
// card column (dimmed while offline or on saved data), and the footer. Pull to refresh; the
// alarms and system-state sheets open from the cards.
Item {
    id: view
    objectName: "nowView"
    // Whether the tab is shown: a hidden tab does no work until it is shown again.
    property bool active: true
    // The tab container's tick for the chart card; −1 while another tab is shown.
    property int tick: -1
    // What the chart card's full-screen form covers (the tab container).
    property Item overlayHost: null
    readonly property alias model: now
    readonly property alias alarmsSheet: alarmsSheet.item
    readonly property alias systemSheet: systemSheet.item

    NowViewModel {
        id: now
        store: DashboardStore
        settings: SettingsStore
        active: view.active
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Flickable {
        id: scroller
        objectName: "nowScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 24
        boundsBehavior: Flickable.DragOverBounds
        ScrollIndicator.vertical: ScrollIndicator {
        }

        TutorialScroller {
            tab: 0
            flickable: scroller
        }

        Column {
            id: column
            x: 16
            width: scroller.width - 32
            spacing: 12

            Item {
                width: parent.width
                // 6 above and 2 below the header itself.
                height: header.implicitHeight + 8

                NowHeader {
                    id: header
                    y: 6
                    width: parent.width
                    brandTitle: now.screen.brandTitle
                    instrumentLine: now.screen.instrumentLine
                }
            }

            OfflineOrLoading {
                objectName: "nowPlaceholder"
                visible: now.screen.content === NowViewModel.Placeholder
                active: view.active
                width: parent.width
            }

            EmptyCard {
                objectName: "nowEmptyCard"
                visible: now.screen.content === NowViewModel.Empty
                width: parent.width
                icon: "doc.text.magnifyingglass"
                title: now.screen.emptyTitle
                sub: now.screen.emptyText
            }

            OfflineBanner {
                visible: now.screen.content === NowViewModel.Cards && now.screen.connectionBanner === NowViewModel.OfflineConnection
                maxWidth: parent.width
                title: now.screen.offlineTitle
                text: now.screen.offlineText
            }

            Banner {
                objectName: "nowSavedBanner"
                visible: now.screen.content === NowViewModel.Cards && now.screen.connectionBanner === NowViewModel.SavedData
                width: parent.width
                icon: "clock.arrow.circlepath"
                title: now.screen.savedTitle
                sub: now.screen.savedSub
                tone: Tone.Warn
            }

            Column {
                id: cards
                objectName: "nowCards"
                visible: now.screen.content === NowViewModel.Cards
                width: parent.width
                spacing: 12
                opacity: now.screen.cardsOpacity

                Repeater {
                    model: now.screen.policyBanners.length
                    delegate: Banner {
                        required property int index
                        readonly property var modelData: now.screen.policyBanners[index]
                        objectName: "nowPolicyBanner"
                        width: cards.width
                        icon: modelData.icon
                        title: modelData.title
                        sub: modelData.sub
                        tone: modelData.tone
                        chevron: true
                        Accessible.role: Accessible.Button
                        Accessible.onPressAction: now.showAlarms = true

                        TapHandler {
                            onTapped: now.showAlarms = true
                        }
                    }
                }

                StatusCard {
                    TutorialAnchor.id: "now.status"
                    visible: !now.inPosition
                    width: parent.width
                    view: now.status
                    onTapped: now.showSystem = true
                }

                InTradeStatusCard {
                    TutorialAnchor.id: "now.status"
                    visible: now.inPosition
                    width: parent.width
                    view: now.inTrade
                    onTapped: now.showSystem = true
                }

                WaitCard {
                    objectName: "nowWait"
                    TutorialAnchor.id: "now.wait"
                    visible: !now.inPosition
                    width: parent.width
                    view: now.wait
                    onOpenTrade: id => now.openTradeSheet(id)
                }

                PositionCard {
                    objectName: "nowPosition"
                    TutorialAnchor.id: "now.position"
                    visible: now.inPosition && !now.screen.combined
                    width: parent.width
                    view: now.position
                }

                AllPositionsBlock {
                    objectName: "nowPositions"
                    TutorialAnchor.id: "now.position"
                    visible: now.inPosition && now.screen.combined
                    width: parent.width
                    view: now.combined
                    onOpen: inst => now.openInstrument(inst)
                }

                // The chart card of a single instrument; the combined view has none.
                Loader {
                    id: chartSlot
                    objectName: "chartSlot"
                    active: !now.screen.combined
                    visible: active
                    // Only the width is given: the slot takes the card's own height.
                    width: parent.width
                    sourceComponent: ChartBlockCard {
                        tick: view.tick
                        presentationHost: view.overlayHost
                    }
                }

                InstrumentPickCard {
                    visible: now.screen.combined
                    width: parent.width
                }

                InstrumentBreakdownCard {
                    visible: now.screen.combined && rows.length > 0
                    width: parent.width
                }

                AllTimeBlock {
                    width: parent.width
                    view: now.allTime
                    curve: now.curve
                }

                AlarmsCard {
                    TutorialAnchor.id: "now.alarms"
                    width: parent.width
                    view: now.alarms
                    onTapped: now.showAlarms = true
                }

                RiskCard {
                    TutorialAnchor.id: "now.risk"
                    width: parent.width
                    view: now.risk
                }

                NextSessionsCard {
                    TutorialAnchor.id: "now.next"
                    visible: now.nextRows.length > 0
                    width: parent.width
                    rows: now.nextRows
                    onTapped: now.openMarketTab()
                }

                Text {
                    objectName: "nowFooter"
                    width: parent.width
                    topPadding: 4
                    text: now.screen.footer
                    color: Theme.muted
                    font.pointSize: Theme.scaledPt(12)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    PullToRefresh {
        flickable: scroller
    }

    SheetLoader {
        id: alarmsSheet
        shown: now.showAlarms
        sourceComponent: AlarmsSheet {
            onDismissed: now.showAlarms = false
        }
    }

    SheetLoader {
        id: systemSheet
        shown: now.showSystem
        sourceComponent: SystemSheet {
            onDismissed: now.showSystem = false
        }
    }
}
