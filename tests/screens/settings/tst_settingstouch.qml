import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "../layoutchecks.js" as Layout

// The Settings tab by touch, with the control at the page's foot just above the tab bar, on the
// smallest phone and a phone at both text sizes: a wrong password leaves the page where it was
// with its note scrolled into view and no focus ring anywhere, and an opened choice list shows
// whole above the tab bar.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "SettingsTouch"
        when: windowShown

        Component {
            id: rootComponent
            RootView {}
        }

        property var root
        property real ratio: 0

        function initTestCase() {
            Rig.setup()
        }

        function cleanupTestCase() {
            Rig.setTextRatio(1)
        }

        function sizes() {
            const rows = []
            for (const ratio of [1, 1.35]) {
                for (const size of [[320, 568], [390, 844]])
                    rows.push({ tag: size[0] + "×" + size[1] + " ×" + ratio, ratio: ratio,
                                width: size[0], height: size[1] })
            }
            return rows
        }

        // The text size is read when the screens are built, so another size builds them anew.
        function build(data) {
            if (testCase.ratio !== data.ratio) {
                if (root) {
                    root.destroy()
                    tryVerify(() => !root, Rig.waitMs) // the old screens are gone first
                }
                Rig.setTextRatio(data.ratio)
                testCase.ratio = data.ratio
                root = rootComponent.createObject(scene, { width: 390, height: 844 })
                App.setScenePhase(App.Active)
                tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
                tryVerify(() => {
                    Rig.advance(0.5)
                    Rig.answerAll()
                    return !App.splash.shown
                }, Rig.waitMs)
                tap(findChild(root, "tabButton" + MainTab.More))
                tryVerify(() => findChild(root, "settingsCheckButton") !== null, Rig.waitMs)
            }
            root.width = data.width
            root.height = data.height
            waitForRendering(root)
        }

        function tap(item) {
            touchEvent(item).press(0, item, item.width / 2, item.height / 2).commit()
            touchEvent(item).release(0, item, item.width / 2, item.height / 2).commit()
        }

        function scroller() {
            return findChild(root, "settingsScroller")
        }

        function barTop() {
            const bar = findChild(root, "tabBar")
            return bar.mapToItem(root, 0, 0).y
        }

        // Scrolls the page so `item`'s foot lies just above the tab bar.
        function putAtFoot(item) {
            const view = scroller()
            const bottom = item.mapToItem(view.contentItem, 0, item.height).y
            view.contentY = bottom - view.height + 4
            tryVerify(() => {
                const foot = item.mapToItem(root, 0, item.height).y
                return foot <= barTop() && foot > barTop() - 8
            }, Rig.waitMs)
        }

        // Where `item` lies in the window, as "top–bottom".
        function span(item) {
            const top = item.mapToItem(root, 0, 0).y
            return top + "–" + (top + item.height)
        }

        function wholeAboveBar(item) {
            const top = item.mapToItem(root, 0, 0).y
            return top >= -0.5 && top + item.height <= barTop() + 0.5
        }

        function shownRings() {
            return Layout.findAll(root.Window.window.contentItem, "focusRing")
                .filter(ring => ring.visible)
                .map(ring => String(ring.control))
        }

        function test_wrongPasswordByTouch_data() {
            return sizes()
        }

        function test_wrongPasswordByTouch(data) {
            build(data)
            const toggle = findChild(root, "settingsLockSwitch")
            const note = findChild(root, "settingsLockNote")
            const view = scroller()
            putAtFoot(toggle)
            const before = view.contentY
            tap(toggle)
            const prompt = findChild(root.Window.window.contentItem, "ownerPasswordPrompt")
            tryVerify(() => prompt !== null && prompt.visible && Rig.pendingAuth() === 1,
                      Rig.waitMs)
            const field = findChild(prompt, "lockPasswordField")
            tryVerify(() => field.activeFocus, Rig.waitMs)
            keyClick(Qt.Key_W)
            keyClick(Qt.Key_Return)
            Rig.finishAuth(1)
            tryVerify(() => !prompt.visible, Rig.waitMs)
            tryVerify(() => findChild(root, "settingsView").viewModel.lockFailed, Rig.waitMs)
            // The focus is back with the switch that asked, where the page still shows it.
            tryVerify(() => toggle.activeFocus, Rig.waitMs,
                      "the focus on " + root.Window.window.activeFocusItem)
            tryVerify(() => wholeAboveBar(note) && wholeAboveBar(toggle), Rig.waitMs,
                      "the note at " + span(note) + ", the switch at " + span(toggle)
                      + ", the tab bar from " + barTop())
            verify(view.contentY >= before - 0.5,
                   "the page went up from " + before + " to " + view.contentY)
            const rings = shownRings()
            verify(rings.length === 0, "rings on " + rings.join(", "))
        }

        function test_choiceOpensAboveTabBar_data() {
            return sizes()
        }

        function test_choiceOpensAboveTabBar(data) {
            build(data)
            const opener = findChild(root, "settingsInterval")
            if (findChild(root, "settingsIntervalChoice0") !== null) // left open by a failed row
                opener.clicked()
            tryVerify(() => findChild(root, "settingsIntervalChoice0") === null, Rig.waitMs)
            putAtFoot(opener)
            tap(opener)
            tryVerify(() => findChild(root, "settingsIntervalChoice0") !== null, Rig.waitMs)
            const count = findChild(root, "settingsView").viewModel.pollTitles.length
            verify(count > 1)
            for (let i = 0; i < count; ++i) {
                const row = findChild(root, "settingsIntervalChoice" + i)
                tryVerify(() => wholeAboveBar(row), Rig.waitMs,
                          "choice " + i + " at " + span(row) + ", the tab bar from " + barTop())
            }
            verify(wholeAboveBar(opener), "the value at " + span(opener))
            tap(opener)
            tryVerify(() => findChild(root, "settingsIntervalChoice0") === null, Rig.waitMs)
        }
    }
}
