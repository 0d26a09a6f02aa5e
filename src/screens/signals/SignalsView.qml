pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillowmarsten

// The Signals tab: title and count caption, the outcome segments, the account-check refusals
// and the day's signals in a card that fills the rest and scrolls by itself. Pulling the page
// down anywhere refreshes: the list hands a pull at its top to the page. A row opens the signal
// sheet, which can hand over to the trade sheet.
TabPage {
    id: screen
    objectName: "signalsView"
    tab: MainTab.Signals
    scrollerName: "signalsScroller"
    viewModel: vm
    // The list card ends 12 above the page's bottom.
    bottomPadding: 12
    readonly property alias signalSheet: sheetLoader.item
    readonly property bool showsDay: vm.content === SignalsViewModel.List
                                     || vm.content === SignalsViewModel.EmptyList

    SignalsViewModel {
        id: vm
        store: DashboardStore
        active: screen.active
    }

    LargeTitle {
        width: parent.width
        title: vm.title
        sub: vm.caption
    }

    EmptyCard {
        objectName: "signalsNoBotData"
        visible: vm.content === SignalsViewModel.NoBotData
        width: parent.width
        icon: "doc.text.magnifyingglass"
        title: vm.noDataTitle
        sub: vm.noDataReason
    }

    Segmented {
        objectName: "signalsSegments"
        TutorialAnchor.id: "signals.segments"
        visible: screen.showsDay
        width: parent.width
        items: vm.segments
        selection: vm.seg
        onPicked: index => vm.select(index)
    }

    SectionTitle {
        visible: screen.showsDay && vm.refusals.length > 0
        width: parent.width
        text: vm.refusalsTitle
        trailingColor: Theme.muted
    }

    Group2 {
        objectName: "signalsRefusals"
        TutorialAnchor.id: "signals.refusals"
        visible: screen.showsDay && vm.refusals.length > 0
        width: parent.width

        Repeater {
            model: vm.refusals
            delegate: KVRow {
                required property var modelData
                width: parent.width
                row: modelData
            }
        }
    }

    EmptyCard {
        objectName: "signalsEmpty"
        TutorialAnchor.id: "signals.empty"
        visible: vm.content === SignalsViewModel.EmptyList
        width: parent.width
        icon: "bolt.slash"
        title: vm.emptyTitle
        sub: vm.emptyText
    }

    OfflineOrLoading {
        visible: vm.content === SignalsViewModel.Placeholder
        active: screen.active
        width: parent.width
        height: visible ? Math.max(320, screen.scroller.height - y - screen.bottomPadding) : 0
    }

    Rectangle {
        id: listCard
        objectName: "signalsList"
        TutorialAnchor.id: "signals.list"
        visible: vm.content === SignalsViewModel.List
        width: parent.width
        // The rest of the page, or more than a few rows' height when the title, the segments
        // and the refusals leave less: then the page scrolls to it.
        height: Math.max(240, screen.scroller.height - y - screen.bottomPadding)
        radius: 20
        color: Theme.card
        border.color: Theme.cardStroke
        border.width: 0.5
        clip: true

        KitList {
            id: list
            objectName: "signalsListView"
            anchors.fill: parent
            topMargin: 2
            bottomMargin: 10
            model: vm.rows
            // At its top a downward drag goes on to the page, whose pull refreshes.
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}

            delegate: KitButton {
                id: entry
                required property int index
                required property var row
                required property bool divider
                objectName: "signalRow" + index
                Accessible.name: row ? row.accessibleName : ""
                onClicked: vm.openSignal(entry.index)
                width: list.width
                height: rowView.implicitHeight + (divider ? 0.5 : 0)

                SignalRowView {
                    id: rowView
                    x: 14
                    width: entry.width - 28
                    row: entry.row
                }

                Hairline {
                    objectName: "signalDivider"
                    visible: entry.divider
                    x: 14 + 66
                    y: rowView.implicitHeight
                    width: entry.width - 28 - 66
                    color: Theme.divider
                }
            }
        }
    }

    sheets: SheetLoader {
        id: sheetLoader
        shown: vm.sheetShown
        sourceComponent: SheetScaffold {
            objectName: "signalSheet"
            title: vm.sheet.title
            onDismissed: vm.sheetDismissed()

            SignalSheetContent {
                width: parent.width
                model: vm
            }
        }
    }
}
