import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "focuschecks.js" as Focus

// A start where the dashboard does not answer, the way the program starts: the splash's offline
// panel comes up with the focus on its first button, told to a reader.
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

        function test_offlinePanelOpensOnItsFirstButton() {
            tryVerify(() => {
                Rig.failNetwork("/api/data")
                Rig.advance(0.5)
                return App.splash.offline
            }, Rig.waitMs)
            const splash = findChild(window.contentItem, "SplashOverlay")
            verify(splash.visible)
            Focus.landsOn(testCase, window, findChild(splash, "splashRetry"))
        }
    }
}
