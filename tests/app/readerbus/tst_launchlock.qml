import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "focuschecks.js" as Focus

// A start with the app lock on, the way the program starts: the window is built covered and
// shown, and the password prompt over the cover opens on its field, told to a reader, even
// when the window becomes active only after the prompt came up. The dashboard does not answer,
// so the offline splash waits beneath; once unlocked its first button takes the focus.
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

        function test_2_offlineSplashBeneathTakesTheFocusOnUnlock() {
            tryVerify(() => {
                Rig.failNetwork("/api/data")
                Rig.advance(0.5)
                return App.splash.offline
            }, Rig.waitMs)
            keyClick(Qt.Key_Return)
            // The window showed before the root view came, so the start's first lock state asked
            // too; the desktop's check cancels an earlier attempt as a later one comes.
            while (Rig.pendingAuth() > 1)
                Rig.finishAuth(2)
            Rig.finishAuth(0)
            tryVerify(() => !App.lock.covered, Rig.waitMs)
            const splash = findChild(window.contentItem, "SplashOverlay")
            verify(splash.visible && App.splash.offline)
            Focus.landsOn(testCase, window, findChild(splash, "splashRetry"), true)
        }
    }
}
