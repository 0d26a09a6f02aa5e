import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// Without a token: onboarding until it completes with a token stored; a deleted token brings it
// back.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "OnboardingRoute"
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
            Rig.setup(false, false)
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => Rig.keychainLoaded(), Rig.waitMs)
        }

        function test_1_noTokenShowsOnboarding() {
            tryVerify(() => routedName() === "OnboardingView", Rig.waitMs)
            compare(App.root.screen, 0)
        }

        function test_1b_splashNeverCoversOnboarding() {
            // The store polls the default address even without a token; when it does not
            // answer, the offline panel must not hide the way to enter another one.
            tryVerify(() => Rig.pendingCount("/api/data") > 0, Rig.waitMs)
            Rig.failNetwork("/api/data")
            tryVerify(() => App.splash.offline, Rig.waitMs)
            verify(!findChild(root, "SplashOverlay").visible)
            verify(findChild(root, "onboardingConnectButton").visible)
        }

        // True when the pixel at (x, y) of `image` (in `root`'s coordinates) is `color`.
        function paints(image, x, y, color) {
            const shown = image.pixel(Math.floor(x), Math.floor(y))
            return Math.abs(shown.r - color.r) < 0.02 && Math.abs(shown.g - color.g) < 0.02
                   && Math.abs(shown.b - color.b) < 0.02
        }

        // The four sides of the ring `item` shows, as the window paints them: none cut off by
        // the window's edge or hidden under what lies beside the control.
        function ringPaintedWhole(item) {
            const ring = findChild(item, "focusRing")
            verify(ring !== null && ring.visible, item.objectName + " shows no ring")
            const at = ring.mapToItem(root, 0, 0)
            const left = at.x
            const top = at.y
            const right = at.x + ring.width
            const bottom = at.y + ring.height
            verify(left >= 0 && top >= 0 && right <= root.width && bottom <= root.height,
                   item.objectName + "'s ring leaves the window")
            const image = grabImage(root)
            const x = (left + right) / 2
            const y = (top + bottom) / 2
            for (const side of [["top", x, top + 1], ["bottom", x, bottom - 1],
                                ["left", left + 1, y], ["right", right - 1, y]])
                verify(paints(image, side[1], side[2], Theme.focusRing),
                       item.objectName + "'s ring does not show its " + side[0] + " stroke: "
                       + image.pixel(Math.floor(side[1]), Math.floor(side[2])))
        }

        // The welcome page's one control, focused without a ring after a press of the pointer,
        // shows it at a Tab; on the connect page «Назад» shows its ring whole, its foot over the
        // editor below it.
        function test_1c_ringsWholeByKeys() {
            tryVerify(() => routedName() === "OnboardingView", Rig.waitMs)
            const connect = findChild(root, "onboardingConnectButton")
            tryVerify(() => connect.activeFocus, Rig.waitMs)
            mouseClick(root, root.width / 2, 4)
            verify(connect.activeFocus)
            verify(!connect.visualFocus, "a ring after a press of the pointer")
            keyClick(Qt.Key_Tab)
            tryVerify(() => connect.visualFocus, Rig.waitMs, "Tab shows no ring")
            verify(connect.activeFocus)
            waitForRendering(root)
            ringPaintedWhole(connect)
            keyClick(Qt.Key_Space)
            tryVerify(() => {
                const back = findChild(root, "onboardingBackButton")
                return back !== null && back.activeFocus && back.visualFocus
            }, Rig.waitMs, "«Назад» holds no focus with its ring")
            const back = findChild(root, "onboardingBackButton")
            waitForRendering(root)
            ringPaintedWhole(back)
            keyClick(Qt.Key_Space)
            tryVerify(() => connect.visible && connect.activeFocus, Rig.waitMs)
        }

        function test_2_tokenAloneKeepsOnboarding() {
            Rig.saveToken("tok")
            tryVerify(() => SettingsStore.hasToken, Rig.waitMs)
            // The route follows the token in the same call that stores it, so it is final here.
            compare(App.root.screen, 0)
            compare(routedName(), "OnboardingView")
        }

        function test_3_finishShowsTabs() {
            App.root.finishOnboarding()
            tryVerify(() => routedName() === "mainTabs", Rig.waitMs)
        }

        function test_4_deletedTokenReturnsToOnboarding() {
            Rig.deleteToken()
            tryVerify(() => !SettingsStore.hasToken, Rig.waitMs)
            tryVerify(() => routedName() === "OnboardingView", Rig.waitMs)
        }
    }
}
