import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// What a screen reader is handed: the open tab alone, each tab's key texts readable, the open
// tab announced as selected, and a sheet or the full-screen chart as a modal layer with nothing
// beneath it reachable.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "Accessibility"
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
            Rig.setup(true, false)
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null)
            tryVerify(() => Rig.pendingCount("/api/data") > 0)
            Rig.answerAll()
            for (let i = 0; i < 30 && App.splash.shown; ++i) {
                Rig.advance(0.5)
                Rig.answerAll()
                wait(0)
            }
            tryVerify(() => !App.splash.shown)
        }

        function openTab(index) {
            mouseClick(findChild(root, "tabButton" + index))
            compare(DashboardStore.tab, index)
            wait(20)
        }

        function names(elements) {
            return elements.map(e => e.name)
        }

        // Prints the tree on request (QM_A11Y_DUMP=1) for a person to read.
        function show(title) {
            if (A11y.dumpRequested())
                console.log("=== " + title + "\n" + A11y.dump(root))
        }

        function test_1_onlyTheOpenTabIsReachable() {
            for (let t = 0; t < 6; ++t) {
                openTab(t)
                show("tab " + t)
                for (let other = 0; other < 6; ++other) {
                    if (other === t)
                        continue
                    compare(A11y.reachableInside(root, findChild(root, "tabLayer" + other)), 0,
                            "tab " + other + " with tab " + t + " open")
                }
                verify(A11y.reachableInside(root, findChild(root, "tabLayer" + t)) > 1)
            }
            openTab(0)
        }

        function test_2_tabBarSelection() {
            for (const t of [0, 3]) {
                openTab(t)
                const tabs = A11y.elements(root).filter(e => e.role === "PageTab")
                compare(tabs.length, 6)
                for (let i = 0; i < 6; ++i)
                    compare(tabs[i].selected, i === t, "tab " + i)
                compare(tabs[t].name, App.bottomBar.accessibilityLabels[t])
            }
            openTab(0)
        }

        function test_3_keyTexts_data() {
            return [
                { tag: "Now", tab: 0, texts: ["ПОЗИЦИЯ", "Нет", "Бот ждёт сигнал"] },
                { tag: "Trades", tab: 1, texts: ["Сделки", "Сделок за день пока нет"] },
                { tag: "Signals", tab: 2, texts: ["Сигналы", "Сигналов пока нет"] },
                { tag: "Market", tab: 3, texts: ["Рынок", "Уровней пока нет"] },
                { tag: "Journal", tab: 4, texts: ["Журнал", "ЗАПУСКИ БОТА"] },
                { tag: "Settings", tab: 5, texts: ["Настройки", "ПОДКЛЮЧЕНИЕ", "dash.test"] },
            ]
        }

        function test_3_keyTexts(data) {
            openTab(data.tab)
            const heard = names(A11y.elements(root).filter(e => e.role === "StaticText"))
            for (const text of data.texts)
                verify(heard.indexOf(text) >= 0, text + " in " + JSON.stringify(heard))
            openTab(0)
        }

        function test_4_sheetIsModal() {
            Rig.openTradeSheet(Rig.dayTradeId(1))
            tryVerify(() => A11y.elements(root).some(e => e.role === "Dialog"))
            wait(400)
            show("trade sheet")
            const all = A11y.elements(root)
            const dialogs = all.filter(e => e.role === "Dialog")
            compare(dialogs.length, 1)
            verify(dialogs[0].modal)
            verify(dialogs[0].name.length > 0)
            // Nothing of the page or the bar is reachable; the sheet's texts and its close
            // button are, the button at its real frame, the scroll indicator not at all.
            const at = all.indexOf(dialogs[0])
            let end = at + 1
            while (end < all.length && all[end].depth > dialogs[0].depth)
                ++end
            const outside = all.slice(0, at).concat(all.slice(end))
            // Only the window's empty containers stand outside it, silent.
            for (const e of outside)
                verify(e.role === "Client" && e.name === "", e.role + " " + e.name)
            compare(all.filter(e => e.role === "PageTab").length, 0)
            const inside = all.filter(e => e.depth > dialogs[0].depth)
            verify(inside.some(e => e.role === "StaticText" && e.name === "Сделка"))
            compare(inside.filter(e => e.role === "Indicator").length, 0)
            const close = inside.filter(e => e.role === "Button" && e.name === "Закрыть")
            compare(close.length, 1)
            compare(close[0].width, 30)
            compare(close[0].height, 30)
            Rig.clearTradeSheet()
            tryVerify(() => A11y.elements(root).filter(e => e.role === "PageTab").length === 6)
        }
    }
}
