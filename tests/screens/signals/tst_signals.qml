import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "../pullchecks.js" as Pull
import "../sheetchecks.js" as Sheets

// The Signals tab in the whole application: the signal sheet hands over to the trade sheet only
// once it has gone, the selected segment survives a trip to another tab, and pulling the page
// down refreshes wherever the finger starts.
Item {
    id: scene
    width: 390
    height: 844

    readonly property string day: JSON.stringify({
        tradingDay: "2024-05-01",
        signals: [
            { idx: 1, ms: 1714554000000, dir: "LONG", outcome: "trade", entry: 2345.6, net: 25 },
            { idx: 2, ms: 1714555000000, dir: "SHORT", outcome: "pending", entry: 2350.1 },
            { idx: 3, ms: 1714556000000, dir: "LONG", outcome: "rejected", levelPx: 2340.5,
              reason: "skip: cooldown 120 s after exit" }
        ],
        trades: [
            { idx: 4, dir: "LONG", qty: 1, entry: 2345.62, exit: 2348.1, net: 25.004,
              closeUtc: "2024-05-01 09:10:00", via: "TP" }
        ],
        guard: { state: "ok", recentRefusals: [ { msg: "not a demo account", count: 2,
                                                  lastTk: "05-01 14:05:33" } ] }
    })

    TestCase {
        id: testCase
        name: "Signals"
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
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            // The splash runs out once the first answers are in and its time is up.
            tryVerify(() => {
                if (App.splash.shown) {
                    Rig.setDay(scene.day)
                    Rig.answerAll()
                    Rig.advance(0.5)
                }
                return !App.splash.shown
            }, Rig.waitMs)
            mouseClick(findChild(root, "tabButton" + MainTab.Signals))
            compare(DashboardStore.tab, MainTab.Signals)
            screen = findChild(root, "signalsView")
            verify(screen !== null)
            tryCompare(screen.viewModel, "content", SignalsViewModel.List, Rig.waitMs)
        }

        // Rows that arrive are laid out on the list's next polish.
        function listRow(i) {
            const view = findChild(screen, "signalsListView")
            tryVerify(() => view.itemAtIndex(i) !== null, Rig.waitMs)
            return view.itemAtIndex(i)
        }

        // The signal sheet is built when it is first shown.
        function shownSheet() {
            tryVerify(() => screen.signalSheet !== null, Rig.waitMs)
            const sheet = screen.signalSheet
            tryCompare(sheet, "opened", true, Rig.waitMs)
            return sheet
        }

        function test_1_handOff() {
            const row = listRow(2) // the oldest: the traded signal
            verify(row !== null)
            mouseClick(row)
            const sheet = shownSheet()
            const button = findChild(sheet.contentItem, "openTradeButton")
            verify(button !== null)
            tryVerify(() => button.visible, Rig.waitMs)

            let sheetVisibleAtHandOff = null
            const record = () => sheetVisibleAtHandOff = sheet.visible
            DashboardStore.tradeSheetChanged.connect(record)
            mouseClick(button)
            // Not yet: the signal sheet is still on its way out.
            compare(Rig.tradeSheet(), "")
            tryVerify(() => Rig.tradeSheet() !== "", Rig.waitMs)
            DashboardStore.tradeSheetChanged.disconnect(record)
            compare(sheetVisibleAtHandOff, false)
            verify(!screen.viewModel.sheetShown)
            verify(Rig.tradeSheet().indexOf("2345.62") >= 0)
        }

        function test_2_closingOpensNoTrade() {
            Rig.clearTradeSheet()
            // The trade sheet the hand-off opened has to be gone before the list takes taps.
            const tradeSheet = findChild(root, "tradeSheet")
            verify(tradeSheet !== null)
            tryCompare(tradeSheet, "visible", false, Rig.waitMs)
            mouseClick(listRow(1))
            const sheet = shownSheet()
            keyClick(Qt.Key_Escape)
            tryCompare(sheet, "visible", false, Rig.waitMs)
            verify(!screen.viewModel.sheetShown)
            compare(Rig.tradeSheet(), "")
        }

        function test_3_segmentSurvivesTabSwitch() {
            const segments = findChild(screen, "signalsSegments")
            mouseClick(findChild(segments, "segment2"))
            compare(screen.viewModel.seg, 2)
            // The list follows at the end of the event-loop turn.
            tryVerify(() => screen.viewModel.rows.rowCount() === 1, Rig.waitMs)
            mouseClick(findChild(root, "tabButton" + MainTab.Now))
            compare(DashboardStore.tab, MainTab.Now)
            mouseClick(findChild(root, "tabButton" + MainTab.Signals))
            compare(DashboardStore.tab, MainTab.Signals)
            compare(findChild(root, "signalsView"), screen)
            compare(screen.viewModel.seg, 2)
            compare(screen.viewModel.rows.rowCount(), 1)
            verify(findChild(segments, "segment2").modelData.selected)
        }

        function test_4_tapsStayOnTheSheet() {
            Rig.clearTradeSheet()
            tryCompare(findChild(root, "tradeSheet"), "visible", false, Rig.waitMs)
            // The one row the segment left.
            mouseClick(listRow(0))
            const sheet = shownSheet()
            Sheets.tapsReachNothingBeneath(testCase, root, sheet,
                                           ["sheetTitle", "signalSheetHeader", "signalSheetTime",
                                            "signalSheetRows"])
            keyClick(Qt.Key_Escape)
            tryCompare(sheet, "visible", false, Rig.waitMs)
            verify(!screen.viewModel.sheetShown)
        }

        // Outside the list card (the title) as inside it while the list is at its top.
        function test_5_pullRefreshesFromAnywhere_data() {
            return [ { tag: "title", card: false }, { tag: "list at its top", card: true } ]
        }

        function test_5_pullRefreshesFromAnywhere(data) {
            Rig.clearTradeSheet()
            tryCompare(findChild(root, "tradeSheet"), "visible", false, Rig.waitMs)
            const list = findChild(screen, "signalsListView")
            list.positionViewAtBeginning()
            const at = data.card ? list.mapToItem(screen, list.width / 2, 20)
                                 : Qt.point(screen.width / 2, 24)
            Pull.refreshes(testCase, Rig, screen, at.x, at.y)
            verify(!screen.viewModel.sheetShown)
        }
    }
}
