import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "focuschecks.js" as Focus

// The first run, the way the program starts: each screen of it puts the focus on its first
// shown control and a reader is told. The welcome page at launch, the connect page after
// «Подключить» (its first Tab going on from there), the welcome page again after «Назад». The
// save button keeps the focus through its check and reads «Готово» once it passed, with the
// ring after the keyboard: the reader, still at it, is told its new name and no Focus event.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "LaunchFirstRun"
        when: windowShown

        property var window

        function initTestCase() {
            A11y.activate()
            verify(A11y.recordEvents(), "an update handler was installed before the recorder")
            tryVerify(() => A11y.eventsHandedOn(), Rig.waitMs, "Qt hands no accessibility events on")
            Rig.setup(false, false)
            window = Qt.createQmlObject("import Quillowmarsten; Main {}", scene)
            verify(window)
            window.requestActivate()
            tryVerify(() => window.active, Rig.waitMs)
        }

        function cleanupTestCase() {
            window.destroy()
        }

        function find(name) {
            return findChild(window.contentItem, name)
        }

        function test_1_welcomeAtLaunch() {
            tryVerify(() => find("OnboardingView") !== null, Rig.waitMs)
            Focus.landsOn(testCase, window, find("onboardingConnectButton"))
        }

        function test_2_connectPage() {
            A11y.clearEvents()
            keyClick(Qt.Key_Space)
            tryVerify(() => find("onboardingBackButton") !== null, Rig.waitMs)
            Focus.landsOn(testCase, window, find("onboardingBackButton"), true)
            keyClick(Qt.Key_Tab)
            Focus.landsOn(testCase, window, find("connectionAddressField"))
        }

        function test_3_backToWelcome() {
            find("onboardingBackButton").forceActiveFocus(Qt.TabFocusReason)
            A11y.clearEvents()
            keyClick(Qt.Key_Space)
            Focus.landsOn(testCase, window, find("onboardingConnectButton"), true)
            keyClick(Qt.Key_Space)
            Focus.landsOn(testCase, window, find("onboardingBackButton"), true)
        }

        function test_4_doneAfterTheCheck() {
            const token = find("connectionTokenField")
            token.forceActiveFocus(Qt.TabFocusReason)
            for (const c of "tok")
                keyClick(c)
            const save = find("connectionSaveButton")
            tryVerify(() => save.enabled, Rig.waitMs)
            save.forceActiveFocus(Qt.TabFocusReason)
            A11y.clearEvents()
            keyClick(Qt.Key_Space)
            // The check's requests, answered as they come.
            tryVerify(() => {
                Rig.answerAll()
                return save.text === "Готово"
            }, Rig.waitMs)
            tryCompare(window, "activeFocusItem", save, Rig.waitMs)
            tryVerify(() => save.visualFocus, Rig.waitMs, "no ring on the save button")
            tryVerify(() => A11y.events().some(e => e.type === "NameChanged"
                                               && e.object === "connectionSaveButton"
                                               && e.name === "Готово"), Rig.waitMs,
                      "the bridge was not told the button's new name")
            const moves = A11y.events().filter(e => e.type === "Focus")
            compare(moves.length, 0, JSON.stringify(moves.map(e => e.object + " " + e.name)))
        }
    }
}
