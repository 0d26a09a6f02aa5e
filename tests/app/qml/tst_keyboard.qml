import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// The keyboard over the layers on top: Tab and Shift+Tab stay in the layer on top and reach
// every control and field of it, Escape closes it from any of them, and the focus comes back to
// what opened it. Beside that, the page follows the focus, a chosen tab or segment is told to a
// reader, and so is the hint of a failed attempt on the lock cover.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "Keyboard"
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
            A11y.recordAnnouncements()
            Rig.setup(true, false)
            Rig.setBars(bars(240))
            Rig.setDay(JSON.stringify(day()))
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            tryVerify(() => Rig.pendingCount("/api/data") > 0, Rig.waitMs)
            answerRound()
            // The splash runs out once the first answers are in and its time is up.
            tryVerify(() => {
                if (App.splash.shown) {
                    Rig.advance(0.5)
                    answerRound()
                }
                return !App.splash.shown
            }, Rig.waitMs)
            tryVerify(() => findChild(root, "nowAlarmsCard") !== null
                      && findChild(root, "nowAlarmsCard").view.tappable, Rig.waitMs)
        }

        // `count` one-minute bars up to the rig's clock, for the chart.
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

        // A day with more trades, signals, journal lines and unread red alarms (so the alarms
        // card opens its sheet) than their lists show at the phone's size.
        function day() {
            const two = n => (n < 10 ? "0" : "") + n
            const trades = []
            const signals = []
            const feed = []
            const alarms = []
            for (let i = 1; i <= 30; ++i) {
                const minute = "0" + Math.floor(i / 10) + ":" + two(i % 10 * 5) + ":00"
                trades.push({ idx: i, dir: i % 2 ? "LONG" : "SHORT", qty: 1, entry: 2300 + i,
                              exit: 2301 + i, net: i % 3 ? 20 : -10, feesUsd: 0,
                              via: i % 3 ? "TP" : "SL", closeUtc: "2024-05-01 " + minute,
                              closeTk: "05-01 1" + minute.slice(1) })
                signals.push({ idx: 100 + i, ms: 1714521600000 + i * 600000,
                               dir: i % 2 ? "LONG" : "SHORT", outcome: "rejected",
                               levelPx: 2300 + i, reason: "skip: cooldown 120 s after exit" })
                feed.push({ idx: 31 - i, tk: "05-01 09:" + two(31 - i) + ":00",
                            et: "05-01 00:00:00", kind: "decision", cat: "entries",
                            msg: "decision " + (31 - i) + " with a text long enough to take "
                                 + "two lines on a phone held upright" })
                if (i <= 7)
                    alarms.push({ kind: "error", level: "red", ms: 1714557600000 - i * 60000,
                                  text: "order " + i + " rejected by the broker" })
            }
            return { tradingDay: "2024-05-01", trades: trades, signals: signals, feed: feed,
                     feedCounts: { all: 30, entries: 30 }, alarms: alarms }
        }

        function answerRound() {
            Rig.answerAll()
        }

        function focused() {
            return root.Window.activeFocusItem
        }

        function within(layer, item) {
            for (let p = item; p; p = p.parent) {
                if (p === layer)
                    return true
            }
            return false
        }

        function openTab(index) {
            DashboardStore.tab = index
            tryVerify(() => findChild(root, "tabLayer" + index).opacity === 1, Rig.waitMs)
        }

        // Focus on `item` as Tab would leave it there.
        function focusOn(item) {
            item.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => focused() === item, Rig.waitMs)
        }

        // Steps through the layer with `key` until the focus comes round to its first stop;
        // every stop lies inside the layer. Returns the object names met, in order.
        function walk(layer, key, modifiers) {
            verify(within(layer, focused()), "the focus starts outside the layer: " + focused())
            let first = null
            const met = []
            for (let step = 0; step < 80; ++step) {
                keyClick(key, modifiers)
                const now = focused()
                verify(within(layer, now), "step " + step + " left the layer for " + now
                       + " (" + (now ? now.objectName : "") + ")")
                if (now === first)
                    return met
                if (first === null)
                    first = now
                met.push(now.objectName)
            }
            fail("the focus never came back round in the layer")
        }

        function focusedName() {
            return focused() ? focused().objectName : ""
        }

        // The focus comes back to `name`, with its ring unless the pointer closed what held it.
        function focusReturnsTo(name, byPointer) {
            tryVerify(() => focusedName() === name, Rig.waitMs,
                      "the focus is on \"" + focusedName() + "\", not on " + name)
            compare(focused().visualFocus, !byPointer, name + "'s ring")
        }

        // The Settings tab's editors: the row that opens each, and its layer.
        readonly property var editors: ({
            "connection editor": { row: "settingsTokenRow", layer: "settingsConnectionEditor" },
            "Cloudflare editor": { row: "settingsCloudflareRow", layer: "settingsCloudflareEditor" },
        })

        // Opens the layer of `data`: the item that opened it, and the layer.
        function open(data) {
            if (data.tag === "alarms sheet") {
                openTab(MainTab.Now)
                const opener = findChild(root, "nowAlarmsButton")
                focusOn(opener)
                keyClick(Qt.Key_Space)
                tryVerify(() => findChild(root, "nowView").alarmsSheet !== null
                          && findChild(root, "nowView").alarmsSheet.opened, Rig.waitMs)
                const layer = findChild(root, "nowView").alarmsSheet.contentItem
                tryVerify(() => within(layer, focused()), Rig.waitMs)
                return { opener: opener, layer: layer }
            }
            if (data.tag === "full chart") {
                openTab(MainTab.Now)
                const opener = findChild(root, "now.chartExpand")
                // The button opens the chart once there are bars to show.
                tryVerify(() => {
                    Rig.advance(1)
                    answerRound()
                    return opener.enabled
                }, Rig.waitMs)
                focusOn(opener)
                keyClick(Qt.Key_Space)
                tryVerify(() => findChild(root, "chartExpandedView") !== null, Rig.waitMs)
                const layer = findChild(root, "chartExpandedView").parent.parent
                tryVerify(() => within(layer, focused()), Rig.waitMs)
                return { opener: opener, layer: layer }
            }
            if (data.tag === "tour") {
                openTab(MainTab.Now)
                const opener = findChild(root, "tabButton0")
                focusOn(opener)
                TutorialController.restartAll()
                tryVerify(() => TutorialController.screen === TutorialController.Intro, Rig.waitMs)
                const layer = findChild(root, "tutorialLayer")
                tryVerify(() => within(layer, focused()), Rig.waitMs)
                return { opener: opener, layer: layer }
            }
            if (data.tag in editors) {
                openTab(MainTab.More)
                const opener = findChild(root, editors[data.tag].row)
                focusOn(opener)
                keyClick(Qt.Key_Space)
                const layer = findChild(root, editors[data.tag].layer)
                tryVerify(() => layer.open && within(layer, focused()), Rig.waitMs)
                // Both fields hold something, so the save button takes the focus too.
                if (data.tag === "Cloudflare editor") {
                    const editor = layer.item.editor
                    editor.idDraft = "client"
                    editor.secretDraft = "secret"
                }
                return { opener: opener, layer: layer }
            }
            // The password prompt over the lock cover, asked for by the cover's button.
            App.lock.lockOn = true
            App.setScenePhase(App.Background)
            App.setScenePhase(App.Active)
            tryVerify(() => Rig.pendingAuth() === 1, Rig.waitMs)
            Rig.finishAuth(2)
            tryVerify(() => !App.lock.authBusy, Rig.waitMs)
            const cover = findChild(root, "LockCover")
            tryVerify(() => within(cover, focused()), Rig.waitMs)
            const opener = findChild(cover, "lockButton")
            focusOn(opener)
            keyClick(Qt.Key_Space)
            tryVerify(() => Rig.pendingAuth() === 1, Rig.waitMs)
            const layer = findChild(root.Window.window.contentItem, "ownerPasswordPrompt")
            tryVerify(() => layer.visible, Rig.waitMs)
            tryVerify(() => within(layer, focused()), Rig.waitMs)
            return { opener: opener, layer: layer }
        }

        function closed(data, opened) {
            if (data.tag === "alarms sheet")
                return !findChild(root, "nowView").alarmsSheet.visible
                        && !findChild(root, "nowView").showAlarms
            if (data.tag === "tour")
                return TutorialController.screen === TutorialController.Hidden
            return !opened.layer.visible
        }

        function tidy(data) {
            if (data.tag === "password prompt")
                unlock()
        }

        // Lifts the lock, and the splash that the return from the background brought up.
        function unlock() {
            App.lock.lockOn = false
            tryVerify(() => !findChild(root, "LockCover").visible, Rig.waitMs)
            settle()
        }

        function settle() {
            tryVerify(() => {
                Rig.advance(0.5)
                answerRound()
                return !App.splash.shown
            }, Rig.waitMs)
        }

        function test_1_layers_data() {
            return [
                { tag: "alarms sheet", reach: ["sheetClose", "alarmReadButton"] },
                { tag: "full chart", reach: ["chartBackButton"] },
                { tag: "tour", reach: ["tutorialIntroSkipAll", "tutorialIntroNext"] },
                { tag: "password prompt",
                  reach: ["lockPasswordField", "lockPasswordSubmit", "lockPasswordCancel"] },
                { tag: "connection editor",
                  reach: ["settingsBack", "connectionAddressField", "connectionTokenField",
                          "connectionPasteButton", "connectionHeaderTitle",
                          "connectionDeleteButton", "connectionSaveButton"] },
                { tag: "Cloudflare editor",
                  reach: ["settingsBack", "cloudflareIdField", "cloudflareSecretField",
                          "cloudflareSave"] },
            ]
        }

        // Tab and Shift+Tab go round the layer and nowhere else, reaching every control and
        // field named; Escape then closes it from each stop, and the focus is back on its opener.
        function test_1_layers(data) {
            let opened = open(data)
            const forward = walk(opened.layer, Qt.Key_Tab)
            for (const name of data.reach)
                verify(forward.indexOf(name) >= 0, name + " not reached in " + JSON.stringify(forward))
            const backward = walk(opened.layer, Qt.Key_Tab, Qt.ShiftModifier)
            compare(backward.slice().sort(), forward.slice().sort())

            // Escape from a control deep in the layer, then from where the focus lands as the
            // layer opens.
            for (let i = 0; i < forward.length - 1; ++i)
                keyClick(Qt.Key_Tab)
            verify(within(opened.layer, focused()))
            keyClick(Qt.Key_Escape)
            tryVerify(() => closed(data, opened), Rig.waitMs)
            focusReturnsTo(opened.opener.objectName)
            opened = reopen(data, opened)
            keyClick(Qt.Key_Escape)
            tryVerify(() => closed(data, opened), Rig.waitMs)
            focusReturnsTo(opened.opener.objectName)
            tidy(data)
        }

        // The same layer again, from the same opener with the keyboard.
        function reopen(data, opened) {
            if (data.tag === "tour") {
                TutorialController.restartAll()
                tryVerify(() => TutorialController.screen === TutorialController.Intro, Rig.waitMs)
            } else {
                verify(focused() === opened.opener)
                keyClick(Qt.Key_Space)
                if (data.tag === "password prompt")
                    tryVerify(() => Rig.pendingAuth() === 1, Rig.waitMs)
            }
            tryVerify(() => opened.layer.visible && within(opened.layer, focused()), Rig.waitMs)
            return opened
        }

        // Where the focus goes after each way of closing: back to what opened the layer, or
        // to the control that stands in for it.
        function test_2_focusAfterClosing_data() {
            return [
                { tag: "sheet's close button", layer: "alarms sheet", close: "sheetClose",
                  expect: "nowAlarmsButton" },
                { tag: "sheet's close button by the pointer", layer: "alarms sheet",
                  close: "sheetClose", expect: "nowAlarmsButton", pointer: true },
                { tag: "full chart's back button", layer: "full chart", close: "chartBackButton",
                  expect: "now.chartExpand" },
                { tag: "prompt's cancel", layer: "password prompt", close: "lockPasswordCancel",
                  expect: "lockButton" },
                { tag: "wrong password", layer: "password prompt", close: "wrong password",
                  expect: "lockButton" },
                { tag: "connection editor's way back", layer: "connection editor",
                  close: "settingsBack", expect: "settingsTokenRow" },
                { tag: "Cloudflare editor's way back", layer: "Cloudflare editor",
                  close: "settingsBack", expect: "settingsCloudflareRow" },
            ]
        }

        function test_2_focusAfterClosing(data) {
            const opened = open({ tag: data.layer })
            if (data.close === "wrong password") {
                Rig.finishAuth(1)
            } else if (data.pointer) {
                mouseClick(findChild(opened.layer, data.close))
            } else {
                focusOn(findChild(opened.layer, data.close))
                keyClick(Qt.Key_Space)
            }
            tryVerify(() => closed({ tag: data.layer }, opened), Rig.waitMs)
            focusReturnsTo(data.expect, data.pointer)
            tidy({ tag: data.layer })
        }

        // An editor left open when another tab is chosen holds neither the keyboard nor a
        // reader there, and holds both again when its tab comes back.
        function test_2b_editorOnAHiddenTab() {
            const opened = open({ tag: "connection editor" })
            openTab(MainTab.Now)
            const tab = findChild(root, "tabButton0")
            focusOn(tab)
            keyClick(Qt.Key_Tab)
            verify(!within(opened.layer, focused()), focusedName())
            verify(A11y.elements(root).some(e => e.role === "PageTab"))
            openTab(MainTab.More)
            tryVerify(() => within(opened.layer, focused()), Rig.waitMs)
            verify(!A11y.elements(root).some(e => e.role === "PageTab"))
            keyClick(Qt.Key_Escape)
            tryVerify(() => !opened.layer.visible, Rig.waitMs)
        }

        // After picking an interval in the settings the focus is on the choice's value, so the
        // next Tab goes on from there.
        function test_3_focusAfterPickingAChoice() {
            openTab(MainTab.More)
            const opener = findChild(root, "settingsInterval")
            focusOn(opener)
            keyClick(Qt.Key_Space)
            tryVerify(() => findChild(root, "settingsIntervalChoice1") !== null, Rig.waitMs)
            focusOn(findChild(root, "settingsIntervalChoice1"))
            keyClick(Qt.Key_Space)
            tryVerify(() => findChild(root, "settingsIntervalChoice1") === null, Rig.waitMs)
            // A new interval starts the data over under the splash, which takes the focus and
            // gives it back as it goes.
            settle()
            focusReturnsTo("settingsInterval")
            openTab(MainTab.Now)
        }

        // A control the keyboard reaches below the fold is scrolled into view, on a page and in
        // a sheet.
        function test_4_pageFollowsFocus() {
            openTab(MainTab.More)
            const scroller = findScroller(findChild(root, "settingsInterval"))
            verify(scroller !== null)
            scroller.contentY = 0
            // The last control of the page lies below the fold at the phone's size.
            const last = lastFocusable(scroller.contentItem)
            verify(last !== null)
            const below = () => last.mapToItem(scroller, 0, 0).y + last.height
            verify(below() > scroller.height, "nothing lies below the fold")
            focusOn(last)
            tryVerify(() => below() <= scroller.height && last.mapToItem(scroller, 0, 0).y >= 0, Rig.waitMs)
            // And back up to a control at the top.
            const first = findChild(root, "settingsInterval")
            focusOn(first)
            tryVerify(() => first.mapToItem(scroller, 0, 0).y >= 0, Rig.waitMs)
            openTab(MainTab.Now)
        }

        function findScroller(item) {
            for (let p = item; p; p = p.parent) {
                if (p.contentY !== undefined && p.contentItem !== undefined)
                    return p
            }
            return null
        }

        function lastFocusable(item) {
            let last = null
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (!child.visible)
                    continue
                if (child.activeFocusOnTab && child.enabled)
                    last = child
                const inner = lastFocusable(child)
                if (inner !== null)
                    last = inner
            }
            return last
        }

        // Choosing a tab or a segment tells a reader.
        function test_5_selectionIsAnnounced() {
            openTab(MainTab.Now)
            A11y.clearAnnouncements()
            mouseClick(findChild(root, "tabButton1"))
            tryVerify(() => A11y.selections().indexOf("tabButton1") >= 0, Rig.waitMs)
            openTab(MainTab.Now)
            // The alarms sheet's filter.
            const now = findChild(root, "nowView")
            now.viewModel.showAlarms = true
            tryVerify(() => now.alarmsSheet !== null && now.alarmsSheet.opened, Rig.waitMs)
            const segment = findChild(findChild(now.alarmsSheet.contentItem, "alarmsFilter"),
                                      "segment1")
            verify(segment !== null)
            A11y.clearAnnouncements()
            mouseClick(segment)
            tryVerify(() => A11y.selections().indexOf("segment1") >= 0, Rig.waitMs)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !now.viewModel.showAlarms, Rig.waitMs)
        }

        // A failed attempt's hint on the cover is announced as it appears.
        function test_6_lockHintIsAnnounced() {
            App.lock.lockOn = true
            App.setScenePhase(App.Background)
            App.setScenePhase(App.Active)
            tryVerify(() => Rig.pendingAuth() === 1, Rig.waitMs)
            A11y.clearAnnouncements()
            Rig.finishAuth(1)
            tryVerify(() => App.lock.hasLockHint, Rig.waitMs)
            tryVerify(() => A11y.announced().indexOf("lockHint") >= 0, Rig.waitMs)
            unlock()
        }

        // With nothing unread the alarms card is plain content, not a disabled button.
        function test_7_quietAlarmsCardIsNoButton() {
            openTab(MainTab.Now)
            Rig.markRedAlarmsRead()
            tryVerify(() => !findChild(root, "nowAlarmsCard").view.tappable, Rig.waitMs)
            const card = findChild(root, "nowAlarmsCard")
            const title = card.view.title
            const all = A11y.elements(root)
            verify(!all.some(e => e.role === "Button" && e.name === title), title)
            verify(all.some(e => e.role === "StaticText" && e.name === title),
                   JSON.stringify(all.map(e => e.role + " " + e.name)))
        }

        // The ring follows the keyboard: a later press of the pointer takes it off the tab the
        // keyboard focused, the focus stays there, and the next Tab shows it again.
        function test_8_focusRingOnlyForTheKeyboard() {
            openTab(MainTab.Now)
            const tab = findChild(root, "tabButton1")
            focusOn(tab)
            verify(tab.visualFocus)
            mouseClick(tab)
            tryCompare(DashboardStore, "tab", MainTab.Trades, Rig.waitMs)
            tryVerify(() => !tab.visualFocus, Rig.waitMs)
            compare(focused(), tab)
            keyClick(Qt.Key_Tab)
            tryVerify(() => focused() !== tab && focused().visualFocus, Rig.waitMs)
            const next = focused()
            mouseClick(findChild(root, "tabButton0"))
            tryCompare(DashboardStore, "tab", MainTab.Now, Rig.waitMs)
            tryVerify(() => !next.visualFocus, Rig.waitMs)
            keyClick(Qt.Key_Backtab)
            tryVerify(() => focused() === tab && tab.visualFocus, Rig.waitMs)
        }

        // True when `item` lies whole inside every scrolling area around it.
        function inView(item) {
            for (let p = item.parent; p; p = p.parent) {
                if (p.flickableDirection === undefined || p.contentItem === undefined)
                    continue
                const at = item.mapToItem(p, 0, 0)
                if (at.y < -0.5 || at.y + item.height > p.height + 0.5)
                    return false
            }
            return true
        }

        function test_4b_rowsFollowFocus_data() {
            return [
                { tag: "trades", tab: MainTab.Trades, list: "tradesList" },
                { tag: "signals", tab: MainTab.Signals, list: "signalsListView" },
                { tag: "journal feed", tab: MainTab.Journal, list: "feedList" },
                { tag: "alarms sheet", list: "alarmsList", control: "alarmReadButton" },
            ]
        }

        // Tab down a list from its first row: every stop it reaches, the rows below the list's
        // fold too, is scrolled into the list's view and the page's or the sheet's.
        function test_4b_rowsFollowFocus(data) {
            let list
            if (data.tab === undefined) {
                list = findChild(open({ tag: "alarms sheet" }).layer, data.list)
            } else {
                openTab(data.tab)
                list = findChild(findChild(root, "tabLayer" + data.tab), data.list)
            }
            verify(list !== null)
            tryVerify(() => list.count > 6 && list.itemAtIndex(0) !== null, Rig.waitMs)
            list.positionViewAtBeginning()
            // Where the list's view ends before the walk, in the list's own coordinates.
            const fold = list.contentY + list.height
            const firstRow = list.itemAtIndex(0)
            focusOn(data.control ? findChild(firstRow, data.control) : firstRow)
            let stops = 0
            let belowFold = 0
            while (within(list, focused()) && stops < 60) {
                const item = focused()
                verify(inView(item), "stop " + stops + " (" + focusedName() + ") is out of sight")
                if (item.mapToItem(list.contentItem, 0, 0).y >= fold)
                    ++belowFold
                keyClick(Qt.Key_Tab)
                ++stops
            }
            verify(belowFold > 0, "no stop lay below the list's fold (" + stops + " stops)")
            if (data.tab === undefined) {
                keyClick(Qt.Key_Escape)
                tryVerify(() => closed({ tag: "alarms sheet" }), Rig.waitMs)
            }
            openTab(MainTab.Now)
        }

        // A tap on another tab hides the control the keyboard was on: the focus goes to the
        // shown page, never nowhere.
        function test_9b_pointerTabSwitchKeepsFocus() {
            openTab(MainTab.Now)
            focusOn(findChild(root, "nowAlarmsButton"))
            mouseClick(findChild(root, "tabButton" + MainTab.Signals))
            tryCompare(DashboardStore, "tab", MainTab.Signals, Rig.waitMs)
            tryVerify(() => focusOnShownControl(findChild(root, "tabLayer" + MainTab.Signals)),
                      Rig.waitMs, "the focus is on \"" + focusedName() + "\"")
            openTab(MainTab.Now)
        }

        // The window's focus is on a shown, enabled control inside `layer`.
        function focusOnShownControl(layer) {
            const item = focused()
            if (!item || !within(layer, item) || !item.activeFocusOnTab || !item.enabled)
                return false
            for (let p = item; p; p = p.parent) {
                if (!p.visible || p.opacity === 0)
                    return false
            }
            return true
        }

        function tourScreen(screen) {
            tryVerify(() => TutorialController.screen === screen, Rig.waitMs,
                      "the tour shows " + TutorialController.screen + ", not " + screen)
        }

        // Presses the tour's control `name` with the keyboard; it must hold the focus already or
        // be reachable by Tab inside the tour.
        function press(name) {
            const layer = findChild(root, "tutorialLayer")
            for (let step = 0; step < 20 && focusedName() !== name; ++step)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), name)
            keyClick(Qt.Key_Space)
        }

        // The focus is on the first control of the page shown, in sight and with its ring: where
        // the keyboard goes on once the tour is over.
        function focusOnFirstControlOfPage() {
            const page = findChild(root, "tabLayer" + DashboardStore.tab)
            tryVerify(() => focusOnShownControl(page), Rig.waitMs,
                      "the focus is on \"" + focusedName() + "\"")
            const item = focused()
            // Nothing of the page comes before it in the Tab chain.
            for (let p = item.nextItemInFocusChain(false); p && p !== item;
                 p = p.nextItemInFocusChain(false)) {
                if (!within(page, p))
                    break
                verify(!p.visible || !p.enabled || !p.activeFocusOnTab,
                       p.objectName + " comes before " + item.objectName)
            }
            tryVerify(() => inView(item), Rig.waitMs, item.objectName + " is out of sight")
            verify(item.visualFocus, item.objectName + " shows no ring")
            const ring = findChild(item, "focusRing")
            verify(ring !== null && ring.visible, item.objectName + "'s ring is hidden")
        }

        // The rows of the section list in order, and the one the focus is on.
        function focusOnFirstOpenSection() {
            const list = findChild(root, "tutorialSectionList")
            tryVerify(() => focusOnShownControl(list) && focusedName().startsWith("tutorialRow_"),
                      Rig.waitMs, "the focus is on \"" + focusedName() + "\"")
            const row = focused()
            const rows = []
            for (let i = 0; i < row.parent.children.length; ++i) {
                if (row.parent.children[i].objectName.startsWith("tutorialRow_"))
                    rows.push(row.parent.children[i])
            }
            const at = rows.indexOf(row)
            verify(row.row.state !== TutorialSectionRows.Done, row.objectName + " is done")
            for (let i = 0; i < at; ++i)
                verify(rows[i].row.state === TutorialSectionRows.Done,
                       rows[i].objectName + " is not done, yet " + row.objectName + " has the focus")
            verify(row.visualFocus, row.objectName + " shows no ring")
        }

        // The whole tour by the keyboard: the section list takes the focus on its first section
        // not done (the introduction just seen is done), the coach on «Далее» at every step
        // (with its ring), and the focus is on the page's first control once the tour is over.
        function test_9c_tourKeepsTheFocus() {
            openTab(MainTab.Now)
            focusOn(findChild(root, "nowAlarmsButton"))
            TutorialController.restartAll()
            tourScreen(TutorialController.Intro)
            for (let card = 0; card < 10 && TutorialController.screen === TutorialController.Intro;
                 ++card)
                press("tutorialIntroNext")
            tourScreen(TutorialController.List)
            focusOnFirstOpenSection()
            verify(focusedName() !== "tutorialRow_intro")
            press("tutorialListPrimary")
            let steps = 0
            while (TutorialController.screen === TutorialController.Step && steps < 100) {
                const key = TutorialController.stepKey
                tryVerify(() => focusedName() === "tutorialNext" && focused().visible, Rig.waitMs,
                          key + ": the focus is on \"" + focusedName() + "\"")
                verify(focused().visualFocus, key)
                keyClick(Qt.Key_Space)
                tryVerify(() => TutorialController.stepKey !== key
                          || TutorialController.screen !== TutorialController.Step, Rig.waitMs)
                ++steps
            }
            tourScreen(TutorialController.Hidden)
            verify(DashboardStore.tab !== MainTab.Now)
            focusOnFirstControlOfPage()
            openTab(MainTab.Now)
        }

        // Opened from the Settings tab, the section list takes the focus on the first section
        // not done, and a section started from it opens its card with the focus, and the ring,
        // on the card's main button.
        function test_9e_tourFromSettings_data() {
            return [
                { tag: "introduction", row: "tutorialRow_intro", screen: TutorialController.Intro,
                  primary: "tutorialIntroNext" },
                { tag: "a section's steps", row: "tutorialRow_trades",
                  screen: TutorialController.Step, primary: "tutorialNext" },
            ]
        }

        function test_9e_tourFromSettings(data) {
            // The introduction done, the rest not.
            TutorialController.restartAll()
            tourScreen(TutorialController.Intro)
            for (let card = 0; card < 10 && TutorialController.screen === TutorialController.Intro;
                 ++card)
                press("tutorialIntroNext")
            tourScreen(TutorialController.List)
            TutorialController.hide()
            tourScreen(TutorialController.Hidden)
            openTab(MainTab.More)
            const opener = findChild(root, "settingsTutorialRow")
            focusOn(opener)
            keyClick(Qt.Key_Space)
            tourScreen(TutorialController.List)
            verify(TutorialController.listFromSettings)
            focusOnFirstOpenSection()
            compare(focusedName(), "tutorialRow_now")
            press(data.row)
            tourScreen(data.screen)
            tryVerify(() => focusedName() === data.primary && focused().visible, Rig.waitMs,
                      "the focus is on \"" + focusedName() + "\"")
            verify(focused().visualFocus, data.primary + " shows no ring")
            keyClick(Qt.Key_Escape)
            tourScreen(TutorialController.Hidden)
            openTab(MainTab.Now)
        }

        function test_9d_tourLeftByTheKeyboard_data() {
            return [
                { tag: "Escape from the coach", from: TutorialController.Step, key: Qt.Key_Escape },
                { tag: "«Пропустить всё» of the coach", from: TutorialController.Step,
                  control: "tutorialSkipAll" },
                { tag: "Escape from the list", from: TutorialController.List, key: Qt.Key_Escape },
                { tag: "«Пропустить всё» of the intro", from: TutorialController.Intro,
                  control: "tutorialIntroSkipAll" },
            ]
        }

        // However the tour is left, the focus is on a shown control of the page beneath, with
        // its ring, and the tour's hidden layer holds none of it.
        function test_9d_tourLeftByTheKeyboard(data) {
            openTab(MainTab.Now)
            focusOn(findChild(root, "nowAlarmsButton"))
            TutorialController.restartAll()
            tourScreen(TutorialController.Intro)
            if (data.from !== TutorialController.Intro) {
                press("tutorialIntroSkipSection")
                tourScreen(TutorialController.List)
            }
            if (data.from === TutorialController.Step) {
                // A section on another tab, so the control the tour began from is hidden.
                press("tutorialRow_trades")
                tourScreen(TutorialController.Step)
                tryVerify(() => focusedName() === "tutorialNext", Rig.waitMs)
            }
            if (data.control)
                press(data.control)
            else
                keyClick(data.key)
            tourScreen(TutorialController.Hidden)
            tryVerify(() => focusOnShownControl(findChild(root, "tabLayer" + DashboardStore.tab)),
                      Rig.waitMs, "the focus is on \"" + focusedName() + "\"")
            verify(focused().visualFocus, focusedName())
            verify(!findChild(root, "tutorialLayer").activeFocus)
            openTab(MainTab.Now)
        }
    }
}
