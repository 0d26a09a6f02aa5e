import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "../layoutchecks.js" as Layout

// The Settings tab on a small phone with the largest text: its key and value rows (connection,
// refresh intervals, the bot's state) break lines between words, never inside one.
Item {
    id: scene
    width: 390
    height: 844

    readonly property string day: JSON.stringify({
        tradingDay: "2024-05-01", lastHbTk: "05-01 14:59:58", atasRunning: true,
        guard: { state: "ok" }
    })

    TextMetrics {
        id: probe
    }

    // The width of the text's longest unbreakable stretch in its font.
    function wordWidth(text) {
        probe.font = text.font
        probe.text = Kit.longestWord(text.text)
        return probe.advanceWidth
    }

    TestCase {
        id: testCase
        name: "SettingsLayout"
        when: windowShown

        Component {
            id: rootComponent
            RootView {
                width: 320
                height: 568
            }
        }

        // The text size is read when the screens are built: the whole test runs at ×1.35.
        function initTestCase() {
            Rig.setTextRatio(1.35)
            Rig.setup()
            Rig.setDay(scene.day)
        }

        function cleanupTestCase() {
            Rig.setTextRatio(1)
        }

        function test_rowsKeepTheirWordsWhole() {
            const root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            tryVerify(() => {
                Rig.advance(0.5)
                Rig.answerAll()
                return !App.splash.shown
            }, Rig.waitMs)
            mouseClick(findChild(root, "tabButton" + MainTab.More))
            const screen = findChild(root, "settingsView")
            waitForRendering(root)
            const rows = Layout.findAll(screen, "kvValue")
            verify(rows.length >= 10, rows.length + " rows")
            const split = Layout.wordsSplit(findChild(screen, "settingsScroller"), scene.wordWidth)
            verify(split.length === 0, split.join("; "))
        }
    }
}
