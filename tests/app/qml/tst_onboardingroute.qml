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
