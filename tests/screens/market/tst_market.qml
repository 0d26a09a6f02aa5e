import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "../pullchecks.js" as Pull

// The Market tab in the whole application: its cards from the sessions and info answers, the
// calendar's gold-only filter kept over a trip to another tab (while hidden the tab does no
// work and catches up when shown again), and pulling the page down refreshes wherever the
// finger starts.
Item {
    id: scene
    width: 390
    height: 844

    // A moment of the rig's day, 2024-05-01 (the rig's clock stands at 10:00 UTC), in epoch ms.
    function at(time) {
        return Date.parse("2024-05-01T" + time + "Z")
    }

    function span(a, b) {
        return { a: at(a), b: at(b) }
    }

    readonly property string markets: JSON.stringify({
        nowMs: at("10:00:00"),
        botSession: "Лондон",
        rows: [
            { key: "globex", name: "CME Globex", color: "#8E8E93", open: true,
              nextMs: at("21:00:00"), nextAction: "закроется",
              segments: [ span("00:00:00", "21:00:00") ] },
            { key: "london", name: "Лондон (бот)", color: "#AF52DE", open: true,
              nextMs: at("12:00:00"), nextAction: "закроется",
              segments: [ span("07:00:00", "12:00:00") ] }
        ]
    })

    readonly property string info: JSON.stringify({
        calendar: { statusText: "календарь обновлён", items: [
            { ms: at("14:00:00"), eventName: "ISM Manufacturing PMI", imp: 2, gold: true },
            { ms: at("14:30:00"), eventName: "Crude Oil Inventories", imp: 1, gold: false },
            { ms: at("18:00:00"), eventName: "FOMC Statement", imp: 3, gold: true }
        ] },
        news: { items: [
            { ms: at("09:05:00"), src: "ФРС", title: "Federal Reserve Board announcement",
              link: "https://www.federalreserve.gov/newsevents/pressreleases.htm" }
        ] }
    })

    TestCase {
        id: testCase
        name: "Market"
        when: windowShown
        width: 390
        height: 844

        Component {
            id: rootComponent
            RootView {
                width: 390
                height: 844
            }
        }

        property var root
        property var screen

        function initTestCase() {
            Rig.setup()
            Rig.setMarkets(scene.markets)
            Rig.setInfo(scene.info)
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            // The splash runs out once the first answers are in and its time is up.
            tryVerify(() => {
                if (App.splash.shown) {
                    Rig.answerAll()
                    Rig.advance(0.5)
                }
                return !App.splash.shown
            }, Rig.waitMs)
            Rig.answerAll()
            mouseClick(findChild(root, "tabButton" + MainTab.Market))
            compare(DashboardStore.tab, MainTab.Market)
            screen = findChild(root, "marketView")
            verify(screen !== null)
            compare(screen.tab, MainTab.Market)
        }

        function test_1_cardsFromTheAnswers() {
            tryVerify(() => findChild(screen, "marketSessions").visible, Rig.waitMs)
            tryVerify(() => findChild(screen, "marketCalendar").visible, Rig.waitMs)
            verify(findChild(screen, "marketNews").visible)
            verify(!findChild(screen, "marketSessionsError").visible)
            // The filter starts on gold: the oil inventories stay out.
            verify(screen.viewModel.goldOnly)
            compare(screen.viewModel.calendarRows.rowCount(), 2)
        }

        function test_2_filterSurvivesTabSwitch() {
            mouseClick(findChild(screen, "calendarFilter"))
            verify(!screen.viewModel.goldOnly)
            compare(screen.viewModel.calendarRows.rowCount(), 3)

            mouseClick(findChild(root, "tabButton" + MainTab.Now))
            compare(DashboardStore.tab, MainTab.Now)
            verify(!screen.active)
            verify(!screen.viewModel.active)
            // An answer while hidden is only remembered...
            Rig.setInfo(JSON.stringify({ calendar: { items: [] } }))
            Rig.refreshAll()
            Rig.answerAll()
            wait(0) // a turn of the event loop: a hidden tab's refresh would run in it
            compare(screen.viewModel.calendarRows.rowCount(), 3)

            // ...and shown once the tab is back, with the filter as it was left.
            mouseClick(findChild(root, "tabButton" + MainTab.Market))
            compare(findChild(root, "marketView"), screen)
            verify(screen.viewModel.active)
            verify(!screen.viewModel.goldOnly)
            tryVerify(() => screen.viewModel.calendarRows.rowCount() === 0, Rig.waitMs)
            Rig.setInfo(scene.info)
        }

        // The title, a card, and the bottom of the page below its last card.
        function test_3_pullRefreshesFromAnywhere_data() {
            return [ { tag: "title", item: "" }, { tag: "card", item: "marketSessions" },
                     { tag: "below the cards", item: "bottom" } ]
        }

        function test_3_pullRefreshesFromAnywhere(data) {
            screen.scroller.contentY = -screen.scroller.topMargin
            let at = Qt.point(screen.width / 2, 24)
            if (data.item === "bottom")
                at = Qt.point(screen.width / 2, screen.height - 40)
            else if (data.item)
                at = findChild(screen, data.item).mapToItem(screen, 40, 20)
            Pull.refreshes(testCase, Rig, screen, at.x, at.y)
        }
    }
}
