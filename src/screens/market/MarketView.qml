pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quillowmarsten

// The Market tab: the title with the Globex state, the previous session's levels against the
// price, the sessions timeline, the calendar, the background of the day and the news. Pull to
// refresh. The view model keeps the calendar's filter while the tab is hidden.
TabPage {
    id: screen
    objectName: "marketView"
    tab: MainTab.Market
    scrollerName: "marketScroller"
    viewModel: vm

    MarketViewModel {
        id: vm
        objectName: "marketViewModel"
        store: DashboardStore
        active: screen.active
    }

    LargeTitle {
        width: parent.width
        title: vm.title
        sub: vm.subtitle
    }

    LevelsCard {
        objectName: "marketLevels"
        TutorialAnchor.id: "market.levels"
        visible: vm.levels.hasLadder
        width: parent.width
        view: vm.levels
        rows: vm.levelRows
    }

    EmptyCard {
        objectName: "marketLevelsEmpty"
        TutorialAnchor.id: "market.levels"
        visible: !vm.levels.hasLadder
        width: parent.width
        icon: vm.levels.emptyIcon
        title: vm.levels.emptyTitle
        sub: vm.levels.emptyText
    }

    SessionsCard {
        objectName: "marketSessions"
        TutorialAnchor.id: "market.sessions"
        visible: vm.sessions.content === MarketViewModel.SessionsTimeline
        width: parent.width
        view: vm.sessions
    }

    EmptyCard {
        objectName: "marketSessionsError"
        TutorialAnchor.id: "market.sessions"
        visible: vm.sessions.content === MarketViewModel.SessionsError
        width: parent.width
        icon: vm.sessions.errorIcon
        title: vm.sessions.errorTitle
        sub: vm.sessions.error
    }

    CalendarCard {
        objectName: "marketCalendar"
        TutorialAnchor.id: "market.calendar"
        visible: vm.calendar.shown
        width: parent.width
        view: vm.calendar
        rows: vm.calendarRows
        onToggled: vm.toggleGoldOnly()
    }

    BackgroundCard {
        objectName: "marketBackground"
        visible: vm.background.shown
        width: parent.width
        view: vm.background
    }

    NewsCard {
        objectName: "marketNews"
        TutorialAnchor.id: "market.news"
        visible: vm.news.shown
        width: parent.width
        view: vm.news
        rows: vm.newsRows
        onOpened: row => vm.openNews(row)
    }
}
