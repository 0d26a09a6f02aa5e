import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "../sheetchecks.js" as Sheets

// The Trades tab in the tab container: a row tap opens the trade sheet, every way of closing
// it clears the store's request, any tab's request opens the same sheet, and the filters stay
// as they were across a tab switch.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "Trades"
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

        function trade(idx, dir, net, minute) {
            return {
                idx: idx, dir: dir, qty: 1, entry: 2300 + idx, exit: 2301 + idx, net: net,
                feesUsd: 0, via: net >= 0 ? "TP" : "SL",
                closeUtc: "2024-05-01 0" + minute + ":00:00",
                closeTk: "05-01 1" + minute + ":00:00"
            };
        }

        function initTestCase() {
            Rig.setup()
            Rig.setTrades([trade(1, "LONG", 120, 1), trade(2, "SHORT", -40, 2),
                           trade(3, "LONG", 30, 3)])
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            // The splash runs out once the first answers are in and its time is up.
            tryVerify(() => {
                Rig.advance(0.5)
                Rig.answerAll()
                return !App.splash.shown
            }, Rig.waitMs)
            mouseClick(findChild(root, "tabButton" + MainTab.Trades))
            compare(DashboardStore.tab, MainTab.Trades)
            tryVerify(() => findChild(root, "tradeRow0") !== null, Rig.waitMs)
        }

        function overlay() {
            return scene.Window.window.contentItem
        }

        function sheetShown() {
            const title = findChild(overlay(), "sheetTitle")
            return title !== null && title.visible && findChild(overlay(), "sheetScaffold").visible
        }

        // The sheet's entrance is over: it stays where it is.
        function sheetSettled() {
            const sheet = findChild(overlay(), "tradeSheet")
            return sheet !== null && sheet.opened
        }

        // The direction chip's menu.
        function directionMenu() {
            const chip = findChild(root, "tradesDirection")
            for (let i = 0; i < chip.resources.length; ++i) {
                if (chip.resources[i].objectName === "tradesDirectionMenu")
                    return chip.resources[i]
            }
            return null
        }

        // Scrolls the tab so the filters and the list's first rows are on screen.
        function showList() {
            const scroller = findChild(root, "tradesScroller")
            const list = findChild(root, "tradesList")
            const p = list.mapToItem(scroller.contentItem, 0, 0)
            scroller.contentY = Math.max(0, Math.min(p.y - 320,
                                                     scroller.contentHeight - scroller.height))
            tryVerify(() => {
                const top = list.mapToItem(scroller, 0, 0).y
                return top >= 0 && top < scroller.height
            }, Rig.waitMs)
        }

        function openFromList() {
            showList()
            const row = findChild(root, "tradeRow0")
            mouseClick(row)
            compare(Rig.tradeSheet(), Rig.dayTradeId(3))
            tryVerify(() => sheetShown(), Rig.waitMs)
            tryVerify(() => sheetSettled(), Rig.waitMs)
        }

        function test_1_rowTapOpensSheet() {
            openFromList()
            compare(findChild(overlay(), "sheetTitle").text, "Сделка #3")
            verify(!findChild(overlay(), "tradeSheetNotFound").visible)
        }

        function test_2_closeButton() {
            if (!sheetShown())
                openFromList()
            mouseClick(findChild(overlay(), "sheetClose"))
            tryVerify(() => Rig.tradeSheet() === "", Rig.waitMs)
            tryVerify(() => !sheetShown(), Rig.waitMs)
        }

        function test_3_escape() {
            openFromList()
            keyClick(Qt.Key_Escape)
            tryVerify(() => Rig.tradeSheet() === "", Rig.waitMs)
        }

        function test_4_tapOutside() {
            openFromList()
            mouseClick(scene, 200, 10)
            tryVerify(() => Rig.tradeSheet() === "", Rig.waitMs)
        }

        function test_5_dragDown() {
            openFromList()
            const title = findChild(overlay(), "sheetTitle")
            mouseDrag(title, 5, title.height / 2, 0, 400, Qt.LeftButton, Qt.NoModifier, 30)
            tryVerify(() => Rig.tradeSheet() === "", Rig.waitMs)
        }

        function test_6_anyTabOpensTheSameSheet() {
            mouseClick(findChild(root, "tabButton" + MainTab.Now))
            Rig.openTradeSheet(Rig.dayTradeId(1))
            tryVerify(() => sheetShown(), Rig.waitMs)
            compare(findChild(overlay(), "sheetTitle").text, "Сделка #1")
            tryVerify(() => sheetSettled(), Rig.waitMs)
            keyClick(Qt.Key_Escape)
            tryVerify(() => Rig.tradeSheet() === "", Rig.waitMs)
            // A trade the data no longer carry.
            Rig.openTradeSheet("9|2024-05-01 09:00:00|LONG|1.0|2.0")
            tryVerify(() => sheetShown(), Rig.waitMs)
            compare(findChild(overlay(), "sheetTitle").text, "Сделка")
            verify(findChild(overlay(), "tradeSheetNotFound").visible)
            tryVerify(() => sheetSettled(), Rig.waitMs)
            keyClick(Qt.Key_Escape)
            tryVerify(() => Rig.tradeSheet() === "", Rig.waitMs)
            mouseClick(findChild(root, "tabButton" + MainTab.Trades))
        }

        // Reopened at once after each close, the sheet comes back every time, whichever way it
        // was closed (a request made before the model heard of the close once left it shut).
        function test_8_reopensEveryTime() {
            for (let i = 0; i < 50; ++i) {
                Rig.openTradeSheet(Rig.dayTradeId(1 + i % 3))
                tryVerify(() => sheetShown(), Rig.waitMs, "opening " + i)
                compare(findChild(overlay(), "sheetTitle").text, "Сделка #" + (1 + i % 3))
                if (i % 2 === 0) {
                    keyClick(Qt.Key_Escape)
                } else {
                    // The entrance over, so the close button is where it stays.
                    tryVerify(() => sheetSettled(), Rig.waitMs, "entering " + i)
                    mouseClick(findChild(overlay(), "sheetClose"))
                }
                tryVerify(() => Rig.tradeSheet() === "", Rig.waitMs, "closing " + i)
            }
            Rig.openTradeSheet(Rig.dayTradeId(2))
            tryVerify(() => sheetShown(), Rig.waitMs)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheetShown(), Rig.waitMs)
        }

        function test_9_tapsStayOnTheSheet() {
            Rig.openTradeSheet(Rig.dayTradeId(1))
            tryVerify(() => sheetShown(), Rig.waitMs)
            tryVerify(() => sheetSettled(), Rig.waitMs)
            Sheets.tapsReachNothingBeneath(testCase, root, findChild(overlay(), "tradeSheet"),
                                           ["sheetTitle", "tradeSheetSubtitle", "tradeSheetResult",
                                            "tradeSheetRow0"])
            compare(Rig.tradeSheet(), Rig.dayTradeId(1))
            keyClick(Qt.Key_Escape)
            tryVerify(() => Rig.tradeSheet() === "", Rig.waitMs)
        }

        function test_7_filtersSurviveTabSwitch() {
            const model = findChild(root, "tradesView").viewModel
            showList()
            mouseClick(findChild(findChild(root, "tradesSegments"), "segment1"))
            compare(model.seg, 1)
            mouseClick(findChild(root, "tradesDirection"))
            tryVerify(() => findChild(overlay(), "tradesDirectionItem1") !== null, Rig.waitMs)
            const item = findChild(overlay(), "tradesDirectionItem1")
            tryVerify(() => item.visible, Rig.waitMs)
            tryVerify(() => directionMenu().opened && Rig.laidOut(root), Rig.waitMs)
            mouseClick(item)
            compare(model.dirFilter, 1)
            compare(model.rows.rowCount(), 2)
            mouseClick(findChild(root, "tabButton" + MainTab.Signals))
            compare(DashboardStore.tab, MainTab.Signals)
            Rig.advance(11)
            Rig.answerAll()
            mouseClick(findChild(root, "tabButton" + MainTab.Trades))
            compare(DashboardStore.tab, MainTab.Trades)
            compare(model.seg, 1)
            compare(model.dirFilter, 1)
            compare(model.rows.rowCount(), 2)
            compare(findChild(root, "tradesListTitle").text, "1 мая · 2 сделки · 100%")
        }
    }
}
