import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "../layoutchecks.js" as Layout

// The focus ring on the Settings rows, on the smallest phone and a phone, at both text sizes:
// its strokes fall on none of a row's texts and icons, also on rows whose text starts at their
// edge («Проверить подключение», «Cloudflare Access», «каждые 3 с»).
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "SettingsRing"
        when: windowShown

        Component {
            id: rootComponent
            RootView {
                height: 844
            }
        }

        property var root
        property real ratio: 0

        function initTestCase() {
            Rig.setup()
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
            root = rootComponent.createObject(scene, { width: 320 })
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            tryVerify(() => {
                Rig.advance(0.5)
                Rig.answerAll()
                return !App.splash.shown
            }, Rig.waitMs)
            mouseClick(findChild(root, "tabButton" + MainTab.More))
            tryVerify(() => findChild(root, "settingsCheckButton") !== null, Rig.waitMs)
        }

        function ringClear(name) {
            const control = findChild(root, name)
            verify(control !== null, name)
            control.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => control.visualFocus, Rig.waitMs, name)
            waitForRendering(root)
            const covered = Layout.underRing(control)
            verify(covered.length === 0, name + ": " + covered.join("; "))
        }

        function test_ringClearOfText_data() {
            const rows = []
            for (const ratio of [1, 1.35]) {
                for (const width of [320, 390])
                    rows.push({ tag: width + " ×" + ratio, ratio: ratio, width: width })
            }
            return rows
        }

        function test_ringClearOfText(data) {
            if (testCase.ratio !== data.ratio)
                build(data.ratio)
            root.width = data.width
            waitForRendering(root)
            for (const name of ["settingsTokenRow", "settingsTutorialRow", "themeRowgold",
                                "settingsInterval", "settingsLockSwitch", "settingsCloudflareRow",
                                "settingsCheckButton"])
                ringClear(name)
            // The interval's choices, each a row whose text ends at its edge.
            mouseClick(findChild(root, "settingsInterval"))
            tryVerify(() => findChild(root, "settingsIntervalChoice0") !== null, Rig.waitMs)
            ringClear("settingsIntervalChoice0")
            ringClear("settingsIntervalChoice1")
            findChild(root, "settingsInterval").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            tryVerify(() => findChild(root, "settingsIntervalChoice0") === null, Rig.waitMs)
        }
    }
}
