import QtQuick
import QtQuick.Controls
import Quillowmarsten

// The Journal tab: the bot's feed (category segments, the history switch, the feed window and
// its caption) and the bot's runs by day, each opening the run sheet. Pulling the page down
// refreshes the dashboard and then the journal days.
Rectangle {
    id: screen
    objectName: "journalView"
    // The tab container's tick: −1 while the tab is hidden, when the model does no work.
    property int tick: 0
    readonly property JournalViewModel model: vm
    readonly property alias scroller: scroller
    readonly property alias runSheet: sheetLoader.item
    readonly property bool showsJournal: vm.content === JournalViewModel.Journal

    color: Theme.background

    JournalViewModel {
        id: vm
        objectName: "journalViewModel"
        store: DashboardStore
        active: screen.tick >= 0
    }

    Flickable {
        id: scroller
        objectName: "journalScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 24
        boundsBehavior: Flickable.DragOverBounds
        interactive: !feedWindow.holdsGesture

        ScrollIndicator.vertical: ScrollIndicator {}

        TutorialScroller {
            tab: 4
            flickable: scroller
        }

        Column {
            id: column
            x: 16
            width: scroller.width - 32
            spacing: 12

            LargeTitle {
                width: parent.width
                title: vm.title
                sub: vm.subtitle
            }

            OfflineOrLoading {
                visible: vm.content === JournalViewModel.Placeholder
                active: screen.tick >= 0
                width: parent.width
                height: visible ? Math.max(320, scroller.height - y - 24) : 0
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

            Item {
                objectName: "journalHistRow"
                TutorialAnchor.id: "journal.hist"
                visible: screen.showsJournal
                width: parent.width
                height: Math.max(histLabel.implicitHeight, histSwitch.implicitHeight)

                Text {
                    id: histLabel
                    anchors {
                        left: parent.left
                        leftMargin: 4
                        right: histSwitch.left
                        rightMargin: 8
                        verticalCenter: parent.verticalCenter
                    }
                    text: vm.historyLabel
                    color: Theme.textSecondary
                    font.pointSize: Theme.scaledPt(14)
                    wrapMode: Text.Wrap
                    // The switch beside it is named by this text; a reader hears it once, there.
                    Accessible.ignored: true
                }

                Switch {
                    id: histSwitch
                    objectName: "journalHistSwitch"
                    anchors {
                        right: parent.right
                        rightMargin: 4
                        verticalCenter: parent.verticalCenter
                    }
                    checked: vm.showHist
                    onToggled: vm.showHist = checked
                    Accessible.name: vm.histSwitchLabel
                    indicator: Rectangle {
                        implicitWidth: 51
                        implicitHeight: 31
                        x: histSwitch.leftPadding
                        y: (histSwitch.height - height) / 2
                        radius: height / 2
                        color: histSwitch.checked ? Theme.positive : Theme.buttonFill

                        Rectangle {
                            x: histSwitch.checked ? parent.width - width - 2 : 2
                            y: 2
                            width: 27
                            height: 27
                            radius: 13.5
                            color: "white"
                        }
                    }
                }
            }

            FeedWindowView {
                id: feedWindow
                visible: screen.showsJournal && vm.feedCount > 0
                width: parent.width
                height: visible ? implicitHeight : 0
                journal: vm
            }

            Text {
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
                    width: column.width
                    day: row
                    onOpened: name => vm.openRun(name)
                }
            }

            Rectangle {
                id: daysToggle
                objectName: "journalDaysToggle"
                visible: screen.showsJournal && vm.daysToggle !== undefined
                width: parent.width
                height: 44
                radius: 14
                color: Theme.card

                Accessible.role: Accessible.Button
                Accessible.name: toggleLabel.text
                Accessible.onPressAction: vm.toggleDays()

                Text {
                    id: toggleLabel
                    anchors.centerIn: parent
                    text: vm.daysToggle === undefined ? "" : vm.daysToggle
                    color: Theme.highlight
                    font.pointSize: Theme.scaledPt(15)
                    font.weight: Font.DemiBold
                }

                TapHandler {
                    onTapped: vm.toggleDays()
                }
            }

            Text {
                objectName: "journalHiddenRuns"
                visible: screen.showsJournal && vm.hiddenRuns !== undefined
                x: 4
                width: parent.width - 8
                text: vm.hiddenRuns === undefined ? "" : vm.hiddenRuns
                color: Theme.muted
                font.pointSize: Theme.scaledPt(12)
                wrapMode: Text.Wrap
            }
        }
    }

    PullToRefresh {
        flickable: scroller
        journalDays: true
    }

    SheetLoader {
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
