import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// The lock cover at launch over the splash, loading or offline: nothing of the splash is in the
// tree a reader walks, and what a reader kept of it reports hidden; the cover's button is all
// there is to press.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        name: "LockOverSplash"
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

        function initTestCase() {
            A11y.activate()
            Rig.setup(true, true)
            root = rootComponent.createObject(scene)
            tryVerify(() => Rig.keychainLoaded(), Rig.waitMs)
            App.setScenePhase(App.Active)
            tryVerify(() => Rig.pendingAuth() === 1, Rig.waitMs)
            // Cancelled: the cover stays, without the password prompt over it.
            Rig.finishAuth(2)
            tryVerify(() => !App.lock.authBusy, Rig.waitMs)
            verify(findChild(root, "LockCover").visible)
        }

        function within(item, ancestor) {
            for (let p = item; p; p = p.parent)
                if (p === ancestor)
                    return true
            return false
        }

        function test_splashIsSilent_data() {
            return [ { tag: "loading", offline: false,
                       kept: ["splashName", "splashProgress", "splashStep"] },
                     { tag: "offline", offline: true,
                       kept: ["splashName", "splashOfflineTitle", "splashRetry",
                              "splashConnection"] } ]
        }

        function test_splashIsSilent(data) {
            if (data.offline) {
                tryVerify(() => {
                    Rig.failNetwork("/api/data")
                    Rig.advance(0.5)
                    return App.splash.offline
                }, Rig.waitMs)
            }
            const splash = findChild(root, "SplashOverlay")
            verify(splash.visible)
            compare(App.splash.offline, data.offline)
            verify(findChild(root, "LockCover").visible)

            const all = A11y.elements(root, true)
            const inside = all.filter(e => e.object !== splash && within(e.object, splash))
            compare(inside.map(e => e.role + " " + e.name), [])
            compare(all.filter(e => e.shown && e.role === "Button").map(e => e.name),
                    ["Ввести код-пароль"])

            // What a reader met before the cover came, asked again, is hidden.
            for (const name of data.kept) {
                const item = findChild(splash, name)
                verify(item.visible, name)
                const kept = A11y.element(item)
                verify(kept.role !== undefined, name)
                verify(!kept.shown, name + " " + kept.role + " " + kept.name)
            }
        }
    }
}
