import QtQuick
import QtQuick.Controls
import Quillowmarsten

// The Now tab: header, then the placeholder, the empty card or the connection banner above the
// card column (dimmed while offline or on saved data), and the footer. Pull to refresh; the
// alarms and system-state sheets open from the cards.
TabPage {
    id: view
    objectName: "nowView"
    tab: MainTab.Now
    scrollerName: "nowScroll"
    viewModel: now
    // The tab container's tick for the chart card; −1 while another tab is shown.
    property int tick: -1
    // What the chart card's full-screen form covers (the tab container).
    property Item overlayHost: null
    readonly property alias alarmsSheet: alarmsSheet.item
    readonly property alias systemSheet: systemSheet.item

    NowViewModel {
        id: now
        store: DashboardStore
        settings: SettingsStore
        active: view.active
    }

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
            delegate: KitButton {
                required property int index
                readonly property var modelData: now.screen.policyBanners[index]
                objectName: "nowPolicyBanner"
                width: cards.width
                implicitHeight: policyBanner.implicitHeight
                radius: policyBanner.radius
                Accessible.name: modelData.title
                Accessible.description: modelData.sub !== undefined && modelData.sub !== null
                                        ? modelData.sub : ""
                onClicked: now.showAlarms = true

                Banner {
                    id: policyBanner
                    anchors.fill: parent
                    icon: parent.modelData.icon
                    title: parent.modelData.title
                    sub: parent.modelData.sub
                    tone: parent.modelData.tone
                    chevron: true
                    Accessible.ignored: true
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
            texts: now.texts
            onOpenTrade: id => now.openTradeSheet(id)
        }

        PositionCard {
            objectName: "nowPosition"
            TutorialAnchor.id: "now.position"
            visible: now.inPosition && !now.screen.combined
            width: parent.width
            view: now.position
            texts: now.texts
        }

        AllPositionsBlock {
            objectName: "nowPositions"
            TutorialAnchor.id: "now.position"
            visible: now.inPosition && now.screen.combined
            width: parent.width
            view: now.combined
            texts: now.texts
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
            visible: now.hasNext
            width: parent.width
            rows: now.nextRows
            spoken: now.nextSpoken
            texts: now.texts
            onTapped: now.openMarketTab()
        }

        PlainText {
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

    sheets: [
        SheetLoader {
            id: alarmsSheet
            shown: now.showAlarms
            sourceComponent: AlarmsSheet {
                onDismissed: now.showAlarms = false
            }
        },
        SheetLoader {
            id: systemSheet
            shown: now.showSystem
            sourceComponent: SystemSheet {
                title: now.texts.system
                onDismissed: now.showSystem = false
            }
        }
    ]
}
