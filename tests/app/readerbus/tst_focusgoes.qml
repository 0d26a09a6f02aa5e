import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "focuschecks.js" as Focus

// The focused item goes or hides for a reason no list sees: the window gives the focus to a
// named place on the same page with its ring, told to the desktop's bridge once. A page whose
// day data goes (a bot started into a day without its data yet) hands it to a stop that stays
// on the page, else to the page's tab; a feed row the wheel scrolled away and the view then
// threw away hands it to the row that shows nearest to where it stood. A feed row the keys hold
// keeps the focus as lines arrive above it, and the bridge is told nothing: the focus did not
// move.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "FocusGoes"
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

        function initTestCase() {
            A11y.activate()
            verify(A11y.recordEvents(), "an update handler was installed before the recorder")
            tryVerify(() => A11y.eventsHandedOn(), Rig.waitMs, "Qt hands no accessibility events on")
            Rig.setup(true, false)
            Rig.setDay(JSON.stringify(day()))
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            tryVerify(() => {
                Rig.advance(0.5)
                Rig.answerAll()
                return !App.splash.shown
            }, Rig.waitMs)
        }

        function cleanupTestCase() {
            root.destroy()
        }

        // A day with a trade, a signal and 60 journal lines, and `arrived` newer ones above them.
        function day(arrived) {
            const two = n => (n < 10 ? "0" : "") + n
            const feed = []
            for (let i = 60 + (arrived || 0); i >= 1; --i)
                feed.push({ idx: i, tk: "05-01 " + two(9 + Math.floor(i / 60)) + ":"
                                        + two(i % 60) + ":00", et: "05-01 00:00:00",
                            kind: "decision", cat: "entries",
                            msg: "decision " + i + " with a text long enough to take two lines "
                                 + "on a phone held upright" })
            return { tradingDay: "2024-05-01", feed: feed,
                     feedCounts: { all: feed.length, entries: feed.length },
                     trades: [{ idx: 1, dir: "LONG", qty: 1, entry: 2300, exit: 2310, net: 100,
                                feesUsd: 0, via: "TP", closeUtc: "2024-05-01 09:00:00",
                                closeTk: "05-01 13:00:00" }],
                     signals: [{ idx: 7, ms: 1714554000000, dir: "LONG", outcome: "rejected",
                                 levelPx: 2300, reason: "skip: cooldown 120 s after exit" }] }
        }

        function answerDay(json) {
            Rig.setDay(json)
            Rig.refreshAll()
            tryVerify(() => Rig.pendingCount("/api/data") > 0, Rig.waitMs)
            Rig.answerAll()
        }

        function focused() {
            return root.Window.activeFocusItem
        }

        function within(outer, item) {
            for (let p = item; p; p = p.parent) {
                if (p === outer)
                    return true
            }
            return false
        }

        function openTab(tab) {
            DashboardStore.tab = tab
            tryVerify(() => findChild(root, "tabLayer" + tab).opacity === 1, Rig.waitMs)
        }

        // The stops of the window's Tab chain inside `layer`, in order.
        function stopsIn(layer) {
            const out = []
            const first = root.Window.contentItem.nextItemInFocusChain(true)
            let item = first
            for (let step = 0; item && step < 2000; ++step) {
                if (within(layer, item) && item.visible && item.enabled)
                    out.push(item)
                item = item.nextItemInFocusChain(true)
                if (item === first)
                    break
            }
            return out
        }

        // Every Focus event the bridge was handed.
        function focusEvents() {
            return A11y.events().filter(e => e.type === "Focus")
        }

        function cleanup() {
            answerDay(JSON.stringify(day()))
            openTab(MainTab.Now)
        }

        function test_pageDataGoes_data() {
            return [
                { tag: "Now", tab: MainTab.Now },
                { tag: "Trades", tab: MainTab.Trades },
                { tag: "Journal", tab: MainTab.Journal },
                { tag: "Signals", tab: MainTab.Signals },
            ]
        }

        // The keys on the page's last stop as its day data goes: the page shows «Нет данных
        // бота», and the focus lands on a named stop of the same page or on its tab, with its
        // ring, told once.
        function test_pageDataGoes(data) {
            openTab(data.tab)
            const layer = findChild(root, "tabLayer" + data.tab)
            const tab = findChild(root, "tabButton" + data.tab)
            tryVerify(() => stopsIn(layer).length > 0, Rig.waitMs)
            const stops = stopsIn(layer)
            const last = stops[stops.length - 1]
            last.forceActiveFocus(Qt.TabFocusReason)
            // A key made the last input.
            keyClick(Qt.Key_Shift)
            tryVerify(() => focused() === last && last.visualFocus, Rig.waitMs)
            A11y.clearEvents()
            answerDay(JSON.stringify({ tradingDay: "2024-05-01", empty: true,
                                       emptyReason: "Бот запущен, данных за день ещё нет" }))
            tryVerify(() => !last.visible || !within(layer, focused()) || focused() !== last,
                      Rig.waitMs, "the stop never went")
            tryVerify(() => focused() && focused() !== last
                            && (within(layer, focused()) || focused() === tab), Rig.waitMs,
                      "the focus is on " + (focused() ? focused().objectName : "nothing"))
            Focus.landsOn(testCase, root.Window.window, focused(), true)
            const told = focusEvents()
            compare(told.length, 1, "Focus events: " + told.map(e => e.object + " \"" + e.name
                                                               + "\"").join(", "))
        }

        function test_rowHeldAsLinesArrive_data() {
            return [
                { tag: "1 line", lines: 1 },
                { tag: "13 lines", lines: 13 },
                { tag: "40 lines", lines: 40 },
            ]
        }

        // Lines arrive above the feed's second row, which the keys hold: however far they carry
        // it, and whether or not the view makes its item anew meanwhile, the focus stays with the
        // row, its ring on, and no Focus event goes. The next move, a tap on the Now tab, is told
        // once, on the page's first stop.
        function test_rowHeldAsLinesArrive(data) {
            openTab(MainTab.Journal)
            const list = findChild(root, "feedList")
            tryVerify(() => list.count === 60 && list.itemAtIndex(1) !== null
                            && !findChild(root, "feedWindow").jumping, Rig.waitMs)
            list.positionViewAtBeginning()
            list.itemAtIndex(0).forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            tryVerify(() => focused() === list.itemAtIndex(1) && focused().visualFocus, Rig.waitMs)
            const held = focused().row.id
            A11y.clearEvents()
            answerDay(JSON.stringify(day(data.lines)))
            tryVerify(() => list.count === 60 + data.lines && !list.moving && focused()
                            && focused().row && focused().row.id === held
                            && focused().visualFocus, Rig.waitMs,
                      "the focus is on " + (focused() ? focused().objectName : "nothing"))
            compare(focusEvents().length, 0, "Focus events: "
                    + focusEvents().map(e => e.object + " \"" + e.name + "\"").join(", "))

            mouseClick(findChild(root, "tabButton" + MainTab.Now))
            const first = findChild(root, "instrumentSegmentGC")
            Focus.landsOn(testCase, root.Window.window, first)
            const told = focusEvents()
            compare(told.length, 1, "Focus events: " + told.map(e => e.object + " \"" + e.name
                                                               + "\"").join(", "))
            // The feed back at its head for the tests after this one.
            list.positionViewAtBeginning()
        }

        // A feed row the keys hold, scrolled away by the wheel till the view throws its item
        // away: the focus goes to the row shown nearest to where it stood, named, with its ring,
        // told once.
        function test_rowThrownAwayAfterTheWheel() {
            openTab(MainTab.Journal)
            const list = findChild(root, "feedList")
            tryVerify(() => list.count === 60 && list.itemAtIndex(1) !== null, Rig.waitMs)
            list.positionViewAtBeginning()
            list.itemAtIndex(1).forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Shift)
            tryVerify(() => focused() === list.itemAtIndex(1) && focused().visualFocus,
                      Rig.waitMs, "the focus is on " + (focused() ? focused().objectName : "nothing"))
            const held = focused()
            A11y.clearEvents()
            for (let turns = 0; list.itemAtIndex(1) !== null; ++turns) {
                verify(turns < 200, "the view never threw the row away")
                const before = list.contentY
                mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
                tryVerify(() => list.contentY > before || list.atYEnd, Rig.waitMs)
                tryVerify(() => !list.moving, Rig.waitMs)
            }
            tryVerify(() => focused() && focused() !== held && within(list, focused())
                            && focused().row !== undefined, Rig.waitMs,
                      "the focus is on " + (focused() ? focused().objectName : "nothing"))
            const at = focused().mapToItem(list, 0, 0)
            verify(at.y + focused().height > 0 && at.y < list.height,
                   "the row it went to is out of the feed's sight")
            Focus.landsOn(testCase, root.Window.window, focused(), true)
            const told = focusEvents()
            compare(told.length, 1, "Focus events: " + told.map(e => e.object + " \"" + e.name
                                                               + "\"").join(", "))
        }
    }
}
