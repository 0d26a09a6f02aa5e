import QtQuick
import QtQuick.Controls
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// What a screen reader is handed: the open tab alone, each tab's key texts readable, the open
// tab announced as selected, and a sheet or the full-screen chart as a modal layer with nothing
// beneath it reachable. The tree is the one a running reader gets from the application's own
// window, tabs, editors and overlays.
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

        function openTab(index) {
            mouseClick(findChild(root, "tabButton" + index))
            compare(DashboardStore.tab, index)
            tryVerify(() => Rig.laidOut(root), Rig.waitMs)
        }

        // The trade sheet's entrance is over and its content laid out.
        function tradeSheetSettled() {
            const sheet = findChild(root.Window.window.contentItem, "tradeSheet")
            return sheet !== null && sheet.opened && Rig.laidOut(root)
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
            tryVerify(() => A11y.elements(root).some(e => e.role === "Dialog"), Rig.waitMs)
            tryVerify(() => tradeSheetSettled(), Rig.waitMs)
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
            tryVerify(() => A11y.elements(root).filter(e => e.role === "PageTab").length === 6, Rig.waitMs)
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
            tryVerify(() => {
                if (placeholder.visible) {
                    Rig.advance(1)
                    Rig.answerAll()
                }
                return !placeholder.visible
            }, Rig.waitMs, "the chart shows bars")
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
            tryVerify(() => A11y.elements(root).some(e => e.role === "Dialog" && e.modal),
                      Rig.waitMs,
                      A11y.dump(root))
            tryVerify(() => Rig.laidOut(root), Rig.waitMs)
            show("full chart")
            const all = A11y.elements(root, true)
            const dialog = all.filter(e => e.role === "Dialog" && e.shown)
            compare(dialog.length, 1)
            compare(A11y.hiddenInside(root, dialog[0].object), [])
            compare(named(all, "Окно 15м").length, 1, named(all, "Окно 15м").map(e => e.role + (e.shown ? "" : " hidden")
                                                                + " " + e.depth).join("; "))
            compare(all.filter(e => e.role === "PageTab").length, 0)
            mouseClick(findChild(root.Window.window.contentItem, "chartBackButton"))
            tryVerify(() => !A11y.elements(root).some(e => e.role === "Dialog"), Rig.waitMs)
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
            tryVerify(() => Rig.pendingAuth() === 1, Rig.waitMs)
            const prompt = findChild(root.Window.window.contentItem, "ownerPasswordPrompt")
            tryVerify(() => prompt.visible, Rig.waitMs)
            show("password prompt")
            let all = A11y.elements(root)
            let dialogs = all.filter(e => e.role === "Dialog")
            compare(dialogs.length, 1)
            verify(dialogs[0].modal)
            compare(dialogs[0].object, prompt)
            compare(all.filter(e => e.role === "PageTab").length, 0)
            verify(!all.some(e => e.name === "Данные скрыты. Подтвердите, что это\u00A0вы."))

            Rig.finishAuth(2)
            tryVerify(() => !prompt.visible, Rig.waitMs)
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
            tryVerify(() => !findChild(root, "LockCover").visible, Rig.waitMs)
            tryVerify(() => A11y.elements(root).filter(e => e.role === "PageTab").length === 6, Rig.waitMs)
        }

        function reachable(all) {
            return all.filter(e => ["Button", "CheckBox", "ComboBox", "EditableText", "PageTab",
                                    "RadioButton", "MenuItem", "Slider", "SpinBox"]
                              .indexOf(e.role) >= 0)
        }

        function settingsEditors() {
            return [findChild(root, "settingsConnectionEditor"),
                    findChild(root, "settingsCloudflareEditor")]
        }

        // Opens the Settings editor of the row named, once it has slid over the page; returns
        // the editor.
        function openPage(objectName) {
            openTab(5)
            findChild(root, objectName).clicked()
            let open = null
            tryVerify(() => {
                open = settingsEditors().find(e => e.covers) ?? null
                return open !== null
            }, Rig.waitMs)
            return open
        }

        function closePage() {
            for (const editor of settingsEditors())
                editor.open = false
            tryVerify(() => settingsEditors().every(e => !e.visible), Rig.waitMs)
        }

        function startTour(screen) {
            if (screen === "intro") {
                TutorialController.restartAll()
                tryVerify(() => TutorialController.screen === TutorialController.Intro, Rig.waitMs)
            } else if (screen === "list") {
                TutorialController.openList(false)
                tryVerify(() => TutorialController.screen === TutorialController.List, Rig.waitMs)
            } else {
                TutorialController.playSection("now")
                tryVerify(() => TutorialController.screen === TutorialController.Step, Rig.waitMs)
                tryVerify(() => findChild(root, "tutorialTip") !== null
                          && findChild(root, "tutorialTip").opacity === 1, Rig.waitMs)
            }
            tryVerify(() => Rig.laidOut(root), Rig.waitMs)
        }

        function endTour() {
            TutorialController.hide()
            tryVerify(() => TutorialController.screen === TutorialController.Hidden, Rig.waitMs)
            openTab(0)
        }

        // Each screen: the key texts are read, the controls named are reachable, and the texts
        // of what is not on screen (the page beneath an editor, the tabs under the tour) are
        // not read at all.
        function test_x10_screens_data() {
            return [
                { tag: "Settings", open: () => openTab(5),
                  texts: ["Настройки", "ПОДКЛЮЧЕНИЕ", "СПРАВКА", "ОФОРМЛЕНИЕ", "ОБНОВЛЕНИЕ",
                          "Данные бота: каждые 5 с", "ЗАЩИТА", "СОСТОЯНИЕ БОТА", "СВЕЖЕСТЬ ДАННЫХ",
                          "TELEGRAM-УВЕДОМЛЕНИЯ", "ДОПОЛНИТЕЛЬНО", "О ПРИЛОЖЕНИИ"],
                  controls: ["Проверить подключение"], absent: [] },
                { tag: "connection editor", open: () => openPage("settingsTokenRow"),
                  close: closePage, texts: [], controls: ["Настройки", "Адрес"],
                  absent: ["ОФОРМЛЕНИЕ", "Проверить подключение"] },
                { tag: "Cloudflare editor", open: () => openPage("settingsCloudflareRow"),
                  close: closePage, texts: [], controls: ["Настройки"],
                  absent: ["ОФОРМЛЕНИЕ", "Проверить подключение"] },
                { tag: "Market", open: () => openTab(3), texts: ["Рынок"], controls: [],
                  absent: [] },
                { tag: "Journal", open: () => openTab(4), texts: ["Журнал", "ЗАПУСКИ БОТА"],
                  controls: [], absent: [] },
                { tag: "tour intro", open: () => startTour("intro"), close: endTour,
                  texts: [TutorialController.introTitle], controls: ["Пропустить всё"],
                  absent: ["Сейчас"] },
                { tag: "tour list", open: () => startTour("list"), close: endTour,
                  texts: ["Обучение"], controls: [], absent: ["Сейчас"] },
                { tag: "tour coach", open: () => startTour("coach"), close: endTour,
                  texts: [], controls: ["Пропустить всё"], absent: ["Сейчас"] },
            ]
        }

        function test_x10_screens(data) {
            data.open()
            show(data.tag)
            const all = A11y.elements(root)
            const heard = names(all)
            for (const text of data.texts)
                verify(heard.indexOf(text) >= 0, text + " in " + JSON.stringify(heard))
            const controls = names(reachable(all))
            for (const control of data.controls)
                verify(controls.some(n => n.startsWith(control)),
                       control + " in " + JSON.stringify(controls))
            for (const text of data.absent)
                verify(!heard.some(n => n === text), text + " in " + JSON.stringify(heard))
            // Nothing is read twice in a row (a label and the control it names, an element and
            // a copy inside it); a dialog may be named by the title it opens with.
            const leaves = all.filter(e => ["Client", "Pane", "Dialog", "LayeredPane", "Grouping",
                                            "List", "PageTabList"].indexOf(e.role) < 0)
            for (let i = 1; i < leaves.length; ++i)
                verify(leaves[i].name === "" || leaves[i].name !== leaves[i - 1].name,
                       "twice: " + leaves[i].name)
            if (data.close)
                data.close()
            openTab(0)
        }

        // What the tour shows is read: the intro card's text and the coach's step text.
        function test_x11_tourTexts() {
            startTour("intro")
            let heard = names(A11y.elements(root))
            verify(heard.indexOf(TutorialController.introText) >= 0, JSON.stringify(heard))
            endTour()
            startTour("coach")
            heard = names(A11y.elements(root))
            verify(heard.indexOf(TutorialController.stepText) >= 0, JSON.stringify(heard))
            endTour()
        }

        // The lock cover and the password prompt take the reader whatever was shown first: the
        // tour under them is silent, the prompt's field and buttons are reachable.
        function test_x12_lockOverTheTour_data() {
            return [ { tag: "tour, then lock", tourFirst: true },
                     { tag: "lock, then tour", tourFirst: false } ]
        }

        function test_x12_lockOverTheTour(data) {
            if (data.tourFirst)
                startTour("coach")
            App.lock.lockOn = true
            App.setScenePhase(App.Background)
            App.setScenePhase(App.Active)
            tryVerify(() => Rig.pendingAuth() === 1, Rig.waitMs)
            const prompt = findChild(root.Window.window.contentItem, "ownerPasswordPrompt")
            tryVerify(() => prompt.visible, Rig.waitMs)
            if (!data.tourFirst)
                startTour("coach")
            show("prompt over the tour")
            let all = A11y.elements(root)
            let controls = reachable(all)
            compare(controls.map(e => e.role).sort(), ["Button", "Button", "EditableText"])
            verify(!all.some(e => e.name === TutorialController.stepTitle))
            verify(!heardTour(all))

            Rig.finishAuth(2)
            tryVerify(() => !prompt.visible, Rig.waitMs)
            show("cover over the tour")
            all = A11y.elements(root)
            compare(names(reachable(all)), ["Ввести код-пароль"])
            verify(!heardTour(all))

            App.lock.lockOn = false
            tryVerify(() => !findChild(root, "LockCover").visible, Rig.waitMs)
            endTour()
        }

        function within(item, ancestor) {
            for (let p = item; p; p = p.parent)
                if (p === ancestor)
                    return true
            return false
        }

        // Whether anything of the tour's layer is read.
        function heardTour(all) {
            const layer = findChild(root, "tutorialLayer")
            return all.some(e => e.object && e.object !== layer && within(e.object, layer))
        }

        // An editor over the page is all that is read; the page beneath comes back when it goes.
        function test_x13_editorIsModal() {
            openTab(5)
            const before = A11y.elements(root).length
            const page = openPage("settingsTokenRow")
            const all = A11y.elements(root)
            const main = findChild(root, "settingsScroller")
            compare(A11y.reachableInside(root, main), 0)
            verify(A11y.reachableInside(root, page) > 3)
            closePage()
            compare(A11y.elements(root).length, before)
            openTab(0)
        }

        // Frames inside a sheet and the coach's card are reported where they are drawn, in the
        // window's coordinates as a reader asks for them too.
        function test_x14_framesInsideASheet() {
            Rig.openTradeSheet(Rig.dayTradeId(1))
            tryVerify(() => A11y.elements(root).some(e => e.role === "Dialog" && e.modal), Rig.waitMs)
            tryVerify(() => tradeSheetSettled(), Rig.waitMs)
            checkFrames(A11y.elements(root).filter(e => e.role === "Button" && e.name === "Закрыть"))
            Rig.clearTradeSheet()
            tryVerify(() => A11y.elements(root).filter(e => e.role === "PageTab").length === 6, Rig.waitMs)
            startTour("coach")
            const tip = findChild(root, "tutorialTip")
            checkFrames(A11y.elements(root).filter(e => e.role === "Button"
                                                        && within(e.object, tip)))
            endTour()
        }

        // Where a reader asking in window coordinates finds each element, and its size on
        // screen, against where it is drawn.
        function checkFrames(elements) {
            verify(elements.length > 0)
            for (const e of elements) {
                const drawn = e.object.mapToItem(null, 0, 0)
                compare([e.windowFrame.x, e.windowFrame.y, e.width, e.height],
                        [Math.round(drawn.x), Math.round(drawn.y), Math.floor(e.object.width),
                         Math.floor(e.object.height)], e.name)
            }
        }

        // What is scrolled out of sight is reported off screen whatever kind of element it is
        // (a plain text, a kit control, a row Qt Quick reads itself), as Qt Quick reports its
        // own; a list that clips its rows cuts them at its frame.
        function test_x18_offscreen_data() {
            return [ { tag: "Settings", tab: 5, scroller: "settingsScroller" },
                     { tag: "Now", tab: 0, scroller: "nowScroll", unread: true } ]
        }

        function test_x18_offscreen(data) {
            openTab(data.tab)
            if (data.unread) {
                // An unread alarm makes the alarms card below the fold a button, beside the
                // plain texts there; without one the card is plain text too.
                Rig.refreshAll()
                while (Rig.answerData([{ kind: "error", level: "red", ms: 1714550400000,
                                         text: "connection to the broker lost" }])) {
                }
                Rig.answerAll()
                tryVerify(() => findChild(root, "nowView").viewModel.alarms.tappable, Rig.waitMs)
            }
            const layer = findChild(root, "tabLayer" + data.tab)
            const all = A11y.elements(layer).filter(e => e.depth > 0 && e.height > 0)
            const bottom = root.height
            const below = all.filter(e => e.windowFrame.y >= bottom)
            const kinds = new Set(below.map(e => e.role))
            verify(kinds.size >= 2, JSON.stringify([...kinds]))
            for (const e of below)
                verify(e.offscreen, e.role + " " + e.name + " at " + e.windowFrame.y)
            // What the page holds under the tab bar is covered by it: the layer's own frame
            // cuts what shows of it. A plain text scrolled to just under the bar is off screen.
            const barTop = layer.mapToItem(null, 0, layer.height).y
            verify(barTop < bottom)
            const text = all.filter(e => e.role === "StaticText" && e.windowFrame.y > barTop
                                         && String(e.object).startsWith("PlainText")
                                         && e.object.text === e.name)[0].object
            const page = findChild(layer, data.scroller)
            const top = page.contentY
            page.contentY += text.mapToItem(null, 0, 0).y - barTop - 2
            tryVerify(() => Math.abs(text.mapToItem(null, 0, 0).y - barTop - 2) < 1, Rig.waitMs)
            const covered = A11y.elements(layer).filter(e => e.object === text)
            compare(covered.length, 1)
            verify(covered[0].offscreen, covered[0].name + " under the bar")
            page.contentY += 40
            tryVerify(() => text.mapToItem(null, 0, 0).y < barTop, Rig.waitMs)
            verify(!A11y.elements(layer).filter(e => e.object === text)[0].offscreen)
            page.contentY = top
            // A list that clips its rows: the rows past its frame are off screen too.
            for (const list of all.filter(e => e.role === "List")) {
                const rows = all.slice(all.indexOf(list) + 1).filter(e => e.depth > list.depth)
                for (const row of rows.filter(e => e.windowFrame.y >= list.windowFrame.y
                                                   + list.height))
                    verify(row.offscreen, row.name)
            }
            if (data.unread)
                Rig.markRedAlarmsRead()
        }

        // An element Qt Quick would build for itself (a row read with its value, a card read as
        // one) is off screen under the tab bar as a plain text is, and on screen once scrolled
        // above it.
        function test_x21_ownRoleUnderTheBar_data() {
            return [ { tag: "Settings row", tab: 5, scroller: "settingsScroller", type: "KVRow" },
                     { tag: "Now card", tab: 0, scroller: "nowScroll", type: "DailyLimitCard" } ]
        }

        function test_x21_ownRoleUnderTheBar(data) {
            openTab(data.tab)
            const layer = findChild(root, "tabLayer" + data.tab)
            const barTop = layer.mapToItem(null, 0, layer.height).y
            const under = A11y.elements(layer).filter(e => e.height > 0 && e.object !== layer
                                                           && within(e.object, layer)
                                                           && e.windowFrame.y >= barTop)
            for (const e of under)
                verify(e.offscreen, e.role + " " + e.name + " at " + e.windowFrame.y)
            const own = under.filter(e => String(e.object).startsWith(data.type))
            verify(own.length > 0, JSON.stringify(under.map(e => String(e.object))))
            const item = own[0].object
            const page = findChild(layer, data.scroller)
            const top = page.contentY
            page.contentY += item.mapToItem(null, 0, 0).y - barTop - 2
            tryVerify(() => Math.abs(item.mapToItem(null, 0, 0).y - barTop - 2) < 1, Rig.waitMs)
            verify(A11y.element(item).offscreen, own[0].name + " under the bar")
            page.contentY += 40
            tryVerify(() => item.mapToItem(null, 0, 0).y < barTop, Rig.waitMs)
            verify(!A11y.element(item).offscreen, own[0].name + " above the bar")
            page.contentY = top
        }

        // Only the control the keyboard is at reports focused: no scope holding it, no element
        // of the page beneath a layer.
        function test_x22_oneFocusedElement_data() {
            return [
                { tag: "Now", open: () => openTab(0) },
                { tag: "Settings", open: () => openTab(5) },
                { tag: "connection editor", open: () => openPage("settingsTokenRow"),
                  close: closePage },
                { tag: "trade sheet", open: () => {
                    Rig.openTradeSheet(Rig.dayTradeId(1))
                    tryVerify(() => tradeSheetSettled(), Rig.waitMs)
                }, close: () => {
                    Rig.clearTradeSheet()
                    tryVerify(() => A11y.elements(root).filter(e => e.role === "PageTab")
                                                      .length === 6, Rig.waitMs)
                } },
            ]
        }

        function test_x22_oneFocusedElement(data) {
            data.open()
            const window = root.Window.window
            for (let i = 0; i < 2; ++i) {
                keyClick(Qt.Key_Tab)
                const focus = window.activeFocusItem
                verify(focus !== null && focus.activeFocusOnTab, String(focus))
                const focused = A11y.elements(root, true).filter(e => e.focused)
                compare(focused.map(e => String(e.object)), [String(focus)])
            }
            if (data.close)
                data.close()
            openTab(0)
        }

        // A sheet open when the lock covers is hidden with the data, for the eye and the
        // reader, and is there again once the lock lifts.
        function test_x19_sheetUnderTheLock() {
            openTab(0)
            Rig.openTradeSheet(Rig.dayTradeId(1))
            tryVerify(() => A11y.elements(root).some(e => e.role === "Dialog" && e.modal), Rig.waitMs)
            const overlay = scene.Overlay.overlay
            verify(overlay.visible)
            App.lock.lockOn = true
            App.setScenePhase(App.Background)
            App.setScenePhase(App.Active)
            tryVerify(() => Rig.pendingAuth() === 1, Rig.waitMs)
            const prompt = findChild(root.Window.window.contentItem, "ownerPasswordPrompt")
            tryVerify(() => prompt.visible, Rig.waitMs)
            verify(!overlay.visible)
            Rig.finishAuth(2)
            tryVerify(() => !prompt.visible, Rig.waitMs)
            verify(findChild(root, "LockCover").visible)
            verify(!overlay.visible)
            const dialogs = A11y.elements(root).filter(e => e.role === "Dialog")
            compare(dialogs.length, 1)
            compare(dialogs[0].object, findChild(root, "LockCover"))
            verify(!A11y.elements(root).some(e => e.name === "Закрыть"))
            App.lock.lockOn = false
            tryVerify(() => !findChild(root, "LockCover").visible, Rig.waitMs)
            verify(overlay.visible)
            tryVerify(() => A11y.elements(root).some(e => e.role === "Button"
                                                         && e.name === "Закрыть"), Rig.waitMs)
            Rig.clearTradeSheet()
            tryVerify(() => A11y.elements(root).filter(e => e.role === "PageTab").length === 6, Rig.waitMs)
        }

        // While a sheet is up, what changes in the tab beneath is not sent to a reader.
        function test_x15_quietBeneath() {
            openTab(0)
            const pill = findChild(findChild(root, "tabLayer0"), "livePill")
            verify(pill !== null)
            verify(A11y.heard(pill))
            Rig.openTradeSheet(Rig.dayTradeId(1))
            tryVerify(() => A11y.elements(root).some(e => e.role === "Dialog" && e.modal), Rig.waitMs)
            verify(!A11y.heard(pill))
            Rig.clearTradeSheet()
            tryVerify(() => A11y.heard(pill), Rig.waitMs)
        }

        // Escape closes the full-screen chart, as it closes a sheet.
        function test_x16_escapeClosesTheFullChart() {
            openTab(0)
            const expand = A11y.elements(root).filter(e => e.role === "Button"
                                                           && e.name === "Развернуть график")
            compare(expand.length, 1)
            mouseClick(expand[0].object)
            tryVerify(() => A11y.elements(root).some(e => e.role === "Dialog" && e.modal),
                      Rig.waitMs)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !A11y.elements(root).some(e => e.role === "Dialog"), Rig.waitMs)
            compare(A11y.elements(root).filter(e => e.role === "PageTab").length, 6)
        }

        // Two alarms with the same text are told apart by the time each row shows.
        function test_x20_alarmRowsReadTheirTime() {
            openTab(0)
            const text = "order rejected by the broker"
            Rig.refreshAll()
            while (Rig.answerData([{ kind: "error", level: "red", ms: 1714557600000, text: text },
                                   { kind: "error", level: "red", ms: 1714554000000, text: text }])) {
            }
            Rig.answerAll()
            const now = findChild(root, "nowView")
            tryVerify(() => now.viewModel.alarms.tappable, Rig.waitMs)
            now.viewModel.showAlarms = true
            tryVerify(() => now.alarmsSheet !== null && now.alarmsSheet.opened, Rig.waitMs)
            let rows = []
            tryVerify(() => {
                rows = A11y.elements(root).filter(e => e.name.endsWith(". " + text))
                return rows.length === 2
            }, Rig.waitMs)
            compare(rows.map(e => e.description),
                    ["1 мая, 15:00\u00a0Ташкент, 06:00\u00a0ET",
                     "1 мая, 14:00\u00a0Ташкент, 05:00\u00a0ET"])
            keyClick(Qt.Key_Escape)
            tryVerify(() => !now.viewModel.showAlarms, Rig.waitMs)
        }

        // A row of a calendar or the sessions timeline is one element.
        function test_x17_marketRows() {
            openTab(3)
            show("market")
            const all = A11y.elements(root)
            verify(!all.some(e => e.name.indexOf("●") >= 0), JSON.stringify(names(all)))
            openTab(0)
        }
    }
}
