import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// With a stored token: the tabs, the access-denied screen while the data endpoint refuses (also
// with data already on screen), and the tabs again once it answers.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "Routing"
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

        function routedName() {
            const loader = findChild(root, "routed")
            return loader && loader.item ? loader.item.objectName : ""
        }

        function initTestCase() {
            Rig.setup(true, false)
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => Rig.keychainLoaded(), Rig.waitMs)
        }

        function test_1_tokenRoutesToTabs() {
            tryCompare(App.root, "screen", 2, Rig.waitMs)
            tryVerify(() => routedName() === "mainTabs", Rig.waitMs)
        }

        function test_2_refusalShowsAccessDenied() {
            tryVerify(() => Rig.pendingCount("/api/data") > 0, Rig.waitMs)
            verify(Rig.answerStatus("/api/data", 401))
            tryVerify(() => routedName() === "AccessDeniedView", Rig.waitMs)
        }

        function test_3_answerReturnsToTabs() {
            Rig.refreshAll()
            tryVerify(() => Rig.pendingCount("/api/data") > 0, Rig.waitMs)
            verify(Rig.answerData())
            tryVerify(() => routedName() === "mainTabs", Rig.waitMs)
        }

        function test_4_refusalWithDataOnScreen() {
            // Data are held now; a later refusal still replaces the tabs.
            Rig.refreshAll()
            tryVerify(() => Rig.pendingCount("/api/data") > 0, Rig.waitMs)
            verify(Rig.answerStatus("/api/data", 403))
            tryVerify(() => routedName() === "AccessDeniedView", Rig.waitMs)
        }
    }
}
