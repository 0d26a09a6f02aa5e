import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "../layoutchecks.js" as Layout

// The direction menu at every window size and both text sizes: with its chip at the foot of the
// page, just above the tab bar, the menu opens whole inside the window, clear of the tab bar and
// of its chip, and its last choice («Только шорт») is taken at once. By the keyboard alone it
// works as a platform's menu: opened with Space or Return on its chip, the focus on the current
// choice, Up and Down going round, Space or Return taking one, Escape closing it, Tab kept inside,
// the focus back on the chip; leaving the tab, turning the window or tapping the chip again
// closes it. A reader meets it as a named menu of items, each at its own frame, with the page
// beneath silent. A focused row's ring, inside the list that clips it, covers none of the row's
// texts or its badge.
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
            A11y.activate()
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

        function focused() {
            return root.Window.activeFocusItem
        }

        function choice(menu, index) {
            return findChild(menu.contentItem, "tradesDirectionItem" + index)
        }

        function holds(menu, item) {
            for (let p = item; p; p = p.parent) {
                if (p === menu.contentItem)
                    return true
            }
            return false
        }

        // The chip focused as Tab leaves it, then the menu opened with `key`: the focus on the
        // current choice, with its ring.
        function openByKey(key) {
            const chip = findChild(root, "tradesDirection")
            const menu = directionMenu()
            chip.forceActiveFocus(Qt.TabFocusReason)
            tryCompare(scene.Window.window, "activeFocusItem", chip, Rig.waitMs)
            keyClick(key)
            tryVerify(() => menu.opened, Rig.waitMs)
            const current = choice(menu, findChild(root, "tradesView").viewModel.dirFilter)
            tryCompare(scene.Window.window, "activeFocusItem", current, Rig.waitMs)
            verify(current.visualFocus)
            return menu
        }

        // Closed, and the focus back on the chip.
        function closedToChip(menu) {
            tryVerify(() => !menu.visible, Rig.waitMs)
            tryCompare(scene.Window.window, "activeFocusItem", findChild(root, "tradesDirection"),
                       Rig.waitMs)
        }

        function test_keys_data() {
            const rows = []
            for (const p of [{ name: "small", width: 320, height: 568 },
                             { name: "phone", width: 390, height: 844 }]) {
                rows.push({ tag: p.name + " Space", width: p.width, height: p.height,
                            key: Qt.Key_Space })
                rows.push({ tag: p.name + " Return", width: p.width, height: p.height,
                            key: Qt.Key_Return })
            }
            return rows
        }

        function test_keys(data) {
            if (testCase.ratio !== 1)
                build(1)
            resize(data.width, data.height)
            const model = findChild(root, "tradesView").viewModel
            model.dirFilter = 1
            const menu = openByKey(data.key)
            const window = scene.Window.window
            // Round the choices both ways.
            const steps = [[Qt.Key_Down, 2], [Qt.Key_Down, 0], [Qt.Key_Up, 2], [Qt.Key_Up, 1],
                           [Qt.Key_Up, 0]]
            for (const [key, index] of steps) {
                keyClick(key)
                tryCompare(window, "activeFocusItem", choice(menu, index), Rig.waitMs)
            }
            // Tab and Backtab never leave the open menu for the page beneath.
            for (const key of [Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Backtab, Qt.Key_Backtab]) {
                keyClick(key)
                verify(menu.visible)
                verify(holds(menu, focused()), "the focus left the menu for " + focused())
            }
            keyClick(Qt.Key_Escape)
            closedToChip(menu)
            compare(model.dirFilter, 1)

            openByKey(data.key)
            keyClick(Qt.Key_Down)
            tryCompare(window, "activeFocusItem", choice(menu, 2), Rig.waitMs)
            keyClick(data.key)
            compare(model.dirFilter, 2)
            closedToChip(menu)
        }

        // Each way a menu goes without a choice: its tab left, the window turned, its chip
        // tapped again.
        function test_closes_data() {
            return [{ tag: "tab change", how: "tab" }, { tag: "window turned", how: "turn" },
                    { tag: "chip tapped", how: "chip" }]
        }

        function test_closes(data) {
            if (testCase.ratio !== 1)
                build(1)
            resize(320, 568)
            const model = findChild(root, "tradesView").viewModel
            model.dirFilter = 0
            const menu = openByKey(Qt.Key_Space)
            if (data.how === "tab") {
                DashboardStore.tab = MainTab.Signals
                tryVerify(() => !menu.visible, Rig.waitMs)
                DashboardStore.tab = MainTab.Trades
                tryVerify(() => findChild(root, "tabLayer" + MainTab.Trades).opacity === 1,
                          Rig.waitMs)
            } else if (data.how === "turn") {
                resize(568, 320)
                tryVerify(() => !menu.visible, Rig.waitMs)
                resize(320, 568)
            } else {
                mouseClick(findChild(root, "tradesDirection"))
                tryVerify(() => !menu.visible, Rig.waitMs)
            }
            waitForRendering(root)
            verify(!menu.visible)
            compare(model.dirFilter, 0)
        }

        // What a reader is handed with the menu open: one menu named as its chip's subject, its
        // items with their names, the current one focused, each at its own frame on screen and
        // in the window (the bridge measures that from the nearest dialog or window above the
        // element), and nothing of the page beneath.
        function test_reader_data() {
            const rows = []
            for (const ratio of [1, 1.35]) {
                for (const p of [{ name: "small", width: 320, height: 568 },
                                 { name: "phone", width: 390, height: 844 }])
                    rows.push({ tag: p.name + " ×" + ratio, ratio: ratio, width: p.width,
                                height: p.height })
            }
            return rows
        }

        function test_reader(data) {
            if (testCase.ratio !== data.ratio)
                build(data.ratio)
            resize(data.width, data.height)
            findChild(root, "tradesView").viewModel.dirFilter = 2
            const menu = openByKey(Qt.Key_Return)
            tryVerify(() => Rig.laidOut(root), Rig.waitMs)
            const all = A11y.elements(root)
            const menus = all.filter(e => e.role === "PopupMenu")
            compare(menus.length, 1, A11y.dump(root))
            compare(menus[0].name, "Направление")
            const names = ["Все направления", "Только лонг", "Только шорт"]
            for (let i = 0; i < 3; ++i) {
                const item = choice(menu, i)
                const e = A11y.element(item)
                compare(e.role, "MenuItem")
                compare(e.name, names[i])
                compare(e.focused, i === 2, names[i])
                verify(all.some(a => a.object === item), names[i] + " not reachable")
                const onScreen = item.mapToGlobal(0, 0)
                const inWin = item.mapToItem(null, 0, 0)
                const f = e.windowFrame
                const where = names[i] + ": at " + e.x + "," + e.y + " " + e.width + "×" + e.height
                              + ", in the window at " + f.x + "," + f.y + " " + f.width + "×"
                              + f.height + "; drawn at " + onScreen.x + "," + onScreen.y
                              + ", in the window at " + inWin.x + "," + inWin.y
                verify(Math.abs(e.x - onScreen.x) <= 1 && Math.abs(e.y - onScreen.y) <= 1, where)
                verify(Math.abs(e.width - item.width) <= 1 && Math.abs(e.height - item.height) <= 1,
                       where)
                // The bridge moves only the top left of the frame it hands over.
                verify(Math.abs(f.x - inWin.x) <= 1 && Math.abs(f.y - inWin.y) <= 1, where)
            }
            compare(A11y.reachableInside(root, findChild(root, "tradesView")), 0,
                    "the page beneath is read")
            keyClick(Qt.Key_Escape)
            closedToChip(menu)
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
