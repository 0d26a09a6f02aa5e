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
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            tryVerify(() => {
                Rig.advance(0.5)
                Rig.answerAll()
                return !App.splash.shown
            }, Rig.waitMs)
        }

        function cleanupTestCase() {
            ReduceMotion.enabled = false
        }

        // The tour shows step `index` of `section`, and the tour's layer follows it (switches
        // to its tab and asks for the scroll again).
        function show(section, index) {
            TutorialController.playSection(section)
            for (let i = 0; i < index; ++i)
                TutorialController.next()
            compare(TutorialController.stepIndex, index)
            TutorialController.followStep()
        }

        function cleanup() {
            TutorialController.hide()
        }

        // The view the frame must lie in: between the window's top and the tab bar.
        function inView(id) {
            const f = Frames.frame(id)
            const bar = Frames.frame("tabbar")
            return f !== undefined && bar !== undefined && f.y >= 0 && f.y + 0.2 * f.height < bar.y
        }

        function test_targetOnAnotherTabIsBroughtIntoView_data() {
            return [
                { tag: "Settings", section: "settings", index: 1, tab: MainTab.More, id: "settings.lock",
                  scroller: "settingsScroller" },
                { tag: "Now", section: "now", index: 10, tab: MainTab.Now, id: "now.alarms",
                  scroller: "nowScroll" },
                { tag: "Journal", section: "journal", index: 1, tab: MainTab.Journal, id: "journal.csv",
                  scroller: "journalScroller" },
            ]
        }

        function test_targetOnAnotherTabIsBroughtIntoView(data) {
            DashboardStore.tab = MainTab.Signals
            const page = findChild(root, data.scroller)
            page.contentY = 0
            verify(!inView(data.id), "starts out of view")
            show(data.section, data.index)
            compare(DashboardStore.tab, data.tab)
            // Its fifth-height point at a fifth of the view, unless the page ends first. The
            // page eases there: the target is in view before the scroll has ended.
            const placed = () => {
                const f = Frames.frame(data.id)
                const top = page.mapToItem(null, 0, 0).y
                const atEnd = page.contentY >= page.contentHeight - page.height - 0.5
                return atEnd || Math.abs(f.y + 0.2 * f.height - (top + 0.2 * page.height)) <= 1
            }
            tryVerify(() => inView(data.id) && placed(), Rig.waitMs,
                      "its fifth-height point at a fifth of the view")
        }

        function test_tabBarReportsItsFrame() {
            const bar = findChild(root, "tabBar")
            const f = Frames.frame("tabbar")
            verify(f !== undefined)
            fuzzyCompare(f.y, bar.mapToItem(null, 0, 0).y, 0.5)
            fuzzyCompare(f.height, bar.height, 0.5)
        }
    }
}
