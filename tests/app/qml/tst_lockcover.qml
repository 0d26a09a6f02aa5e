import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// The lock cover over the routed screen: shown at launch with the lock on, asks on activation,
// hides the data while inactive without asking again, and re-arms after the background.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "LockCover"
        when: windowShown
        width: 390
        height: 844

        Component {
            id: rootComponent
            RootView {
                width: 390
                height: 844
            }
        }

        property var root

        function cover() {
            return findChild(root, "LockCover")
        }

        function initTestCase() {
            Rig.setup(true, true)
            root = rootComponent.createObject(scene)
            tryVerify(() => Rig.keychainLoaded(), Rig.waitMs)
        }

        function test_1_coveredBeforeActivation() {
            verify(cover().visible)
            // Nothing under the cover takes input.
            verify(!findChild(root, "routed").enabled)
            compare(Rig.pendingAuth(), 0)
        }

        function test_2_activationAsksOnce() {
            App.setScenePhase(App.Active)
            tryVerify(() => Rig.pendingAuth() === 1, Rig.waitMs)
            verify(cover().visible)
        }

        function test_3_successUncovers() {
            Rig.finishAuth(0)
            tryVerify(() => !cover().visible, Rig.waitMs)
        }

        function test_4_inactiveCoversWithoutPrompt() {
            App.setScenePhase(App.Inactive)
            verify(cover().visible)
            App.setScenePhase(App.Active)
            verify(!cover().visible)
            compare(Rig.pendingAuth(), 0)
        }

        function test_5_backgroundRearms() {
            App.setScenePhase(App.Background)
            verify(cover().visible)
            App.setScenePhase(App.Active)
            tryVerify(() => Rig.pendingAuth() === 1, Rig.waitMs)
            const reasons = Rig.authReasons()
            compare(reasons[reasons.length - 1], "Открыть данные бота")
        }

        function test_6_cancelKeepsCoverAndButtonAsksAgain() {
            Rig.finishAuth(2)
            tryVerify(() => !App.lock.authBusy, Rig.waitMs)
            verify(cover().visible)
            App.lock.authenticate()
            tryVerify(() => Rig.pendingAuth() === 1, Rig.waitMs)
        }

        function test_7_failureShowsHint() {
            Rig.finishAuth(1)
            tryVerify(() => App.lock.hasLockHint, Rig.waitMs)
            verify(App.lock.passcodeFirst)
            verify(cover().visible)
        }

        function test_8_unavailableRemovesCover() {
            App.lock.authenticate()
            tryVerify(() => Rig.pendingAuth() === 1, Rig.waitMs)
            Rig.finishAuth(4)
            tryVerify(() => !cover().visible, Rig.waitMs)
        }
    }
}
