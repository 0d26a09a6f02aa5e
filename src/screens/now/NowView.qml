pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillowmarsten

// The Now tab: header, then the placeholder, the empty card or the connection banner above the
// card column (dimmed while offline or on saved data), and the footer. Pull to refresh; the
// alarms and system-state sheets open from the cards.
TabPage {
    id: screen
    objectName: "nowView"
    tab: MainTab.Now
    scrollerName: "nowScroll"
    viewModel: vm
    // The tab container's tick for the chart card; −1 while another tab is shown.
    property int tick: -1
    // What the chart card's full-screen form covers (the tab container).
    property Item overlayHost: null
    readonly property alias alarmsSheet: alarmsSheet.item
    readonly property alias systemSheet: systemSheet.item

    NowViewModel {
        id: vm
        store: DashboardStore
        settings: SettingsStore
        active: screen.active
    }

    Item {
        width: parent.width
        // 6 above and 2 below the header itself.
        height: header.implicitHeight + 8

        NowHeader {
            id: header
            y: 6
            width: parent.width
            brandTitle: vm.screen.brandTitle
            instrumentLine: vm.screen.instrumentLine
        }
    }

    OfflineOrLoading {
        objectName: "nowPlaceholder"
        visible: vm.screen.content === NowViewModel.Placeholder
        active: screen.active
        width: parent.width
    }

    EmptyCard {
        objectName: "nowEmptyCard"
        visible: vm.screen.content === NowViewModel.Empty
        width: parent.width
        icon: "doc.text.magnifyingglass"
        title: vm.screen.emptyTitle
        sub: vm.screen.emptyText
    }

    OfflineBanner {
        visible: vm.screen.content === NowViewModel.Cards && vm.screen.connectionBanner === NowViewModel.OfflineConnection
        maxWidth: parent.width
        title: vm.screen.offlineTitle
        text: vm.screen.offlineText
    }

    Banner {
        objectName: "nowSavedBanner"
        visible: vm.screen.content === NowViewModel.Cards && vm.screen.connectionBanner === NowViewModel.SavedData
        width: parent.width
        icon: "clock.arrow.circlepath"
        title: vm.screen.savedTitle
        sub: vm.screen.savedSub
        tone: Tone.Warn
    }

    Column {
        id: cards
        objectName: "nowCards"
        visible: vm.screen.content === NowViewModel.Cards
        width: parent.width
        spacing: 12
        opacity: vm.screen.cardsOpacity

        Repeater {
            model: vm.screen.policyBanners.length
            delegate: TapBanner {
                required property int index
                readonly property var modelData: vm.screen.policyBanners[index]
                buttonName: "nowPolicyBanner"
                width: cards.width
                icon: modelData.icon
                title: modelData.title
                sub: modelData.sub
                tone: modelData.tone
                onTapped: vm.showAlarms = true
            }
        }

        StatusCard {
            TutorialAnchor.id: "now.status"
            visible: !vm.inPosition
            width: parent.width
            view: vm.status
            onTapped: vm.showSystem = true
        }

        InTradeStatusCard {
            TutorialAnchor.id: "now.status"
            visible: vm.inPosition
            width: parent.width
            view: vm.inTrade
            onTapped: vm.showSystem = true
        }

        WaitCard {
            objectName: "nowWait"
            TutorialAnchor.id: "now.wait"
            visible: !vm.inPosition
            width: parent.width
            view: vm.wait
            texts: vm.texts
            onOpenTrade: id => vm.openTradeSheet(id)
        }

        PositionCard {
            objectName: "nowPosition"
            TutorialAnchor.id: "now.position"
            visible: vm.inPosition && !vm.screen.combined
            width: parent.width
            view: vm.position
            texts: vm.texts
        }

        AllPositionsBlock {
            objectName: "nowPositions"
            TutorialAnchor.id: "now.position"
            visible: vm.inPosition && vm.screen.combined
            width: parent.width
            view: vm.combined
            texts: vm.texts
            onOpen: inst => vm.openInstrument(inst)
        }

        // The chart card of a single instrument; the combined view has none. Built by a Repeater
        // of one, not a Loader: Qt 6.4's Loader refuses a component of this bound file.
        Repeater {
            objectName: "chartSlot"
            model: vm.screen.combined ? 0 : 1
            delegate: ChartBlockCard {
                width: cards.width
                tick: screen.tick
                presentationHost: screen.overlayHost
            }
        }

        InstrumentPickCard {
            visible: vm.screen.combined
            width: parent.width
        }

        InstrumentBreakdownCard {
            visible: vm.screen.combined && rows.length > 0
            width: parent.width
        }

        AllTimeBlock {
            width: parent.width
            view: vm.allTime
            curve: vm.curve
        }

        AlarmsCard {
            TutorialAnchor.id: "now.alarms"
            width: parent.width
            view: vm.alarms
            onTapped: vm.showAlarms = true
        }

        RiskCard {
            TutorialAnchor.id: "now.risk"
            width: parent.width
            view: vm.risk
        }

        NextSessionsCard {
            TutorialAnchor.id: "now.next"
            visible: vm.hasNext
            width: parent.width
            rows: vm.nextRows
            spoken: vm.nextSpoken
            texts: vm.texts
            onTapped: vm.openMarketTab()
        }

        PlainText {
            objectName: "nowFooter"
            width: parent.width
            topPadding: 4
            text: vm.screen.footer
            color: Theme.muted
            font.pointSize: Theme.scaledPt(12)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    sheets: [
        SheetLoader {
            id: alarmsSheet
            shown: vm.showAlarms
            sourceComponent: AlarmsSheet {
                onDismissed: vm.showAlarms = false
            }
        },
        SheetLoader {
            id: systemSheet
            shown: vm.showSystem
            sourceComponent: SystemSheet {
                title: vm.texts.system
                onDismissed: vm.showSystem = false
            }
        }
    ]
}
