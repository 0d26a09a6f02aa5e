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

        // The elements of the walk `all` that are not `element` or inside it.
        function outside(all, element) {
            const at = all.indexOf(element)
            let end = at + 1
            while (end < all.length && all[end].depth > element.depth)
                ++end
            return all.slice(0, at).concat(all.slice(end))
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
                { tag: "Now", tab: MainTab.Now, texts: ["ПОЗИЦИЯ", "Нет", "Бот ждёт сигнал"] },
                { tag: "Trades", tab: MainTab.Trades, texts: ["Сделки", "Сделок за день пока нет"] },
                { tag: "Signals", tab: MainTab.Signals, texts: ["Сигналы", "Сигналов пока нет"] },
                { tag: "Market", tab: MainTab.Market, texts: ["Рынок", "Уровней пока нет"] },
                { tag: "Journal", tab: MainTab.Journal, texts: ["Журнал", "ЗАПУСКИ БОТА"] },
                { tag: "Settings", tab: MainTab.More, texts: ["Настройки", "ПОДКЛЮЧЕНИЕ", "Адрес: dash.test"] },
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
            // Only the window's empty containers stand outside it, silent.
            for (const e of outside(all, dialogs[0]))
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

        // One-minute bars up to the timeline's start (2024-05-01 10:00 UTC), drifting up.
        function bars(count) {
            const end = 1714557600 - 60
            const out = []
            for (let i = 0; i < count; ++i) {
                const o = 2300 + i * 0.1
                out.push({ t: end - 60 * (count - 1 - i), o: o, h: o + 0.6, l: o - 0.5,
                           c: o + 0.2, v: 100 + i, av: 60, bv: 40 + i })
            }
            return JSON.stringify(out)
        }

        function trade(idx, dir, net, minute) {
            return {
                idx: idx, dir: dir, qty: 1, entry: 2300 + idx, exit: 2301 + idx, net: net,
                feesUsd: 1.5, via: net >= 0 ? "TP" : "SL",
                closeUtc: "2024-05-01 0" + minute + ":00:00",
                closeTk: "05-01 1" + minute + ":00:00"
            }
        }

        // Fresh answers with the bars and trades above, on every tab.
        function withBarsAndTrades() {
            Rig.setBars(bars(240))
            Rig.setTrades([trade(1, "LONG", 120, 1), trade(2, "SHORT", -40, 2),
                           trade(3, "LONG", 30, 3)])
            Rig.refreshAll()
            Rig.answerAll()
            // After an empty answer the next fetch of bars follows the loop's wait.
            const placeholder = findChild(root, "chartPlaceholder")
            for (let i = 0; i < 300 && placeholder.visible; ++i) {
                Rig.advance(1)
                Rig.answerAll()
                wait(0)
            }
            verify(!placeholder.visible, "the chart shows bars")
        }

        function named(all, name) {
            return all.filter(e => e.name === name)
        }

        // A block built twice for two layouts (large text, landscape) shows one of them; the
        // other is not in the tree at all, nor is anything else that is not on screen.
        function test_5_nothingHiddenInTheOpenTab() {
            withBarsAndTrades()
            for (let t = 0; t < 6; ++t) {
                openTab(t)
                compare(A11y.hiddenInside(root, findChild(root, "tabLayer" + t)), [],
                        "tab " + t)
            }
            openTab(0)
            show("tab 0 with bars")
            const all = A11y.elements(root, true)
            compare(named(all, "Окно 15м").length, 1)
            const tiles = findChild(root, "allTimeBlock").view
            for (const tile of ["today", "total", "balance", "trades", "winRate"]) {
                const spoken = tiles[tile].spoken
                verify(spoken.length > 0, tile)
                compare(named(all, spoken).length, 1, tile)
            }
        }

        function test_6_fullChartHasItsControlsOnce() {
            openTab(0)
            const expand = A11y.elements(root).filter(e => e.role === "Button"
                                                           && e.name === "Развернуть график")
            compare(expand.length, 1)
            mouseClick(expand[0].object)
            tryVerify(() => A11y.elements(root).some(e => e.role === "Dialog" && e.modal), 5000,
                      A11y.dump(root))
            wait(400)
            show("full chart")
            const all = A11y.elements(root, true)
            const dialog = all.filter(e => e.role === "Dialog" && e.shown)
            compare(dialog.length, 1)
            compare(A11y.hiddenInside(root, dialog[0].object), [])
            compare(named(all, "Окно 15м").length, 1, named(all, "Окно 15м").map(e => e.role + (e.shown ? "" : " hidden")
                                                                + " " + e.depth).join("; "))
            compare(all.filter(e => e.role === "PageTab").length, 0)
            mouseClick(findChild(root.Window.window.contentItem, "chartBackButton"))
            tryVerify(() => !A11y.elements(root).some(e => e.role === "Dialog"))
        }

        // A card's figures are read with their captions, one element each.
        function test_7_figuresWithTheirLabels_data() {
            return [
                { tag: "day total", tab: MainTab.Trades, prefix: "Итог дня · закрытые, после комиссий: " },
                { tag: "count", tab: MainTab.Trades, prefix: "Сделок: 3" },
                { tag: "win rate", tab: MainTab.Trades, prefix: "Винрейт: 67%, 2 / 1" },
                { tag: "profit factor", tab: MainTab.Trades, prefix: "Профит-фактор: " },
                { tag: "expectancy", tab: MainTab.Trades, prefix: "Матожидание: " },
                { tag: "fees", tab: MainTab.Trades, prefix: "Комиссии: " },
                { tag: "risk limit", tab: MainTab.Now, prefix: "Дневной убыток: 0.00" },
            ]
        }

        function test_7_figuresWithTheirLabels(data) {
            openTab(data.tab)
            const heard = names(A11y.elements(root))
            compare(heard.filter(n => n.startsWith(data.prefix)).length, 1,
                    JSON.stringify(heard))
            // The caption is not read again on its own.
            const caption = data.prefix.split(":")[0]
            compare(heard.indexOf(caption), -1, caption)
            openTab(0)
        }

        // Trade rows read their side, texts and the exit once.
        function test_8_tradeRows() {
            openTab(1)
            const rows = A11y.elements(root).filter(e => e.role === "Button"
                                                         && /^(LONG|SHORT), /.test(e.name))
            compare(rows.length, 3)
            verify(rows.some(e => e.name.startsWith("SHORT, ")))
            openTab(0)
        }

        // The lock cover and the password prompt over it are modal: nothing else is reachable,
        // and the cover's button is named by what it does.
        function test_9_lockLayersAreModal() {
            App.lock.lockOn = true
            App.setScenePhase(App.Background)
            App.setScenePhase(App.Active)
            tryVerify(() => Rig.pendingAuth() === 1)
            const prompt = findChild(root.Window.window.contentItem, "ownerPasswordPrompt")
            tryVerify(() => prompt.visible)
            show("password prompt")
            let all = A11y.elements(root)
            let dialogs = all.filter(e => e.role === "Dialog")
            compare(dialogs.length, 1)
            verify(dialogs[0].modal)
            compare(dialogs[0].object, prompt)
            compare(all.filter(e => e.role === "PageTab").length, 0)
            verify(!all.some(e => e.name === "Данные скрыты. Подтвердите, что это\u00A0вы."))

            Rig.finishAuth(2)
            tryVerify(() => !prompt.visible)
            show("lock cover")
            all = A11y.elements(root)
            dialogs = all.filter(e => e.role === "Dialog")
            compare(dialogs.length, 1)
            verify(dialogs[0].modal)
            compare(dialogs[0].object, findChild(root, "LockCover"))
            for (const e of outside(all, dialogs[0]))
                verify(e.role === "Client" && e.name === "", e.role + " " + e.name)
            const buttons = all.filter(e => e.role === "Button")
            compare(names(buttons), ["Ввести код-пароль"])
            // The brand mark is a decoration.
            compare(all.filter(e => e.role === "Client" && e.depth > dialogs[0].depth).length, 0)

            App.lock.lockOn = false
            tryVerify(() => !findChild(root, "LockCover").visible)
            tryVerify(() => A11y.elements(root).filter(e => e.role === "PageTab").length === 6)
        }
    }
}
