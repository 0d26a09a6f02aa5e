import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "../layoutchecks.js" as Layout

// The direction menu at every window size and both text sizes: with its chip at the foot of the
// page, just above the tab bar, the menu opens whole inside the window, clear of the tab bar and
// of its chip, and its last choice («Только шорт») is taken at once. A focused row's ring, inside
// the list that clips it, covers none of the row's texts or its badge.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "TradesMenu"
        when: windowShown

        Component {
            id: rootComponent
            RootView {}
        }

        property var root
        property real ratio: 0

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
        }

        function cleanupTestCase() {
            Rig.setTextRatio(1)
        }

        // The text size is read when the screens are built, so another size builds them anew.
        function build(ratio) {
            if (root) {
                root.destroy()
                tryVerify(() => !root, Rig.waitMs) // the old screens are gone before new ones come
            }
            Rig.setTextRatio(ratio)
            testCase.ratio = ratio
            root = rootComponent.createObject(scene, { width: scene.width, height: scene.height })
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            tryVerify(() => {
                Rig.advance(0.5)
                Rig.answerAll()
                return !App.splash.shown
            }, Rig.waitMs)
            mouseClick(findChild(root, "tabButton" + MainTab.Trades))
            tryVerify(() => findChild(root, "tradeRow0") !== null, Rig.waitMs)
        }

        function resize(width, height) {
            const window = scene.Window.window
            window.width = width
            window.height = height
            scene.width = width
            scene.height = height
            root.width = width
            root.height = height
            tryVerify(() => window.width === width && window.height === height, Rig.waitMs)
            waitForRendering(root)
        }

        // The chip's menu.
        function directionMenu() {
            const chip = findChild(root, "tradesDirection")
            for (let i = 0; i < chip.resources.length; ++i) {
                if (chip.resources[i].objectName === "tradesDirectionMenu")
                    return chip.resources[i]
            }
            return null
        }

        function inWindow(item) {
            const p = item.mapToItem(null, 0, 0)
            return Qt.rect(p.x, p.y, item.width, item.height)
        }

        function test_menuInsideWindow_data() {
            const presets = [
                { name: "small", width: 320, height: 568 },
                { name: "phone", width: 390, height: 844 },
                { name: "large", width: 430, height: 932 },
                { name: "tablet", width: 820, height: 1180 }
            ]
            const rows = []
            for (const ratio of [1, 1.35]) {
                for (const p of presets)
                    rows.push({ tag: p.name + " ×" + ratio, ratio: ratio, width: p.width,
                                height: p.height })
            }
            return rows
        }

        function test_menuInsideWindow(data) {
            if (testCase.ratio !== data.ratio)
                build(data.ratio)
            resize(data.width, data.height)
            const model = findChild(root, "tradesView").viewModel
            model.dirFilter = 0
            // The chip at the foot of the page, as far as the page scrolls.
            const scroller = findChild(root, "tradesScroller")
            const chip = findChild(root, "tradesDirection")
            const chipBottom = chip.mapToItem(scroller.contentItem, 0, chip.height).y
            scroller.contentY = Math.max(0, Math.min(chipBottom + 6 - scroller.height,
                                                     scroller.contentHeight - scroller.height))
            tryVerify(() => {
                const bottom = chip.mapToItem(scroller, 0, chip.height).y
                return Rig.laidOut(root) && bottom > 0 && bottom <= scroller.height
            }, Rig.waitMs)
            mouseClick(chip)
            const menu = directionMenu()
            tryVerify(() => menu.opened && Rig.laidOut(root), Rig.waitMs)
            const bar = inWindow(findChild(root, "tabBar"))
            const opener = inWindow(chip)
            for (let i = 0; i < 3; ++i) {
                const item = findChild(menu.contentItem, "tradesDirectionItem" + i)
                const r = inWindow(item)
                const where = "item " + i + " at " + r.x + "," + r.y + " " + r.width + "×"
                              + r.height + ", bar at " + bar.y
                verify(r.x >= 0 && r.y >= 0 && r.x + r.width <= data.width, where)
                verify(r.y + r.height <= bar.y, where)
                verify(r.y >= opener.y + opener.height || r.y + r.height <= opener.y,
                       where + ", chip at " + opener.y)
            }
            mouseClick(findChild(menu.contentItem, "tradesDirectionItem2"))
            compare(model.dirFilter, 2)
            tryVerify(() => !menu.visible, Rig.waitMs)
        }

        function test_ringClearOfRows() {
            if (!root)
                build(1)
            resize(320, 568)
            findChild(root, "tradesView").viewModel.dirFilter = 0
            tryVerify(() => findChild(root, "tradesList").count === 3, Rig.waitMs)
            for (let i = 0; i < 3; ++i) {
                tryVerify(() => findChild(root, "tradeRow" + i) !== null, Rig.waitMs)
                const row = findChild(root, "tradeRow" + i)
                row.forceActiveFocus(Qt.TabFocusReason)
                tryVerify(() => row.visualFocus, Rig.waitMs)
                waitForRendering(root)
                const covered = Layout.underRing(row)
                verify(covered.length === 0, "row " + i + ": " + covered.join("; "))
            }
        }
    }
}
