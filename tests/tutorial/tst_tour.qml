import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// The real tabs under the tour's requests: a target far down another tab's page is brought
// into view once that tab is shown, and the tab bar reports its frame.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "Tour"
        when: windowShown

        Component {
            id: rootComponent
            RootView {
                width: 390
                height: 844
            }
        }

        property var root

        function initTestCase() {
            ReduceMotion.enabled = true
            Rig.setup()
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null)
            tryVerify(() => {
                Rig.advance(0.5)
                Rig.answerAll()
                return !App.splash.shown
            }, 15000)
        }

        function cleanupTestCase() {
            ReduceMotion.enabled = false
        }

        // The tour's step on `tab` at `id`: the request, the switch to its tab, and the
        // request raised again once the tab is shown.
        function step(tab, id) {
            TutorialController.ask(tab, id)
            DashboardStore.tab = tab
            TutorialController.ask(tab, id)
        }

        // The view the frame must lie in: between the window's top and the tab bar.
        function inView(id) {
            const f = TutorialFrames.frame(id)
            const bar = TutorialFrames.frame("tabbar")
            return f !== undefined && bar !== undefined && f.y >= 0 && f.y + 0.2 * f.height < bar.y
        }

        function test_targetOnAnotherTabIsBroughtIntoView_data() {
            return [
                { tag: "Settings", tab: 5, id: "settings.refresh", scroller: "settingsScroller" },
                { tag: "Now", tab: 0, id: "now.risk", scroller: "nowScroll" },
                { tag: "Trades", tab: 1, id: "trades.list", scroller: "tradesScroller" },
                { tag: "Journal", tab: 4, id: "journal.csv", scroller: "journalScroller" },
            ]
        }

        function test_targetOnAnotherTabIsBroughtIntoView(data) {
            DashboardStore.tab = 2
            const page = findChild(root, data.scroller)
            page.contentY = 0
            verify(!inView(data.id), "starts out of view")
            step(data.tab, data.id)
            tryVerify(() => inView(data.id), 2000)
            // Its fifth-height point at a fifth of the view, unless the page ends first.
            const f = TutorialFrames.frame(data.id)
            const top = page.mapToItem(null, 0, 0).y
            const atEnd = page.contentY >= page.contentHeight - page.height - 0.5
            if (!atEnd)
                fuzzyCompare(f.y + 0.2 * f.height, top + 0.2 * page.height, 1)
        }

        function test_tabBarReportsItsFrame() {
            const bar = findChild(root, "tabBar")
            const f = TutorialFrames.frame("tabbar")
            verify(f !== undefined)
            fuzzyCompare(f.y, bar.mapToItem(null, 0, 0).y, 0.5)
            fuzzyCompare(f.height, bar.height, 0.5)
        }
    }
}
