import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "focuschecks.js" as Focus

// A start with the app lock on, the way the program starts: the window is built covered and
// shown, and the password prompt over the cover opens on its field, told to a reader, even
// when the window becomes active only after the prompt came up. The dashboard does not answer,
// so the offline splash waits beneath; once unlocked its first button takes the focus. Each
// password sent is told to a reader once, where the focus lands.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "LaunchWithLock"
        when: windowShown

        property var window

        function initTestCase() {
            A11y.activate()
            verify(A11y.recordEvents(), "an update handler was installed before the recorder")
            tryVerify(() => A11y.eventsHandedOn(), Rig.waitMs, "Qt hands no accessibility events on")
            Rig.setup(true, true)
            // The program's window, built and shown; the test's own window keeps the keyboard
            // until the new one is activated.
            window = Qt.createQmlObject("import Quillowmarsten; Main {}", scene)
            verify(window)
        }

        function cleanupTestCase() {
            window.destroy()
        }

        function test_1_promptOpensOnItsField() {
            const prompt = findChild(window.contentItem, "ownerPasswordPrompt")
            tryVerify(() => prompt.visible && Rig.pendingAuth() > 0, Rig.waitMs)
            // A window manager activates the window once it is up, after the prompt opened.
            window.requestActivate()
            Focus.landsOn(testCase, window, findChild(prompt, "lockPasswordField"))
        }

        function focusEvents() {
            return A11y.events().filter(e => e.type === "Focus")
        }

        function describe(events) {
            return JSON.stringify(events.map(e => e.object + " " + e.role + " \"" + e.name + "\""))
        }

        // A password typed into the prompt and sent with Return, the check ending with
        // `outcome`: the prompt's controls give way to its check, then the prompt goes.
        function submitPassword(outcome) {
            const prompt = findChild(window.contentItem, "ownerPasswordPrompt")
            const field = findChild(prompt, "lockPasswordField")
            tryVerify(() => prompt.visible && window.activeFocusItem === field, Rig.waitMs)
            keyClick("a")
            A11y.clearEvents()
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(prompt, "lockPasswordChecking").visible, Rig.waitMs)
            // The window showed before the root view came, so the start's first lock state
            // asked too; the desktop's check cancels an earlier attempt as a later one comes.
            while (Rig.pendingAuth() > 1)
                Rig.finishAuth(2)
            Rig.finishAuth(outcome)
            tryVerify(() => !prompt.visible, Rig.waitMs)
        }

        // A wrong password: the focus lands on the cover, named, told once; the prompt, whose
        // controls hid and whose name went with it, is never told.
        function test_2_wrongPasswordIsToldWhereTheFocusLands() {
            tryVerify(() => {
                Rig.failNetwork("/api/data")
                Rig.advance(0.5)
                return App.splash.offline
            }, Rig.waitMs)
            submitPassword(1)
            const cover = findChild(window.contentItem, "LockCover")
            tryVerify(() => App.lock.hasLockHint && cover.visible, Rig.waitMs)
            tryVerify(() => window.activeFocusItem === cover, Rig.waitMs)
            Focus.landsOn(testCase, window, cover)
            const told = focusEvents()
            compare(told.length, 1, describe(told))
        }

        // Another attempt from the cover's button, by the keys: the right password opens the
        // app, and the offline splash beneath takes the focus with its first button, the one
        // place told since Return.
        function test_3_offlineSplashBeneathTakesTheFocusOnUnlock() {
            const cover = findChild(window.contentItem, "LockCover")
            keyClick(Qt.Key_Tab)
            Focus.landsOn(testCase, window, findChild(cover, "lockButton"), true)
            keyClick(Qt.Key_Space)
            submitPassword(0)
            tryVerify(() => !App.lock.covered, Rig.waitMs)
            const splash = findChild(window.contentItem, "SplashOverlay")
            verify(splash.visible && App.splash.offline)
            Focus.landsOn(testCase, window, findChild(splash, "splashRetry"), true)
            const told = focusEvents()
            compare(told.length, 1, describe(told))
        }
    }
}
