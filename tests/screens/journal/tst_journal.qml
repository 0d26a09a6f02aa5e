import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "../sheetchecks.js" as Sheets

// The Journal tab in the whole application: the feed window scrolls inside the page without
// taking the page's own scrolling, and the run sheet's summary load sends one request per
// presentation and forgets an answer that comes after the sheet has closed.
Item {
    id: scene
    width: 390
    height: 844

    readonly property string runName: "decisions_20240501_043015.csv"

    function feed() {
        const rows = []
        for (let i = 12; i >= 1; --i)
            rows.push({ idx: i, tk: "05-01 09:" + (i < 10 ? "0" : "") + i + ":00",
                        et: "05-01 00:00:00", kind: "decision", cat: "entries",
                        msg: "decision " + i + " with a text long enough to take two lines "
                             + "on a phone held upright" })
        return rows
    }

    readonly property string day: JSON.stringify({ tradingDay: "2024-05-01", feed: feed(),
                                                   feedCounts: { all: 340, entries: 12 } })
    readonly property string journal: JSON.stringify({ days: [
        { date: "2024-05-01", trades: 2, pnl: 37.5,
          runs: [ { name: runName, isLatest: true },
                  { name: "decisions_20240501_010000.csv" } ] },
        { date: "2024-04-30", runs: [ { name: "decisions_20240430_010000.csv" } ] },
        { date: "2024-04-29", runs: [ { name: "decisions_20240429_010000.csv" } ] },
        { date: "2024-04-28", runs: [ { name: "decisions_20240428_010000.csv" } ] } ] })

    TestCase {
        id: testCase
        name: "Journal"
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
            A11y.activate()
            Rig.setup()
            Rig.setDay(scene.day)
            Rig.setJournal(scene.journal)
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
            mouseClick(findChild(root, "tabButton" + MainTab.Journal))
            compare(DashboardStore.tab, MainTab.Journal)
            screen = findChild(root, "journalView")
            verify(screen !== null)
            Rig.answerAll()
            tryCompare(screen.viewModel, "content", JournalViewModel.Journal, Rig.waitMs)
            tryCompare(screen.viewModel, "dayCount", 4, Rig.waitMs)
        }

        function test_1_feedWindowInsideThePage() {
            const page = screen.scroller
            const list = findChild(screen, "feedList")
            const window = findChild(screen, "feedWindow")
            verify(list !== null && window !== null)
            // Five rows tall, the rest inside.
            tryVerify(() => list.contentHeight > window.height + 100, Rig.waitMs)
            compare(window.height, screen.viewModel.windowHeight)
            verify(page.contentHeight > page.height)

            // A drag on the window scrolls the feed, not the page.
            tryVerify(() => !window.jumping, Rig.waitMs)
            drag(list, list.width / 2, window.height - 20, -250)
            tryVerify(() => !list.moving, Rig.waitMs)
            verify(list.contentY - list.originY > 50)
            compare(page.contentY, page.originY)
            compare(page.interactive, true)

            // A drag beside it scrolls the page, and the page scrolls on past the window.
            const caption = findChild(screen, "journalCaption")
            drag(caption, caption.width / 2, 5, -300)
            tryVerify(() => !page.moving, Rig.waitMs)
            verify(page.contentY > page.originY + 100)
            verify(window.mapToItem(page, 0, 0).y < 0)
            page.contentY = page.originY
        }

        // A finger's drag: small steps, as a flick needs them.
        function drag(item, x, y, dy) {
            mousePress(item, x, y)
            for (let step = 1; step <= 10; ++step)
                mouseMove(item, x, y + step * dy / 10, 16)
            mouseRelease(item, x, y + dy)
        }

        function openSheet() {
            const row = findChild(screen, "run_" + scene.runName)
            verify(row !== null)
            const page = screen.scroller
            page.contentY = Math.max(page.originY, Math.min(
                row.mapToItem(page.contentItem, 0, 0).y - 200, page.contentHeight - page.height))
            tryVerify(() => {
                const top = row.mapToItem(page, 0, 0).y
                return top >= 0 && top < page.height
            }, Rig.waitMs)
            mouseClick(row)
            // The sheet is built when it is first shown.
            tryVerify(() => screen.runSheet !== null, Rig.waitMs)
            tryCompare(screen.runSheet, "opened", true, Rig.waitMs)
            return screen.runSheet
        }

        function closeSheet(sheet) {
            sheet.close()
            tryCompare(sheet, "visible", false, Rig.waitMs)
            tryCompare(screen.viewModel, "sheetShown", false, Rig.waitMs)
        }

        function test_2_summaryLoad() {
            const sheet = openSheet()
            const title = findChild(sheet.contentItem, "runSheetLoadTitle")
            const button = findChild(sheet.contentItem, "runSheetLoadButton")
            compare(title.text, "Загрузить сводку")
            const before = Rig.sentSummaries()
            mouseClick(button)
            compare(title.text, "Загружаю…")
            verify(!button.enabled)
            mouseClick(button)
            compare(Rig.sentSummaries(), before + 1)

            verify(Rig.answerSummary(JSON.stringify({ mode: "live", rows: 120 })))
            const summary = findChild(sheet.contentItem, "runSheetSummary")
            tryVerify(() => summary.visible, Rig.waitMs)
            verify(!findChild(sheet.contentItem, "runSheetLoad").visible)

            // A new presentation starts without the summary.
            closeSheet(sheet)
            openSheet()
            compare(title.text, "Загрузить сводку")
            verify(!summary.visible)
            closeSheet(sheet)
        }

        function test_3_closingDuringALoad() {
            let sheet = openSheet()
            mouseClick(findChild(sheet.contentItem, "runSheetLoadButton"))
            compare(Rig.pendingSummaries(), 1)
            closeSheet(sheet)

            sheet = openSheet()
            const title = findChild(sheet.contentItem, "runSheetLoadTitle")
            compare(title.text, "Загрузить сводку")
            verify(!findChild(sheet.contentItem, "runSheetError").visible)
            // The closed presentation's answer arrives: nothing changes.
            verify(Rig.answerSummary(JSON.stringify({ mode: "live" })))
            wait(50) // a quiet interval: the answer would show in it
            verify(!findChild(sheet.contentItem, "runSheetSummary").visible)
            compare(title.text, "Загрузить сводку")
            closeSheet(sheet)
        }

        // Over the run's own row: a tap on the load button starts the load and nothing beneath
        // opens the run afresh (which would drop the load).
        function test_4_tapsStayOnTheSheet() {
            const sheet = openSheet()
            const before = Rig.sentSummaries()
            Sheets.tapsReachNothingBeneath(testCase, root, sheet,
                                           ["sheetTitle", "runSheetName", "runSheetLoadButton"])
            compare(Rig.sentSummaries(), before + 1)
            compare(findChild(sheet.contentItem, "runSheetLoadTitle").text, "Загружаю…")
            closeSheet(sheet)
            Rig.answerSummary(JSON.stringify({ mode: "live" }))
        }

        // A day's header is one element for a reader: its day, runs, trades and result in one
        // phrase, none of its three texts read again on its own.
        function test_5_dayHeaderIsOneElement() {
            const header = findChild(screen, "dayHeader")
            verify(header !== null)
            const all = A11y.elements(root)
            const own = all.filter(e => e.object === header)
            compare(own.length, 1)
            compare(own[0].role, "StaticText")
            compare(own[0].name, "1 мая, 2 запуска, 2 сделки, прибыль 37,50 доллара")
            for (const name of ["dayTitle", "dayTrades", "dayResult"]) {
                const text = findChild(header, name).text
                verify(!all.some(e => e.name === text), name + " read on its own: " + text)
            }
        }

        // The running run's duration ticks with the minute: its row, focused, keeps the focus
        // (the same item, for the same run), and the next Tab goes on to the next run.
        function test_6_tickingRowKeepsTheFocus() {
            const runRow = () => findChild(screen, "run_" + scene.runName)
            const row = runRow()
            verify(row !== null)
            const before = findChild(row, "runDuration").text
            row.forceActiveFocus(Qt.TabFocusReason)
            verify(row.activeFocus)
            for (let minute = 1; minute <= 3; ++minute) {
                const shown = findChild(runRow(), "runDuration").text
                Rig.advance(60)
                tryVerify(() => runRow() !== null
                          && findChild(runRow(), "runDuration").text !== shown, Rig.waitMs)
                compare(runRow(), row)
                verify(row.activeFocus, "the focus went to " + root.Window.activeFocusItem)
                compare(root.Window.activeFocusItem, row)
            }
            verify(findChild(row, "runDuration").text !== before)
            keyClick(Qt.Key_Tab)
            compare(root.Window.activeFocusItem.objectName, "run_decisions_20240501_010000.csv")
        }
    }
}
