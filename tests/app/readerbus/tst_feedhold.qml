import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "focuschecks.js" as Focus

// A Journal feed row the keys hold, as the desktop's bridge is told of it. Newer lines arriving
// above it push the feed's head out of sight: a count over the window's top says how many wait
// above, and the window's words (its name and description, as a reader reads them and as the
// bridge is told when they change) count what it shows; when the row lets go the window is
// described as before. A held row pushed past what the feed keeps hands its focus to the row
// that stood next to it, and a feed emptied under it to the stop before the feed: a named
// control with its ring, told to the bridge, never nothing.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "FeedHold"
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
            Rig.setDay(JSON.stringify(day(0)))
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            tryVerify(() => {
                Rig.advance(0.5)
                Rig.answerAll()
                return !App.splash.shown
            }, Rig.waitMs)
            DashboardStore.tab = MainTab.Journal
            tryVerify(() => findChild(root, "tabLayer" + MainTab.Journal).opacity === 1,
                      Rig.waitMs)
        }

        function cleanupTestCase() {
            root.destroy()
        }

        // 60 journal lines and `arrived` newer ones above them, of which the feed keeps the
        // newest `kept` (all by default), as the dashboard sends a feed it keeps to a length.
        function day(arrived, kept) {
            const two = n => (n < 10 ? "0" : "") + n
            const feed = []
            for (let i = 60 + arrived; i >= 1; --i)
                feed.push({ idx: i, tk: "05-01 " + two(9 + Math.floor(i / 60)) + ":"
                                        + two(i % 60) + ":00",
                            et: "05-01 00:00:00", kind: "decision", cat: "entries",
                            msg: "decision " + i + " with a text long enough to take two lines "
                                 + "on a phone held upright" })
            const shown = feed.slice(0, kept === undefined ? feed.length : kept)
            return { tradingDay: "2024-05-01", feed: shown,
                     feedCounts: { all: shown.length, entries: shown.length } }
        }

        function list() {
            return findChild(root, "feedList")
        }

        function feedWindow() {
            return findChild(root, "feedWindow")
        }

        // The feed answered anew with `arrived` new lines, the newest `kept` of them all.
        function feedWith(arrived, kept) {
            const rows = day(arrived, kept).feed.length
            Rig.setDay(JSON.stringify(day(arrived, kept)))
            Rig.refreshAll()
            tryVerify(() => Rig.pendingCount("/api/data") > 0, Rig.waitMs)
            Rig.answerAll()
            tryVerify(() => feedWindow().journal.feedCount === rows, Rig.waitMs)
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

        // The feed's second row, held by the keys with the feed at its head.
        function holdSecondRow() {
            tryVerify(() => list() !== null && list().count > 1 && !feedWindow().jumping,
                      Rig.waitMs)
            list().positionViewAtBeginning()
            list().itemAtIndex(0).forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            tryVerify(() => focused() === list().itemAtIndex(1) && focused().visualFocus,
                      Rig.waitMs)
            return focused().row.id
        }

        // The feed as it was, with nothing held.
        function cleanup() {
            feedWith(0)
            tryVerify(() => list() !== null && list().count === 60, Rig.waitMs)
            list().positionViewAtBeginning()
            mouseClick(findChild(root, "journalCaption"))
            tryVerify(() => !feedWindow().held, Rig.waitMs)
        }

        // Bursts of lines arrive above the held second row, the issue's 13 among them: each
        // time the count over the window's top names the rows wholly above what the window
        // shows, and the window's name counts what it shows and those above, as a reader reads
        // it and as the bridge was told. Letting the row go gives the window its first five rows'
        // words again.
        function test_newerRowsAboveAHeldRow() {
            const id = holdSecondRow()
            const band = findChild(root, "feedNewerHint")
            const count = findChild(root, "feedNewerText")
            verify(!band.visible, "a count of newer rows over the feed's head")
            let arrived = 0
            let counted = 0
            for (const burst of [1, 12, 7]) {
                arrived += burst
                A11y.clearEvents()
                feedWith(arrived)
                tryVerify(() => !feedWindow().jumping && !list().moving && focused()
                                && focused().row && focused().row.id === id
                                && focused().visualFocus, Rig.waitMs,
                          "after " + arrived + " new lines the held row lost the focus")
                const total = 60 + arrived
                // Rows that begin above the band over the top, the window away from its head.
                const rowsAbove = () => {
                    if (list().contentY <= list().originY + 0.5)
                        return 0
                    const clearTop = list().contentY + band.bandHeight
                    let above = 0
                    while (above < list().count) {
                        const row = list().itemAtIndex(above)
                        if (row && row.y >= clearTop - 0.5)
                            break
                        ++above
                    }
                    return above
                }
                if (rowsAbove() === 0) {
                    // The held row is still in sight below the new lines: nothing waits above.
                    tryVerify(() => !band.visible, Rig.waitMs)
                    compare(A11y.readout(feedWindow()).name,
                            "Лента журнала, видно 5 последних из " + total)
                    continue
                }
                const forms = n => n % 10 === 1 && n % 100 !== 11 ? ["новая", "запись"]
                                 : [2, 3, 4].includes(n % 10) && ![12, 13, 14].includes(n % 100)
                                   ? ["новые", "записи"] : ["новых", "записей"]
                tryVerify(() => band.visible
                                && count.text === "ещё " + rowsAbove() + " " + forms(rowsAbove())[0],
                          Rig.waitMs, "over the top: «" + count.text + "», " + rowsAbove()
                          + " rows above")
                ++counted
                const above = rowsAbove()
                // The band hides only what it counts: the rows it counts are not drawn, the
                // first below it shows whole.
                const beneath = list().itemAtIndex(above - 1)
                verify(!beneath || beneath.counted, "a counted row drawn beneath the band")
                verify(list().itemAtIndex(above).mapToItem(feedWindow(), 0, 0).y
                       >= band.bandHeight - 0.5, "the first row below the band sliced by it")
                const words = above + " " + forms(above)[0]
                const heard = A11y.readout(feedWindow())
                verify(new RegExp("^Лента журнала, видно [1-6] из " + total + ", выше " + words
                                  + "$").test(heard.name), heard.name)
                const told = "Выше " + words + " " + forms(above)[1]
                             + ". Прокрутите ленту вверх."
                verify(heard.description.startsWith(told), heard.description)
                compare(A11y.readout(count).name, told)
                tryVerify(() => A11y.events().some(e => e.type === "NameChanged"
                                                   && e.object === "feedWindow"
                                                   && e.name === heard.name),
                          Rig.waitMs, "the bridge was not told the window's new name")
            }

            verify(counted > 0, "newer rows never lay above the held row")

            // A press elsewhere lets the row go where it stands: the window's words and the
            // count over its top stay with what it shows, and come back to its first five rows
            // once the wheel has taken it to the head.
            const standing = A11y.readout(feedWindow()).name
            mouseClick(findChild(root, "journalCaption"))
            tryVerify(() => !feedWindow().held, Rig.waitMs)
            verify(band.visible, "the count over the top went with the hold")
            compare(A11y.readout(feedWindow()).name, standing)
            A11y.clearEvents()
            for (let turns = 0; list().contentY > list().originY + 0.5; ++turns) {
                verify(turns < 60, "the wheel never took the feed to its head")
                const before = list().contentY
                mouseWheel(list(), list().width / 2, list().height / 2, 0, 120)
                tryVerify(() => list().contentY < before && !list().moving, Rig.waitMs)
            }
            const spoken = "Лента журнала, видно 5 последних из " + (60 + arrived)
            tryVerify(() => !band.visible && A11y.readout(feedWindow()).name === spoken,
                      Rig.waitMs, A11y.readout(feedWindow()).name)
            compare(A11y.readout(feedWindow()).description,
                    "Ещё " + (55 + arrived) + " записей ниже. Прокрутите ленту.")
            tryVerify(() => A11y.events().some(e => e.type === "NameChanged"
                                               && e.object === "feedWindow"
                                               && e.name === spoken), Rig.waitMs)
        }

        // The day's data as the dashboard answers it anew: no feed count waited for.
        function answerDay(json) {
            Rig.setDay(json)
            Rig.refreshAll()
            tryVerify(() => Rig.pendingCount("/api/data") > 0, Rig.waitMs)
            Rig.answerAll()
        }

        // The window taken away from its head by the wheel, nothing held.
        function wheelDown() {
            for (let turns = 0; turns < 3; ++turns) {
                const before = list().contentY
                mouseWheel(list(), list().width / 2, list().height / 2, 0, -120)
                tryVerify(() => list().contentY > before && !list().moving, Rig.waitMs)
            }
            tryVerify(() => findChild(root, "feedNewerHint").visible, Rig.waitMs)
        }

        function test_backAtTheHead_data() {
            return [
                { tag: "the data gone and back", gap: "noData" },
                { tag: "the page emptied and filled again", gap: "emptied" },
                { tag: "a new day", gap: "newDay" },
                { tag: "the app back from the background", gap: "background" },
                { tag: "a hold let go at the head", gap: "letGoAtHead" },
                { tag: "the wheel, the feed in sight", gap: "none", stays: true },
                { tag: "a hold let go", gap: "letGo", stays: true },
            ]
        }

        // The window stands away from its head with no row held, and something comes between:
        // new lines then arrive. Where the user could not watch the feed meanwhile, or its day
        // changed, the window is at its head, a reader hears it so («видно 5 последних»), and
        // the lines that follow do not pile up above it. A row let go at the head does not keep the
        // window from its head when a burst carries the row out of the view. Where the user
        // scrolled away and watched the feed all along, the window stays where they left it and
        // the band counts the newer rows above.
        function test_backAtTheHead(data) {
            tryVerify(() => list() !== null && list().count === 60 && !feedWindow().jumping,
                      Rig.waitMs)
            if (data.gap === "letGo") {
                holdSecondRow()
                feedWith(13)
                tryVerify(() => findChild(root, "feedNewerHint").visible, Rig.waitMs)
                mouseClick(findChild(root, "journalCaption"))
                tryVerify(() => !feedWindow().held, Rig.waitMs)
            } else if (data.gap === "letGoAtHead") {
                holdSecondRow()
                mouseClick(findChild(root, "journalCaption"))
                tryVerify(() => !feedWindow().held, Rig.waitMs)
            } else {
                wheelDown()
            }
            let total = 62
            if (data.gap === "noData") {
                // The answer carries no feed: the one held is kept, out of sight.
                answerDay(JSON.stringify({ tradingDay: "2024-05-01", empty: true,
                                           emptyReason: "Бот запущен, данных за день ещё нет" }))
                tryVerify(() => findChild(root, "journalNoBotData").visible, Rig.waitMs)
                feedWith(2)
            } else if (data.gap === "emptied") {
                answerDay(JSON.stringify({ tradingDay: "2024-05-01", feed: [],
                                           feedCounts: { all: 0, entries: 0 } }))
                tryVerify(() => !feedWindow().visible, Rig.waitMs)
                feedWith(2)
            } else if (data.gap === "newDay") {
                const lines = day(0).feed.slice(0, 20).map((line, i) => Object.assign({}, line,
                                                                          { idx: 1020 - i }))
                answerDay(JSON.stringify({ tradingDay: "2024-05-02", feed: lines,
                                           feedCounts: { all: 20, entries: 20 } }))
                tryVerify(() => list().count === 20, Rig.waitMs)
                total = 20
            } else if (data.gap === "background") {
                App.setScenePhase(App.Background)
                feedWith(2)
                App.setScenePhase(App.Active)
            } else if (data.gap === "letGoAtHead") {
                feedWith(40)
                total = 100
            } else if (data.gap === "letGo") {
                feedWith(15)
                total = 75
            } else {
                feedWith(2)
            }
            const settled = () => !feedWindow().jumping && !list().moving
            const atHead = () => settled() && Math.abs(list().contentY - list().originY) < 0.5
            const spoken = n => "Лента журнала, видно 5 последних из " + n
            const band = findChild(root, "feedNewerHint")
            // Where the window stands, as the reader hears it.
            const standing = n => data.stays
                               ? settled() && list().contentY - list().originY > 12
                                 && band.visible && new RegExp("^Лента журнала, видно [1-6] из "
                                    + n + ", выше ").test(A11y.readout(feedWindow()).name)
                               : atHead() && !band.visible
                                 && A11y.readout(feedWindow()).name === spoken(n)
            tryVerify(() => standing(total), Rig.waitMs,
                      "the window stands at " + (list().contentY - list().originY) + ": «"
                      + A11y.readout(feedWindow()).name + "»")
            if (!data.stays)
                compare(list().itemAtIndex(0).mapToItem(feedWindow(), 0, 0).y, 0)

            // Newer lines follow; the bridge is told the window's words as they change.
            A11y.clearEvents()
            if (data.gap === "newDay") {
                const lines = day(0).feed.slice(0, 27).map((line, i) => Object.assign({}, line,
                                                                          { idx: 1027 - i }))
                answerDay(JSON.stringify({ tradingDay: "2024-05-02", feed: lines,
                                           feedCounts: { all: 27, entries: 27 } }))
                total = 27
            } else {
                total += 7
                feedWith(total - 60)
            }
            tryVerify(() => standing(total), Rig.waitMs,
                      "the window stands at " + (list().contentY - list().originY) + ": «"
                      + A11y.readout(feedWindow()).name + "»")
            const words = A11y.readout(feedWindow()).name
            tryVerify(() => A11y.events().some(e => e.type === "NameChanged"
                                               && e.object === "feedWindow"
                                               && e.name === words), Rig.waitMs,
                      "the bridge was not told the window's words")
        }

        // The wheel takes the window down the feed and back up: at rest, away from the head,
        // the first row under the band over its top begins at the band's edge, with no blank
        // where a counted row is not drawn above it.
        function test_noBlankUnderTheBand() {
            tryVerify(() => list() !== null && list().count === 60 && !feedWindow().jumping,
                      Rig.waitMs)
            const band = findChild(root, "feedNewerHint")
            const gap = () => {
                const row = list().itemAtIndex(feedWindow().firstShown)
                return row ? row.y - list().contentY - band.bandHeight : NaN
            }
            for (const turn of [-120, -120, -120, -120, -120, 120, 120]) {
                const before = list().contentY
                mouseWheel(list(), list().width / 2, list().height / 2, 0, turn)
                tryVerify(() => (turn < 0 ? list().contentY > before : list().contentY < before)
                                && !list().moving && band.visible && Math.abs(gap()) < 0.5,
                          Rig.waitMs, "a blank of " + gap() + " under the band")
                const beneath = list().itemAtIndex(feedWindow().firstShown - 1)
                verify(!beneath || beneath.counted, "a row cut by the band")
            }
        }

        // The app goes to the background and back with a row the keys hold away from the
        // head: the row keeps the focus with its ring, in sight, and is told to no one again.
        function test_heldRowThroughTheBackground() {
            const id = holdSecondRow()
            feedWith(13)
            tryVerify(() => findChild(root, "feedNewerHint").visible, Rig.waitMs)
            A11y.clearEvents()
            App.setScenePhase(App.Background)
            App.setScenePhase(App.Active)
            const shown = () => {
                const row = focused()
                if (!row || !row.row || row.row.id !== id || !row.visualFocus)
                    return false
                const y = row.mapToItem(feedWindow(), 0, 0).y
                return !feedWindow().jumping && !list().moving && y >= 0
                       && y + row.height <= feedWindow().height
            }
            tryVerify(shown, Rig.waitMs, "the held row left the focus or the window")
            verify(!A11y.events().some(e => e.type === "Focus"), "the held row was told again")
        }

        // Forty lines arrive at once above the held second row, pushing it far past the rows
        // the view keeps built: held by the keys, it keeps the focus and comes back into sight
        // with its ring.
        function test_heldRowPushedOutOfTheView() {
            const held = holdSecondRow()
            A11y.clearEvents()
            feedWith(40)
            tryVerify(() => !feedWindow().jumping && !list().moving && focused() && focused().row
                            && focused().row.id === held && focused().visualFocus, Rig.waitMs,
                      "the focus is on " + (focused() ? focused().objectName : "nothing"))
            // Whether the view let go of the row's item meanwhile depends on how far it was
            // carried before it was revealed; either way the row keeps its element's focus.
            const element = A11y.element(focused())
            verify(element.shown && element.focused && element.name.length > 0,
                   element.role + " \"" + element.name + "\"")
            const at = focused().mapToItem(list(), 0, 0)
            verify(at.y >= list().coveredTop - 0.5
                   && at.y + focused().height <= list().height - list().coveredBottom + 0.5,
                   "the held row out of sight at " + at.y)
        }

        // The held second row (line 59) is pushed past what the feed keeps by 59 new lines: the
        // focus lands on line 60, the row that stood above it and is now the last, with its
        // ring, and the next Shift+Tab goes on from there. A feed whose lines are all new (the
        // bot started again) hands it to its head, and a feed emptied under a held row to the
        // control before it.
        function test_heldRowThrownAway() {
            holdSecondRow()
            A11y.clearEvents()
            feedWith(59, 60)
            tryVerify(() => focused() && focused().row && focused().row.id === "i60", Rig.waitMs,
                      "the focus is on " + (focused() ? focused().objectName : "nothing"))
            Focus.landsOn(testCase, root.Window.window, focused(), true)
            compare(focused(), list().itemAtIndex(59))
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            tryVerify(() => focused() && focused().row && focused().row.id === "i61", Rig.waitMs)

            // The bot started again: every line is new, and the focus goes to the new head.
            A11y.clearEvents()
            const restarted = day(0).feed.slice(0, 5).map((line, i) => Object.assign({}, line,
                                                                     { idx: 1005 - i }))
            Rig.setDay(JSON.stringify({ tradingDay: "2024-05-01", feed: restarted,
                                        feedCounts: { all: 5, entries: 5 } }))
            Rig.refreshAll()
            tryVerify(() => Rig.pendingCount("/api/data") > 0, Rig.waitMs)
            Rig.answerAll()
            tryVerify(() => focused() && focused().row && focused().row.id === "i1005", Rig.waitMs,
                      "the focus is on " + (focused() ? focused().objectName : "nothing"))
            Focus.landsOn(testCase, root.Window.window, focused(), true)

            A11y.clearEvents()
            Rig.setDay(JSON.stringify({ tradingDay: "2024-05-01", feed: [],
                                        feedCounts: { all: 0, entries: 0 } }))
            Rig.refreshAll()
            tryVerify(() => Rig.pendingCount("/api/data") > 0, Rig.waitMs)
            Rig.answerAll()
            tryVerify(() => !feedWindow().visible, Rig.waitMs)
            tryVerify(() => focused() && focused().visible && !within(feedWindow(), focused())
                            && focused().width > 0, Rig.waitMs,
                      "the focus is on " + (focused() ? focused().objectName : "nothing"))
            Focus.landsOn(testCase, root.Window.window, focused(), true)
        }
    }
}
