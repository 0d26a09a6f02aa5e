import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "focuschecks.js" as Focus

// A kit menu as the desktop's bridge is told of it (the Trades tab's direction menu): opened from
// its chip by a key, the focus lands on the current choice and a reader hears it there, once and
// nothing before it, each arrow's step is heard once, and the chip is heard again as Escape
// closes the menu.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "MenuFocus"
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
            verify(A11y.recordEvents(), "an update handler was installed before the recorder")
            tryVerify(() => A11y.eventsHandedOn(), Rig.waitMs, "Qt hands no accessibility events on")
            Rig.setup(true, false)
            Rig.setTrades([{ idx: 1, dir: "LONG", qty: 1, entry: 2300, exit: 2301, net: 120,
                             feesUsd: 0, via: "TP", closeUtc: "2024-05-01 01:00:00",
                             closeTk: "05-01 11:00:00" }])
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            tryVerify(() => {
                Rig.advance(0.5)
                Rig.answerAll()
                return !App.splash.shown
            }, Rig.waitMs)
        }

        function cleanupTestCase() {
            root.destroy()
        }

        function test_menuIsHeard() {
            DashboardStore.tab = MainTab.Trades
            tryVerify(() => findChild(root, "tabLayer" + MainTab.Trades).opacity === 1, Rig.waitMs)
            const window = scene.Window.window
            const chip = findChild(root, "tradesDirection")
            findChild(root, "tradesView").viewModel.dirFilter = 1
            chip.forceActiveFocus(Qt.TabFocusReason)
            tryCompare(window, "activeFocusItem", chip, Rig.waitMs)
            A11y.clearEvents()
            keyClick(Qt.Key_Space)
            Focus.landsOn(testCase, window, findChild(window.contentItem, "tradesDirectionItem1"),
                          true)
            keyClick(Qt.Key_Down)
            Focus.landsOn(testCase, window, findChild(window.contentItem, "tradesDirectionItem2"),
                          true)
            keyClick(Qt.Key_Escape)
            Focus.landsOn(testCase, window, chip, true)
            // The chip's focus comes back after the events the opening left to run: every Focus
            // event of the opening is in. A reader told of the menu too, or of a step twice,
            // speaks it twice.
            compare(JSON.stringify(A11y.events().filter(e => e.type === "Focus")
                                                .map(e => e.object)),
                    JSON.stringify(["tradesDirectionItem1", "tradesDirectionItem2",
                                    "tradesDirection"]))
        }
    }
}
