pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillowmarsten

// The Journal tab: the bot's feed (category segments, the history switch, the feed window and
// its caption) and the bot's runs by day, each opening the run sheet. Pulling the page down
// refreshes the dashboard and then the journal days.
TabPage {
    id: screen
    objectName: "journalView"
    tab: MainTab.Journal
    scrollerName: "journalScroller"
    viewModel: vm
    refreshesJournal: true
    interactive: !feedWindow.holdsGesture
    readonly property alias runSheet: sheetLoader.item
    readonly property bool showsJournal: vm.content === JournalViewModel.Journal

    JournalViewModel {
        id: vm
        objectName: "journalViewModel"
        store: DashboardStore
        active: screen.active
        // The feed window fits the page with the margin a revealed row keeps on either side, so
        // its top and the count over it show with any row of it.
        windowRoom: screen.scroller.height - 32
    }

    LargeTitle {
        width: parent.width
        title: vm.title
        sub: vm.subtitle
    }

    OfflineOrLoading {
        visible: vm.content === JournalViewModel.Placeholder
        active: screen.active
        width: parent.width
        height: visible ? Math.max(320, screen.scroller.height - y - 24) : 0
    }

    EmptyCard {
        objectName: "journalNoBotData"
        visible: vm.content === JournalViewModel.NoBotData
        width: parent.width
        icon: "doc.text.magnifyingglass"
        title: vm.noDataTitle
        sub: vm.noDataReason
    }

    Segmented {
        objectName: "journalSegments"
        TutorialAnchor.id: "journal.feed"
        visible: screen.showsJournal
        width: parent.width
        items: vm.segments
        selection: vm.seg
        onPicked: index => vm.select(index)
    }

    KitFormRow {
        objectName: "journalHistRow"
        TutorialAnchor.id: "journal.hist"
        visible: screen.showsJournal
        width: parent.width
        label: vm.historyLabel
        labelColor: Theme.textSecondary
        pointSize: Theme.scaledPt(14)
        minHeight: 0
        verticalPadding: 0
        sidePadding: 4

        KitSwitch {
            id: histSwitch
            objectName: "journalHistSwitch"
            value: vm.showHist
            onTurned: vm.showHist = !vm.showHist
        }
    }

    FeedWindowView {
        id: feedWindow
        visible: screen.showsJournal && vm.feedCount > 0
        width: parent.width
        height: visible ? implicitHeight : 0
        journal: vm
    }

    PlainText {
        objectName: "journalCaption"
        visible: screen.showsJournal && vm.feedCount > 0
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: vm.caption
        color: Theme.muted
        font.pointSize: Theme.scaledPt(12)
        wrapMode: Text.Wrap
    }

    EmptyCard {
        objectName: "journalFeedEmpty"
        visible: screen.showsJournal && vm.feedCount === 0
        width: parent.width
        icon: "doc.text"
        title: vm.feedEmptyTitle
    }

    // 14 more above the runs section than between the other parts.
    Item {
        visible: screen.showsJournal
        width: parent.width
        height: runsTitle.implicitHeight + 14

        SectionTitle {
            id: runsTitle
            objectName: "journalRunsTitle"
            TutorialAnchor.id: "journal.csv"
            y: 14
            width: parent.width
            text: vm.runsTitle
            trailing: vm.runsTotal
            trailingColor: Theme.muted
        }
    }

    EmptyCard {
        objectName: "journalRunsEmpty"
        visible: screen.showsJournal && vm.dayCount === 0
        width: parent.width
        icon: "tray"
        title: vm.runsEmptyTitle
        sub: vm.runsEmptyText
    }

    Repeater {
        model: screen.showsJournal ? vm.days : null
        delegate: RunDayGroup {
            required property var row
            width: screen.columnWidth
            day: row
            runRows: vm.runsOf(row.key)
            onOpened: name => vm.openRun(name)
        }
    }

    KitButton {
        id: daysToggle
        objectName: "journalDaysToggle"
        visible: screen.showsJournal && vm.daysToggle !== undefined
        width: parent.width
        height: 44
        radius: 14
        color: Theme.card

        Accessible.name: toggleLabel.text

        PlainText {
            id: toggleLabel
            anchors.centerIn: parent
            text: vm.daysToggle === undefined ? "" : vm.daysToggle
            color: Theme.highlight
            font.pointSize: Theme.scaledPt(15)
            font.weight: Font.DemiBold
        }

        onClicked: vm.toggleDays()
    }

    PlainText {
        objectName: "journalHiddenRuns"
        visible: screen.showsJournal && vm.hiddenRuns !== undefined
        x: 4
        width: parent.width - 8
        text: vm.hiddenRuns === undefined ? "" : vm.hiddenRuns
        color: Theme.muted
        font.pointSize: Theme.scaledPt(12)
        wrapMode: Text.Wrap
    }

    sheets: SheetLoader {
        id: sheetLoader
        shown: vm.sheetShown
        sourceComponent: SheetScaffold {
            objectName: "runSheet"
            title: vm.sheetTitle
            onDismissed: vm.sheetDismissed()

            RunSheetContent {
                width: parent.width
                view: vm.sheet
                onLoad: vm.loadSummary()
            }
        }
    }
}
