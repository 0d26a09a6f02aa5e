import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// The tour over the real tab container: it starts by itself after the first data, goes from
// the intro cards through the section list to a step by taps, moves the app to each step's
// tab, and keeps every touch outside its card away from the screens below.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "TourViews"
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
            // A first start: no saved progress.
            Rig.setup(true, false, false)
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            tryVerify(() => Rig.pendingCount("/api/data") > 0, Rig.waitMs)
            Rig.answerAll()
            // The splash runs out once the first answers are in and its time is up.
            tryVerify(() => {
                if (App.splash.shown) {
                    Rig.advance(0.5)
                    Rig.answerAll()
                }
                return !App.splash.shown
            }, Rig.waitMs)
        }

        function tap(name) {
            const item = findChild(root, name)
            verify(item !== null, name)
            verify(item.visible, name + " visible")
            mouseClick(item)
        }

        // The card of the shown step, once it has settled.
        function settledTip() {
            tryVerify(() => {
                const tip = findChild(root, "tutorialTip")
                return tip !== null && tip.opacity === 1
            }, Rig.waitMs)
            return findChild(root, "tutorialTip")
        }

        function test_1_introToListToStepByTaps() {
            // The first data started the tour by itself.
            tryVerify(() => findChild(root, "tutorialIntro") !== null, Rig.waitMs)
            compare(TutorialController.screen, TutorialController.Intro)
            tap("tutorialIntroNext")
            compare(TutorialController.introCard, 1)
            tap("tutorialIntroNext")
            compare(TutorialController.introPrimaryTitle, "Начать обучение")
            tap("tutorialIntroNext")
            tryVerify(() => findChild(root, "tutorialSectionList") !== null, Rig.waitMs)
            compare(TutorialController.screen, TutorialController.List)
            verify(!findChild(root, "tutorialListBack").visible)
            tap("tutorialListPrimary")
            compare(TutorialController.screen, TutorialController.Step)
            compare(TutorialController.sectionId, "now")
            verify(settledTip().visible)
        }

        function test_2_tapsOutsideTheCardReachNothing() {
            if (TutorialController.screen !== TutorialController.Step)
                TutorialController.playSection("now")
            const tip = settledTip()
            const tab = DashboardStore.tab
            // The tab bar below the dim, and a point of the page away from the card.
            tap("tabButton" + MainTab.Market)
            const outside = tip.y > 200 ? 40 : 800
            mouseClick(root, 195, outside)
            compare(DashboardStore.tab, tab)
            compare(TutorialController.screen, TutorialController.Step)
            // A screen's own tap handlers get nothing either: neither through the dim nor
            // through the spotlight's hole (the status card opens the system sheet on a tap).
            compare(TutorialController.sectionId, "now")
            compare(TutorialController.stepIndex, 0)
            const ring = findChild(root, "tutorialRing")
            verify(ring.visible)
            mouseClick(ring)
            const nowView = findChild(root, "nowView")
            verify(!nowView.viewModel.showSystem)
            // The card's own buttons still work, and a tap on one reaches no tap handler of the
            // page beneath it (a card there once switched the tab as the tour moved on).
            const next = findChild(root, "tutorialNext")
            const page = findChild(nowView, "nowScroll").contentItem
            const under = next.mapToItem(page, next.width / 2, next.height / 2)
            const probe = Qt.createQmlObject(
                "import QtQuick; Item { width: 40; height: 40; property int taps: 0; "
                + "TapHandler { onTapped: parent.taps++ } }", page)
            probe.x = under.x - 20
            probe.y = under.y - 20
            const step = TutorialController.stepIndex
            tap("tutorialNext")
            compare(TutorialController.stepIndex, step + 1)
            compare(probe.taps, 0)
            probe.destroy()
        }

        function test_3_followStepSwitchesTab() {
            // A trade sheet open under the tour is closed by a step.
            Rig.openTradeSheet("t-1")
            compare(Rig.tradeSheet(), "t-1")
            const journalFetches = Rig.sentCount("/api/journal-days")
            TutorialController.playSection("journal")
            tryCompare(DashboardStore, "tab", MainTab.Journal, Rig.waitMs)
            compare(Rig.tradeSheet(), "")
            // Selecting the Journal tab fetched its days.
            compare(Rig.sentCount("/api/journal-days"), journalFetches + 1)
            settledTip()
            TutorialController.playSection("signals")
            tryCompare(DashboardStore, "tab", MainTab.Signals, Rig.waitMs)
            // Leaving the tour leaves the tab where the tour was.
            tap("tutorialSkipAll")
            compare(TutorialController.screen, TutorialController.Hidden)
            compare(DashboardStore.tab, MainTab.Signals)
            tryVerify(() => findChild(root, "tutorialCoach") === null, Rig.waitMs)
        }
    }
}
