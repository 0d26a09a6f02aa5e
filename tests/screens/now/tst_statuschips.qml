import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// The status card's market chips follow their list as it grows and shrinks while the card is
// shown: from three to two, one, none and back, and from three to none at once, with not one
// QML warning on the way (a delegate reading past the list's end warns), and a card whose
// chips stay the same keeps their items as its other texts change.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "StatusChips"
        when: windowShown

        Component {
            id: rootComponent
            RootView {
                width: 390
                height: 844
            }
        }

        property var root
        property int heartbeat: 2

        // The day with the ATAS and reconciliation chips where asked, and the session's phase
        // chip through the markets.
        function show(atas, recon, phase) {
            const day = { nowUtc: "2024-05-01 10:00:00", lastHbAgeSec: heartbeat }
            if (atas)
                day.atasRunning = true
            if (recon)
                day.recon = { ok: true }
            Rig.setDay(JSON.stringify(day))
            Rig.setMarkets(JSON.stringify(phase ? { botSession: "Азия" } : {}))
            Rig.refreshAll()
            Rig.answerAll()
        }

        function chips() {
            return findChild(root, "statusChips")
        }

        function texts() {
            const out = []
            for (let i = 0; i < chips().count; ++i)
                out.push(chips().itemAt(i).text)
            return JSON.stringify(out)
        }

        function initTestCase() {
            Rig.setup()
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            show(true, true, true)
            tryVerify(() => {
                Rig.advance(0.5)
                Rig.answerAll()
                return !App.splash.shown
            }, Rig.waitMs)
            tryVerify(() => chips() !== null && chips().count === 3, Rig.waitMs)
        }

        function cleanupTestCase() {
            root.destroy()
        }

        // Any warning fails the test, a TypeError of a delegate above all.
        function init() {
            failOnWarning(/.?/)
        }

        function test_chipsFollowTheirList() {
            const steps = [
                { atas: true, recon: true, phase: true, shown: ["ATAS ✓", "Сверка ✓", "Азия"] },
                { atas: true, recon: true, phase: false, shown: ["ATAS ✓", "Сверка ✓"] },
                { atas: true, recon: false, phase: false, shown: ["ATAS ✓"] },
                { atas: false, recon: false, phase: false, shown: [] },
                { atas: true, recon: true, phase: true, shown: ["ATAS ✓", "Сверка ✓", "Азия"] },
                { atas: false, recon: false, phase: false, shown: [] },
            ]
            for (const step of steps) {
                show(step.atas, step.recon, step.phase)
                tryVerify(() => texts() === JSON.stringify(step.shown), Rig.waitMs,
                          "the chips show " + texts() + ", not " + JSON.stringify(step.shown))
                // A frame drawn with the new list.
                grabImage(root)
            }
        }

        // The heartbeat's age changes the card's subtitle only: the chips keep their items.
        function test_sameChipsKeepTheirItems() {
            show(true, true, true)
            tryCompare(chips(), "count", 3, Rig.waitMs)
            const first = chips().itemAt(0)
            const card = findChild(root, "nowStatusCard")
            const spoken = card.Accessible.name
            heartbeat = 7
            show(true, true, true)
            tryVerify(() => card.Accessible.name !== spoken, Rig.waitMs,
                      "the card never took the new heartbeat")
            compare(chips().itemAt(0), first, "the chips were made anew")
        }
    }
}
