import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// Choosing a theme re-colours the window in place: the same root view and tab, the same scroll
// position and the open sheet stay, the splash does not come back and the lock is not renewed.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "ThemeChange"
        when: windowShown

        property var window
        property var now

        // Their targets are set once the rig has made the application.
        SignalSpy {
            id: rootAppeared
            signalName: "lockChanged"
        }

        SignalSpy {
            id: splashChanged
            signalName: "changed"
        }

        SignalSpy {
            id: framesDrawn
            signalName: "frameSwapped"
        }

        function initTestCase() {
            Rig.setup(true, false)
            rootAppeared.target = App
            splashChanged.target = App.splash
            window = Qt.createQmlObject("import Quillowmarsten; Main {}", scene)
            verify(window)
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
            tryVerify(() => findChild(window.contentItem, "nowView") !== null, Rig.waitMs)
            now = findChild(window.contentItem, "nowView").viewModel
        }

        function cleanupTestCase() {
            App.setTheme("gold")
            window.destroy()
        }

        // Day data with one red alarm, so the Now tab is long enough to scroll.
        function answerRound() {
            while (Rig.answerData([{kind: "error", level: "red", ms: 1714557600000,
                                    text: "order rejected by the broker"}])) {
            }
            Rig.answerAll()
        }

        function test_themeChangeKeepsThePlace() {
            compare(Theme.raw, "gold")
            const root = findChild(window.contentItem, "rootView")
            const tabs = findChild(root, "mainTabs")
            const nowView = findChild(root, "nowView")
            verify(root && tabs && nowView)
            const scroll = findChild(nowView, "nowScroll")
            scroll.contentY = Math.min(120, scroll.contentHeight - scroll.height)
            verify(scroll.contentY > 0, "the Now tab has nothing to scroll")
            const scrolled = scroll.contentY
            now.showAlarms = true
            tryVerify(() => nowView.alarmsSheet !== null && nowView.alarmsSheet.opened, Rig.waitMs)
            const sheet = nowView.alarmsSheet
            const card = findChild(nowView, "nowAlarmsBanner")
            const goldTint = card.color.toString() // a copy: the colour itself follows the item
            rootAppeared.clear()
            splashChanged.clear()
            framesDrawn.target = window
            framesDrawn.clear()

            App.setTheme("day")
            // A frame drawn in the new theme: the event loop has run since the change, so a
            // rebuild, and the old objects' deletion, would have happened by then.
            tryVerify(() => framesDrawn.count > 0 && Qt.colorEqual(window.color, "#F5EFE3"), Rig.waitMs)

            compare(Theme.raw, "day")
            // Nothing was rebuilt: the same objects, the same tab, scroll position and sheet.
            verify(findChild(window.contentItem, "rootView") === root, "the root view was rebuilt")
            verify(findChild(root, "mainTabs") === tabs, "the tabs were rebuilt")
            verify(findChild(root, "nowView") === nowView, "the Now tab was rebuilt")
            compare(DashboardStore.tab, 0)
            compare(scroll.contentY, scrolled)
            verify(now.showAlarms)
            verify(nowView.alarmsSheet === sheet && sheet.opened, "the sheet closed")
            // The root did not appear again, so neither the lock nor the splash started over.
            compare(rootAppeared.count, 0)
            compare(splashChanged.count, 0)
            verify(!App.splash.shown)
            // The window and what is on screen took the day colours.
            verify(Qt.colorEqual(window.color, "#F5EFE3"), "window " + window.color)
            verify(!Qt.colorEqual(card.color, goldTint), "the alarms card kept its colour")
            verify(Qt.colorEqual(card.color, Theme.toneTint(Tone.Neg)))
            verify(Qt.colorEqual(card.ink, "#B52626"), "alarm text " + card.ink)
        }
    }
}
