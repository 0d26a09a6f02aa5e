import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "focuschecks.js" as Focus

// What the desktop's accessibility bridge is handed, recorded where the bridge sits: a masked
// field gives out no typed character through its element or its events, a chosen tab or segment
// is told as selected, a failed attempt's hint on the lock cover as a notification named by the
// hint, and each Settings editor is named once.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "ReaderBus"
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
        // Typed into the masked fields: none of these characters is in any of their names.
        readonly property string typed: "q7z9"

        function initTestCase() {
            A11y.activate()
            verify(A11y.recordEvents(), "an update handler was installed before the recorder")
            // The bridge switches on as it finds the accessibility bus.
            tryVerify(() => A11y.eventsHandedOn(), Rig.waitMs, "Qt hands no accessibility events on")
            Rig.setup(true, false)
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            tryVerify(() => Rig.pendingCount("/api/data") > 0, Rig.waitMs)
            answerRound()
            settle()
        }

        // One unread red alarm, so the alarms sheet has something to filter.
        function answerRound() {
            while (Rig.answerData([{kind: "error", level: "red", ms: 1714557600000,
                                    text: "order rejected by the broker"}])) {
            }
            Rig.answerAll()
        }

        // The splash runs out once the answers are in and its time is up.
        function settle() {
            tryVerify(() => {
                if (App.splash.shown) {
                    Rig.advance(0.5)
                    answerRound()
                }
                return !App.splash.shown
            }, Rig.waitMs)
        }

        function focused() {
            return root.Window.activeFocusItem
        }

        function focusOn(item) {
            item.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => focused() === item, Rig.waitMs)
        }

        function openTab(index) {
            DashboardStore.tab = index
            tryVerify(() => findChild(root, "tabLayer" + index).opacity === 1, Rig.waitMs)
        }

        function eventsOn(objectName) {
            return A11y.events().filter(e => e.object === objectName)
        }

        // The bridge tells a selection event as the element's selected state, read as it is.
        function toldSelected(objectName, selected) {
            return eventsOn(objectName).some(e => ["Selection", "SelectionAdd", "SelectionRemove"]
                                                  .indexOf(e.type) >= 0 && e.selected === selected)
        }

        function describe(events) {
            return JSON.stringify(events.map(e => e.type + " " + e.object + " " + e.selected))
        }

        // Chooses `item` (a tab, a segment) as a finger, the keyboard or a reader does.
        function choose(item, how) {
            if (how === "Space") {
                focusOn(item)
                A11y.clearEvents()
                keyClick(Qt.Key_Space)
            } else if (how === "press action") {
                A11y.clearEvents()
                verify(A11y.press(item))
            } else {
                A11y.clearEvents()
                mouseClick(item)
            }
        }

        function test_1_chosenTabIsTold_data() {
            return [{ tag: "pointer" }, { tag: "Space" }, { tag: "press action" }]
        }

        function test_1_chosenTabIsTold(data) {
            openTab(MainTab.Now)
            choose(findChild(root, "tabButton1"), data.tag)
            tryCompare(DashboardStore, "tab", MainTab.Trades, Rig.waitMs)
            tryVerify(() => toldSelected("tabButton1", true), Rig.waitMs, describe(A11y.events()))
            verify(toldSelected("tabButton0", false), describe(A11y.events()))
        }

        function test_2_chosenSegmentIsTold_data() {
            return [
                { tag: "alarms sheet", tab: MainTab.Now, segments: "alarmsFilter" },
                { tag: "Signals", tab: MainTab.Signals, segments: "signalsSegments" },
                { tag: "Journal", tab: MainTab.Journal, segments: "journalSegments" },
            ]
        }

        function test_2_chosenSegmentIsTold(data) {
            openTab(data.tab)
            let holder = root
            const now = findChild(root, "nowView")
            if (data.tag === "alarms sheet") {
                now.viewModel.showAlarms = true
                tryVerify(() => now.alarmsSheet !== null && now.alarmsSheet.opened, Rig.waitMs)
                holder = now.alarmsSheet.contentItem
            }
            const segments = findChild(holder, data.segments)
            verify(segments !== null)
            tryVerify(() => findChild(segments, "segment1") !== null, Rig.waitMs)
            const first = findChild(segments, "segment0")
            const second = findChild(segments, "segment1")
            tryVerify(() => first.Accessible.selected, Rig.waitMs)

            choose(second, "pointer")
            tryVerify(() => toldSelected("segment1", true),
                      Rig.waitMs, describe(A11y.events()))
            verify(toldSelected("segment0", false), describe(A11y.events()))

            choose(first, "Space")
            tryVerify(() => toldSelected("segment0", true), Rig.waitMs, describe(A11y.events()))
            verify(toldSelected("segment1", false), describe(A11y.events()))

            if (data.tag === "alarms sheet") {
                keyClick(Qt.Key_Escape)
                tryVerify(() => !now.viewModel.showAlarms, Rig.waitMs)
            }
        }

        // A failed attempt: the hint appears on the cover, and the bridge is handed a
        // notification named by it as it shows.
        function test_3_failedAttemptHintIsTold() {
            App.lock.lockOn = true
            App.setScenePhase(App.Background)
            App.setScenePhase(App.Active)
            tryVerify(() => Rig.pendingAuth() === 1, Rig.waitMs)
            A11y.clearEvents()
            Rig.finishAuth(1)
            tryVerify(() => App.lock.hasLockHint, Rig.waitMs)
            const hint = "Код-пароль не принят. Попробуйте ещё раз."
            tryVerify(() => A11y.events().some(e => e.type === "ObjectShow"
                                                   && e.role === "Notification"
                                                   && e.name === hint && !e.invisible),
                      Rig.waitMs, JSON.stringify(A11y.events().map(e => e.type + " " + e.role + " "
                                                              + e.name)))
        }

        // The prompt's field takes a wrong password from the keyboard and hands it on; the
        // check fails.
        function enterWrongPassword() {
            const prompt = findChild(root.Window.window.contentItem, "ownerPasswordPrompt")
            tryVerify(() => prompt.visible && Rig.pendingAuth() === 1, Rig.waitMs)
            const field = findChild(prompt, "lockPasswordField")
            tryVerify(() => focused() === field, Rig.waitMs)
            for (const c of typed)
                keyClick(c)
            keyClick(Qt.Key_Return)
            Rig.finishAuth(1)
            tryVerify(() => !prompt.visible, Rig.waitMs)
        }

        function hintEvents(hint) {
            return A11y.events().filter(e => e.name === hint && e.type === "ObjectShow")
        }

        function test_3b_eachWrongPasswordToldOnce_data() {
            return [
                { tag: "lock cover", hint: "Код-пароль не принят. Попробуйте ещё раз." },
                { tag: "settings", hint: "Код-пароль не принят. Попробуйте ещё раз." },
            ]
        }

        // Each wrong password typed into the prompt, over the lock cover or over the settings
        // that switch the lock on, is told once as a notification named by its hint: counted
        // once the next attempt's prompt is up, so nothing of the last one is still to come.
        function test_3b_eachWrongPasswordToldOnce(data) {
            let attempt
            if (data.tag === "lock cover") {
                App.lock.lockOn = true
                App.setScenePhase(App.Background)
                App.setScenePhase(App.Active)
                const cover = findChild(root, "LockCover")
                attempt = () => {
                    focusOn(findChild(cover, "lockButton"))
                    keyClick(Qt.Key_Space)
                }
            } else {
                openTab(MainTab.More)
                attempt = () => {
                    focusOn(findChild(root, "settingsLockSwitch"))
                    keyClick(Qt.Key_Space)
                }
                attempt()
            }
            for (let round = 0; round < 3; ++round) {
                A11y.clearEvents()
                enterWrongPassword()
                tryVerify(() => hintEvents(data.hint).length > 0, Rig.waitMs,
                          JSON.stringify(A11y.events().map(e => e.type + " " + e.role + " "
                                                           + e.name)))
                attempt()
                tryVerify(() => Rig.pendingAuth() === 1, Rig.waitMs)
                compare(hintEvents(data.hint).length, 1,
                        "round " + round + ": " + JSON.stringify(hintEvents(data.hint)))
            }
            Rig.finishAuth(2)
            tryVerify(() => Rig.pendingAuth() === 0, Rig.waitMs)
            openTab(MainTab.Now)
        }

        function test_3a_settingsPasswordIsToldWhereTheFocusLands_data() {
            return [{ tag: "wrong", outcome: 1 }, { tag: "right", outcome: 0 }]
        }

        // Return in the prompt that switches the lock on: the prompt's controls give way to its
        // check, and once it ends the focus is back on the switch, told once; the prompt, whose
        // name goes as it closes, is never told.
        function test_3a_settingsPasswordIsToldWhereTheFocusLands(data) {
            openTab(MainTab.More)
            const lockSwitch = findChild(root, "settingsLockSwitch")
            focusOn(lockSwitch)
            keyClick(Qt.Key_Space)
            const prompt = findChild(root.Window.window.contentItem, "ownerPasswordPrompt")
            const field = findChild(prompt, "lockPasswordField")
            tryVerify(() => prompt.visible && Rig.pendingAuth() === 1 && focused() === field,
                      Rig.waitMs)
            for (const c of typed)
                keyClick(c)
            A11y.clearEvents()
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(prompt, "lockPasswordChecking").visible, Rig.waitMs)
            Rig.finishAuth(data.outcome)
            tryVerify(() => !prompt.visible, Rig.waitMs)
            Focus.landsOn(testCase, root.Window.window, lockSwitch, true)
            const told = A11y.events().filter(e => e.type === "Focus")
            compare(told.length, 1, JSON.stringify(told.map(e => e.object + " " + e.role + " \""
                                                                + e.name + "\"")))
        }

        // A test that locked the app leaves it unlocked, whatever failed in it.
        function cleanup() {
            if (Rig.pendingAuth() > 0)
                Rig.finishAuth(2)
            if (App.lock.lockOn) {
                App.lock.lockOn = false
                tryVerify(() => !findChild(root, "LockCover").visible, Rig.waitMs)
                settle()
            }
        }

        // Opens the layer that holds the masked field named `data.field`; returns the field.
        function openField(data) {
            if (data.tag === "password") {
                App.lock.lockOn = true
                App.setScenePhase(App.Background)
                App.setScenePhase(App.Active)
                tryVerify(() => Rig.pendingAuth() === 1, Rig.waitMs)
                const prompt = findChild(root.Window.window.contentItem, "ownerPasswordPrompt")
                tryVerify(() => prompt.visible, Rig.waitMs)
                return findChild(prompt, data.field)
            }
            openTab(MainTab.More)
            const layer = findChild(root, data.layer)
            const opener = findChild(root, data.row)
            focusOn(opener)
            keyClick(Qt.Key_Space)
            tryVerify(() => layer.open && layer.item !== null, Rig.waitMs)
            return findChild(layer, data.field)
        }

        function closeField(data) {
            if (data.tag === "password")
                return
            const layer = findChild(root, data.layer)
            layer.open = false
            tryVerify(() => !layer.visible, Rig.waitMs)
        }

        // None of the typed characters is in `text` (a name, a value, a change's text).
        function holdsNoneTyped(text) {
            const s = text === undefined || text === null ? "" : String(text)
            for (const c of typed) {
                if (s.indexOf(c) >= 0)
                    return false
            }
            return true
        }

        function test_4_maskedFieldsGiveOutNoTypedCharacter_data() {
            return [
                { tag: "password", field: "lockPasswordField", name: "Пароль" },
                { tag: "token", field: "connectionTokenField", name: "Токен доступа",
                  row: "settingsTokenRow", layer: "settingsConnectionEditor" },
                { tag: "access secret", field: "cloudflareSecretField", name: "CF-Access-Client-Secret",
                  row: "settingsCloudflareRow", layer: "settingsCloudflareEditor" },
            ]
        }

        function test_4_maskedFieldsGiveOutNoTypedCharacter(data) {
            const field = openField(data)
            verify(field !== null)
            focusOn(field)
            A11y.clearEvents()
            for (const c of typed)
                keyClick(c)
            keyClick(Qt.Key_Backspace)
            tryCompare(field, "length", typed.length - 1, Rig.waitMs)

            // The element: named, a password field, and only masks as its text and value.
            const read = A11y.readout(field)
            compare(read.role, "EditableText")
            verify(read.passwordEdit)
            compare(read.name, data.name)
            for (const key of ["name", "description", "value", "text", "word"])
                verify(holdsNoneTyped(read[key]), key + ": " + read[key])
            compare(read.text.length, typed.length - 1)
            compare(read.value, read.text)

            // A text change told with the typed text, as a text item tells it, reaches the
            // bridge with masks at the same places.
            A11y.postTextChange(field, 1, "z9", "7")
            const told = eventsOn(data.field).filter(e => e.type === "TextUpdated")
            compare(told.length, 1)
            compare(told[0].inserted.length, 2)
            compare(told[0].removed.length, 1)

            // Every event the bridge got for it carries masks only.
            const events = eventsOn(data.field)
            verify(events.length > 1, JSON.stringify(events))
            for (const e of events) {
                for (const key of ["name", "value", "text", "inserted", "removed", "newValue"])
                    verify(holdsNoneTyped(e[key]), e.type + " " + key + ": " + e[key])
            }
            closeField(data)
        }

        // A field set to mask after a reader met it as a plain one is read masked from then on.
        function test_5_fieldMaskedLaterIsReadMasked() {
            const field = Qt.createQmlObject(
                    'import QtQuick; TextInput { objectName: "laterField"; width: 200; height: 40;'
                    + ' Accessible.name: "Код" }', scene)
            field.text = typed
            compare(A11y.readout(field).text, typed)
            field.echoMode = TextInput.Password
            const read = A11y.readout(field)
            verify(read.passwordEdit)
            compare(read.name, "Код")
            verify(holdsNoneTyped(read.text), read.text)
            compare(read.text.length, typed.length)
            field.destroy()
        }

        // Each Settings editor is named once: by the layer a reader enters, not again by the title
        // drawn in it.
        function test_6_editorNamedOnce_data() {
            return [
                { tag: "connection editor", row: "settingsTokenRow",
                  layer: "settingsConnectionEditor" },
                { tag: "Cloudflare editor", row: "settingsCloudflareRow",
                  layer: "settingsCloudflareEditor" },
            ]
        }

        function test_6_editorNamedOnce(data) {
            openTab(MainTab.More)
            const layer = findChild(root, data.layer)
            focusOn(findChild(root, data.row))
            keyClick(Qt.Key_Space)
            tryVerify(() => layer.covers, Rig.waitMs)
            const all = A11y.elements(layer)
            const dialog = A11y.element(layer)
            verify(dialog.name.length > 0)
            const named = all.filter(e => e.name === dialog.name)
            compare(named.length, 1, dialog.name + ": "
                    + JSON.stringify(all.map(e => e.role + " " + e.name)))
            layer.open = false
            tryVerify(() => !layer.visible, Rig.waitMs)
        }
    }
}
