import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "../../screens/sheetchecks.js" as Sheets

// The Now tab's sheets: the alarms card and the status card raise their flags, and every way
// of closing a sheet lowers its flag again; reading an alarm happens only by an action.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "NowSheets"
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
        property var now

        function initTestCase() {
            Rig.setup(true, false)
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => Rig.pendingCount("/api/data") > 0, Rig.waitMs)
            answerRound()
            // The splash runs out once the first answers are in and its time is up.
            tryVerify(() => {
                if (App.splash.shown) {
                    Rig.advance(0.5)
                    answerRound()
                }
                return !App.splash.shown
            }, Rig.waitMs)
            tryVerify(() => findChild(root, "nowView") !== null, Rig.waitMs)
            now = findChild(root, "nowView").viewModel
            tryVerify(() => findChild(root, "nowAlarmsCard").view.tappable, Rig.waitMs)
        }

        // Day data with one red alarm; every other request a small good answer.
        function answerRound() {
            while (Rig.answerData([{kind: "error", level: "red", ms: 1714557600000,
                                    text: "order rejected by the broker"}])) {
            }
            Rig.answerAll()
        }

        function sheet(name) {
            return findChild(root, "nowView")[name]
        }

        // A sheet is built when it is first shown.
        function sheetShown(name) {
            return sheet(name) !== null && sheet(name).opened
        }

        function scrollTo(item) {
            const scroll = findChild(root, "nowScroll")
            const p = item.mapToItem(scroll.contentItem, 0, 0)
            scroll.contentY = Math.max(0, Math.min(p.y - 100,
                                                   scroll.contentHeight - scroll.height))
            tryVerify(() => inView(item), Rig.waitMs)
        }

        // The item's top is within the tab's visible area.
        function inView(item) {
            const scroll = findChild(root, "nowScroll")
            const top = item.mapToItem(scroll, 0, 0).y
            return top >= 0 && top < scroll.height
        }

        function test_1_alarmsCardOpensAndCloseButtonCloses() {
            // At rest the tab carries none of its sheets, nor does the tab container.
            for (const name of ["alarmsSheet", "systemSheet"])
                verify(sheet(name) === null, name + " was built before it was shown")
            verify(findChild(root, "tradeSheet") === null, "the trade sheet was built")
            const card = findChild(root, "nowAlarmsCard")
            scrollTo(card)
            mouseClick(card)
            verify(now.showAlarms)
            tryVerify(() => sheetShown("alarmsSheet"), Rig.waitMs)
            const alarms = sheet("alarmsSheet")
            mouseClick(findChild(alarms.contentItem, "sheetClose"))
            tryVerify(() => !now.showAlarms, Rig.waitMs)
            tryVerify(() => !sheetShown("alarmsSheet"), Rig.waitMs)
            // Opening and closing marked nothing.
            verify(findChild(root, "nowAlarmsCard").view.tappable)
        }

        function test_2_escapeCloses() {
            now.showAlarms = true
            tryVerify(() => sheetShown("alarmsSheet"), Rig.waitMs)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !now.showAlarms, Rig.waitMs)
            tryVerify(() => !sheetShown("alarmsSheet"), Rig.waitMs)
        }

        function test_3_readingClearsTheCard() {
            now.showAlarms = true
            tryVerify(() => sheetShown("alarmsSheet"), Rig.waitMs)
            const alarms = sheet("alarmsSheet")
            tryVerify(() => findChild(alarms.contentItem, "alarmReadButton") !== null, Rig.waitMs)
            // The read button's tap reaches nothing beneath the sheet.
            Sheets.tapsReachNothingBeneath(testCase, root, alarms, ["alarmReadButton"])
            tryVerify(() => !findChild(root, "nowAlarmsCard").view.tappable, Rig.waitMs)
            // The read alarm stays listed, dimmed, with its countdown.
            compare(alarms.title, "Предупреждения · 1")
            mouseClick(findChild(alarms.contentItem, "sheetClose"))
            tryVerify(() => !now.showAlarms, Rig.waitMs)
        }

        function test_4_statusCardOpensSystemSheet() {
            const scroll = findChild(root, "nowScroll")
            scroll.contentY = 0
            const card = findChild(root, "nowStatusCard").visible
                    ? findChild(root, "nowStatusCard") : findChild(root, "nowInTradeCard")
            tryVerify(() => inView(card), Rig.waitMs)
            mouseClick(card)
            verify(now.showSystem)
            tryVerify(() => sheetShown("systemSheet"), Rig.waitMs)
            const system = sheet("systemSheet")
            verify(findChild(system.contentItem, "systemBotGroup") !== null)
            mouseClick(findChild(system.contentItem, "sheetClose"))
            tryVerify(() => !now.showSystem, Rig.waitMs)
            tryVerify(() => !sheetShown("systemSheet"), Rig.waitMs)
        }

        function test_5_flagsSurviveTabSwitch() {
            now.showSystem = true
            tryVerify(() => sheetShown("systemSheet"), Rig.waitMs)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !now.showSystem, Rig.waitMs)
            DashboardStore.tab = MainTab.Trades
            DashboardStore.tab = MainTab.Now
            verify(!now.showSystem && !now.showAlarms)
        }

        function test_6_tapsStayOnTheSheets() {
            now.showAlarms = true
            tryVerify(() => sheetShown("alarmsSheet"), Rig.waitMs)
            Sheets.tapsReachNothingBeneath(testCase, root, sheet("alarmsSheet"),
                                           ["sheetTitle", "alarmsFilter", "alarmTimeLine"])
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheetShown("alarmsSheet"), Rig.waitMs)
            now.showSystem = true
            tryVerify(() => sheetShown("systemSheet"), Rig.waitMs)
            Sheets.tapsReachNothingBeneath(testCase, root, sheet("systemSheet"),
                                           ["sheetTitle", "systemBotGroup", "systemDataGroup"])
            keyClick(Qt.Key_Escape)
            tryVerify(() => !now.showSystem, Rig.waitMs)
        }
    }
}
