import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// The tab container: tapping a tab shows its screen alone, the Journal tab fetches once, the
// Now tab's badge counts unread alarms, red when one is red, and each layer holds its own tab's
// page, active only while shown.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "Tabs"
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
            Rig.setup(true, false)
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            // Let the splash finish so the bar can be tapped.
            tryVerify(() => Rig.pendingCount("/api/data") > 0, Rig.waitMs)
            Rig.answerAll()
            tryVerify(() => {
                if (App.splash.shown) {
                    Rig.advance(0.5)
                    Rig.answerAll()
                }
                return !App.splash.shown
            }, Rig.waitMs)
        }

        function tabLayer(i) {
            return findChild(root, "tabLayer" + i)
        }

        function test_1_tapSelectsTab() {
            compare(DashboardStore.tab, MainTab.Now)
            compare(tabLayer(MainTab.Now).opacity, 1)
            mouseClick(findChild(root, "tabButton" + MainTab.Signals))
            compare(DashboardStore.tab, MainTab.Signals)
            for (let i = 0; i < App.bottomBar.tabCount; ++i) {
                compare(tabLayer(i).opacity, i === MainTab.Signals ? 1 : 0)
                compare(tabLayer(i).enabled, i === MainTab.Signals)
            }
        }

        function test_2_journalFetchesOnce() {
            const before = Rig.sentCount("/api/journal-days")
            mouseClick(findChild(root, "tabButton" + MainTab.Journal))
            compare(DashboardStore.tab, MainTab.Journal)
            compare(Rig.sentCount("/api/journal-days"), before + 1)
            mouseClick(findChild(root, "tabButton" + MainTab.Journal))
            compare(Rig.sentCount("/api/journal-days"), before + 1)
            mouseClick(findChild(root, "tabButton" + MainTab.Now))
        }

        function test_3_badge() {
            const badge = findChild(root, "badge")
            verify(!badge.visible)
            Rig.refreshAll()
            tryVerify(() => Rig.pendingCount("/api/data") > 0, Rig.waitMs)
            const ms = 1714557600000
            verify(Rig.answerData([
                { kind: "warn", level: "amber", ms: ms, text: "a" },
                { kind: "warn", level: "amber", ms: ms, text: "b" },
                { kind: "error", level: "red", ms: ms, text: "c" }]))
            tryVerify(() => badge.visible, Rig.waitMs)
            compare(findChild(root, "badgeText").text, "3")
            compare(badge.color, Theme.negative)
            Rig.markRedAlarmsRead()
            tryCompare(findChild(root, "badgeText"), "text", "2", Rig.waitMs)
            compare(badge.color, Theme.warning)
            compare(findChild(root, "tabButton" + MainTab.Now).Accessible.name, "Сейчас, предупреждений: 2")
        }

        // The badge's top-trailing corner sits 10 right of and 4 above the icon frame's; the
        // frame is 26 high, and the badge leaves most of the icon in view.
        function test_4_badgePlacement() {
            const badge = findChild(root, "badge")
            tryVerify(() => badge.visible, Rig.waitMs)
            const frame = findChild(findChild(root, "tabButton" + MainTab.Now), "iconFrame")
            compare(frame.height, 26)
            const corner = badge.mapToItem(frame, badge.width, 0)
            fuzzyCompare(corner.x, frame.width + 10, 0.01)
            fuzzyCompare(corner.y, -4, 0.01)
            verify(badge.width >= 17 && badge.height >= 17)
            // Two digits: the badge's leading edge stays in the icon's right half.
            verify(badge.mapToItem(frame, 0, 0).x > frame.width / 2 - 2)
        }

        // At every width the six titles share one baseline and one size, no title is cut,
        // neighbours stay 8 apart and the outer ones 8 from the window's edges (the largest
        // text: the Trades layout test).
        function test_5_titlesShareOneSize_data() {
            return [
                { tag: "phone", width: 390 },
                { tag: "small phone", width: 320 },
                { tag: "tablet", width: 820 }
            ]
        }

        function test_5_titlesShareOneSize(data) {
            root.width = data.width
            waitForRendering(root)
            let baseline = undefined
            let size = undefined
            let previousRight = undefined
            for (let i = 0; i < 6; ++i) {
                const cell = findChild(root, "tabButton" + i)
                const title = findChild(cell, "tabTitle")
                const y = title.mapToItem(root, 0, title.baselineOffset).y
                if (baseline === undefined) {
                    baseline = y
                    size = title.font.pointSize
                }
                fuzzyCompare(y, baseline, 0.01)
                compare(title.font.pointSize, size)
                compare(title.truncated, false)
                const left = title.mapToItem(root, (title.width - title.contentWidth) / 2, 0).x
                const right = left + title.contentWidth
                if (i === 0)
                    verify(left >= 8, "the first title starts at " + left)
                else
                    verify(left - previousRight >= 8 - 0.01,
                           "titles " + (i - 1) + " and " + i + " are " + (left - previousRight)
                           + " apart")
                previousRight = right
            }
            verify(root.width - previousRight >= 8, "the last title ends at " + previousRight)
            verify(size <= Theme.scaledPt(10.5))
            // A wide window leaves the titles at the rule's size.
            if (data.width >= 820)
                compare(size, Theme.scaledPt(10.5))
        }

        function cleanupTestCase() {
            root.width = 390
        }

        function test_6_layersHoldTheirPages_data() {
            return ["Now", "Trades", "Signals", "Market", "Journal", "More"].map(
                name => ({ tag: name, tab: MainTab[name] }))
        }

        function test_6_layersHoldTheirPages(data) {
            compare(App.bottomBar.tabCount, 6)
            mouseClick(findChild(root, "tabButton" + MainTab.Trades))
            const page = findChild(root, "tabContent" + data.tab).item
            compare(page.tab, data.tab)
            verify(page.viewModel !== null)
            compare(page.active, data.tab === MainTab.Trades)
            compare(page.viewModel.active, page.active)
            mouseClick(findChild(root, "tabButton" + data.tab))
            verify(page.active)
            verify(page.viewModel.active)
        }
    }
}
