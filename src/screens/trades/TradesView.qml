pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quillowmarsten

// The Trades tab: the day's closed trades with their summary, the per-instrument results in
// the combined view, the P&L curve, the filters and the list. The view model keeps the
// segment, the direction and the scrub while the tab is hidden.
TabPage {
    id: screen
    objectName: "tradesView"
    tab: MainTab.Trades
    scrollerName: "tradesScroller"
    viewModel: vm

    TradesViewModel {
        id: vm
        objectName: "tradesViewModel"
        store: DashboardStore
        active: screen.active
    }

    LargeTitle {
        width: parent.width
        title: vm.title
        sub: vm.subtitle
    }

    OfflineOrLoading {
        visible: vm.content === TradesViewModel.Placeholder
        active: screen.active
        width: parent.width
        height: visible ? Math.max(320, screen.scroller.height - y - 24) : 0
    }

    EmptyCard {
        objectName: vm.content === TradesViewModel.NoTrades ? "tradesEmpty"
                                                             : "tradesNoBotData"
        TutorialAnchor.id: "trades.empty"
        visible: vm.content === TradesViewModel.NoBotData
                 || vm.content === TradesViewModel.NoTrades
        width: parent.width
        icon: vm.empty.icon
        title: vm.empty.title
        sub: vm.empty.text
    }

    TradesSummaryCard {
        visible: vm.content === TradesViewModel.Trades
        width: parent.width
        view: vm.summary
    }

    InstrumentBreakdownCard {
        visible: vm.content === TradesViewModel.Trades && vm.showBreakdown
        width: parent.width
    }

    TradesCurveCard {
        TutorialAnchor.id: "trades.curve"
        visible: vm.content === TradesViewModel.Trades
        width: parent.width
        model: vm
    }

    TradesFilters {
        visible: vm.content === TradesViewModel.Trades
        width: parent.width
        model: vm
    }
}
