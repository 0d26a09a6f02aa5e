import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "../layoutchecks.js" as Layout

// The Journal tab's layout: the "Нет данных бота" card shows the server's reason whole, the
// folder it names included, wrapped inside the card on every screen size.
Item {
    id: scene
    width: 820
    height: 1180

    readonly property string reason: "Журнал бота для счёта 987654321 не найден в "
                                     + "C:\\Users\\bot\\ATAS\\journal"
    readonly property string day: JSON.stringify({ empty: true, emptyReason: reason,
                                                   nowUtc: "2024-05-01 10:00:00" })

    TestCase {
        id: testCase
        name: "JournalLayout"
        when: windowShown

        Component {
            id: rootComponent
            RootView {}
        }

        property var root: null
        property var screen

        function initTestCase() {
            Rig.setup()
            Rig.setDay(scene.day)
        }

        function cleanupTestCase() {
            Rig.setTextRatio(1)
        }

        // The text size is read when the screens are built: a new root at each size.
        function build(width, height, ratio) {
            if (root !== null)
                root.destroy()
            Rig.setTextRatio(ratio)
            root = rootComponent.createObject(scene, { width: width, height: height })
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            tryVerify(() => {
                Rig.advance(0.5)
                Rig.answerAll()
                return !App.splash.shown
            }, Rig.waitMs)
            mouseClick(findChild(root, "tabButton" + MainTab.Journal))
            screen = findChild(root, "journalView")
            tryCompare(screen.viewModel, "content", JournalViewModel.NoBotData, Rig.waitMs)
            waitForRendering(root)
        }

        function test_noBotDataReasonWhole_data() {
            return [ { tag: "small, text ×1.35", width: 320, height: 568, ratio: 1.35 },
                     { tag: "small", width: 320, height: 568, ratio: 1 },
                     { tag: "phone", width: 390, height: 844, ratio: 1 },
                     { tag: "large", width: 430, height: 932, ratio: 1 },
                     { tag: "tablet", width: 820, height: 1180, ratio: 1 } ]
        }

        function test_noBotDataReasonWhole(data) {
            build(data.width, data.height, data.ratio)
            const card = findChild(screen, "journalNoBotData")
            verify(card.visible)
            let shown = null
            Layout.eachShownText(card, true, function(text) {
                if (text.text.indexOf("не найден") >= 0)
                    shown = text
            })
            verify(shown !== null, "no reason on the card")
            compare(shown.text, scene.reason)
            compare(shown.textFormat, Text.PlainText)
            verify(!shown.truncated, "reason cut")
            const outside = Layout.textsOutside(card, card)
            verify(outside.length === 0, outside.join("; "))
        }
    }
}
