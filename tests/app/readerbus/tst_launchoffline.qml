import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "focuschecks.js" as Focus

// A start where the dashboard does not answer, the way the program starts: the splash's offline
// panel comes up with the focus on its first button, told to a reader. «Повторить» pressed from
// the keyboard while the dashboard takes its time keeps the focus and its ring, shown busy and
// taking no press; Tab goes on through the panel's buttons, each move told once; a retry that
// fails leaves the focus where it is.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "LaunchOffline"
        when: windowShown

        property var window

        function initTestCase() {
            A11y.activate()
            verify(A11y.recordEvents(), "an update handler was installed before the recorder")
            tryVerify(() => A11y.eventsHandedOn(), Rig.waitMs, "Qt hands no accessibility events on")
            Rig.setup(true, false)
            window = Qt.createQmlObject("import Quillowmarsten; Main {}", scene)
            verify(window)
            window.requestActivate()
            tryVerify(() => window.active, Rig.waitMs)
        }

        function cleanupTestCase() {
            window.destroy()
        }

        function test_1_offlinePanelOpensOnItsFirstButton() {
            tryVerify(() => {
                Rig.failNetwork("/api/data")
                Rig.advance(0.5)
                return App.splash.offline
            }, Rig.waitMs)
            const splash = findChild(window.contentItem, "SplashOverlay")
            verify(splash.visible)
            Focus.landsOn(testCase, window, findChild(splash, "splashRetry"))
        }

        function focusEvents() {
            return A11y.events().filter(e => e.type === "Focus")
        }

        function describe(events) {
            return JSON.stringify(events.map(e => e.object + " " + e.role + " \"" + e.name + "\""))
        }

        function test_2_retryWaitsOnItsButton() {
            const splash = findChild(window.contentItem, "SplashOverlay")
            const retry = findChild(splash, "splashRetry")
            const connection = findChild(splash, "splashConnection")
            tryCompare(window, "activeFocusItem", retry, Rig.waitMs)
            // The keys reach «Повторить» as a user's do.
            keyClick(Qt.Key_Tab)
            Focus.landsOn(testCase, window, connection, true)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            Focus.landsOn(testCase, window, retry, true)
            A11y.clearEvents()
            keyClick(Qt.Key_Space)
            // The requests go out again and wait: the dashboard answers nothing yet.
            tryVerify(() => App.splash.retrying && Rig.pendingCount("/api/data") > 0, Rig.waitMs)
            verify(!App.splash.offline)
            tryVerify(() => findChild(splash, "splashProgress").visible, Rig.waitMs)
            compare(window.activeFocusItem, retry)
            tryVerify(() => retry.visualFocus, Rig.waitMs, "«Повторить» lost its ring")
            const busy = A11y.element(retry)
            verify(busy.shown && busy.focused && busy.busy,
                   "shown " + busy.shown + ", focused " + busy.focused + ", busy " + busy.busy)
            compare(busy.name, "Повторить")
            compare(busy.actions.length, 0, "a busy «Повторить» offers " + busy.actions)
            // A press from the keys does nothing while it is busy: the retry under way goes on.
            const sent = Rig.sentCount("/api/data")
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(Rig.sentCount("/api/data"), sent)
            verify(App.splash.retrying)
            compare(focusEvents().length, 0, describe(focusEvents()))

            keyClick(Qt.Key_Tab)
            Focus.landsOn(testCase, window, connection, true)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            Focus.landsOn(testCase, window, retry, true)
            const told = focusEvents()
            compare(told.length, 2, describe(told))

            // The dashboard still cannot be reached: the panel is back, «Повторить» no longer
            // busy and still holding the focus, and nothing moved for a reader.
            A11y.clearEvents()
            tryVerify(() => {
                Rig.failNetwork("/api/data")
                Rig.advance(0.5)
                return App.splash.offline
            }, Rig.waitMs)
            tryVerify(() => !A11y.element(retry).busy, Rig.waitMs)
            compare(window.activeFocusItem, retry)
            verify(retry.visualFocus)
            compare(A11y.element(retry).actions.length, 1)
            compare(focusEvents().length, 0, describe(focusEvents()))
        }
    }
}
