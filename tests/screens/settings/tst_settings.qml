import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// The Settings tab in the whole application: the lock switch waits for the owner, the check
// button rests while a check runs, and a theme chosen here rebuilds the tree in that theme.
Item {
    id: scene
    width: 390
    height: 844

    readonly property string day: JSON.stringify({ tradingDay: "2024-05-01" })

    Loader {
        id: rootLoader
        anchors.fill: parent
        active: false
        sourceComponent: RootView {
            width: 390
            height: 844
        }
    }

    TestCase {
        id: testCase
        name: "Settings"
        when: windowShown
        width: 390
        height: 844

        property var screen

        function settle() {
            // The splash runs out once the first answers are in and its time is up.
            tryVerify(() => {
                if (App.splash.shown) {
                    Rig.answerAll()
                    Rig.advance(0.5)
                }
                return !App.splash.shown
            }, Rig.waitMs)
        }

        function initTestCase() {
            Rig.setup()
            Rig.setDay(scene.day)
            rootLoader.active = true
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(rootLoader.item, "mainTabs") !== null, Rig.waitMs)
            settle()
            mouseClick(findChild(rootLoader.item, "tabButton" + MainTab.More))
            compare(DashboardStore.tab, MainTab.More)
            screen = findChild(rootLoader.item, "settingsView")
            verify(screen !== null)
        }

        // Scrolls the tab until the item is in view.
        function reveal(item) {
            const scroller = findChild(screen, "settingsScroller")
            const y = item.mapToItem(scroller.contentItem, 0, 0).y
            scroller.contentY = Math.max(0, Math.min(y - 200,
                                                     scroller.contentHeight - scroller.height))
            tryVerify(() => {
                const top = item.mapToItem(scroller, 0, 0).y
                return top >= 0 && top < scroller.height
            }, Rig.waitMs)
        }

        function test_a_lockStaysOffOnCancel() {
            const toggle = findChild(screen, "settingsLockSwitch")
            const note = findChild(screen, "settingsLockNote")
            reveal(toggle)
            mouseClick(toggle)
            // Asked, and still off while the owner decides.
            verify(!toggle.checked)
            const cancel = findChild(rootLoader.item, "lockPasswordCancel")
            tryVerify(() => cancel !== null && cancel.visible, Rig.waitMs)
            mouseClick(cancel)
            tryVerify(() => !findChild(rootLoader.item, "ownerPasswordPrompt").visible, Rig.waitMs)
            tryCompare(note, "text", "Не подтверждено — блокировка не включена.", Rig.waitMs)
            verify(!toggle.checked)
            verify(!Rig.lockPreference())
            compare(note.color, Theme.warning)
        }

        function test_b_checkButtonRestsWhileChecking() {
            const button = findChild(screen, "settingsCheckButton")
            const list = findChild(screen, "settingsCheckList")
            reveal(button)
            Rig.answerAll()
            const before = Rig.pendingCount("/api/data")
            mouseClick(button)
            verify(!button.enabled)
            verify(findChild(button, "linkRowSpinner").visible)
            verify(!list.visible)
            mouseClick(button)
            compare(Rig.pendingCount("/api/data"), before + 1)
            Rig.answerAll()
            tryVerify(() => button.enabled, Rig.waitMs)
            verify(list.visible)
        }

        // After a wrong password the note that tells it lies whole in the window above the tab
        // bar, with the switch the focus came back to, on the phone and on the smallest one
        // with large text.
        function test_c_wrongPasswordNoteInView_data() {
            return [
                { tag: "390 x 844", width: 390, height: 844, ratio: 1 },
                { tag: "320 x 568 x 1.35", width: 320, height: 568, ratio: 1.35 },
            ]
        }

        function test_c_wrongPasswordNoteInView(data) {
            const root = rootLoader.item
            root.width = data.width
            root.height = data.height
            Rig.setTextRatio(data.ratio)
            const toggle = findChild(screen, "settingsLockSwitch")
            const note = findChild(screen, "settingsLockNote")
            const bar = findChild(root, "tabBar")
            const scroller = findChild(screen, "settingsScroller")
            scroller.contentY = 0
            // By the keyboard, as a user going down the page with Tab would.
            toggle.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            const prompt = findChild(root.Window.window.contentItem, "ownerPasswordPrompt")
            tryVerify(() => prompt !== null && prompt.visible && Rig.pendingAuth() === 1,
                      Rig.waitMs)
            // A wrong password typed and handed on.
            const field = findChild(prompt, "lockPasswordField")
            tryVerify(() => field.activeFocus, Rig.waitMs)
            keyClick(Qt.Key_W)
            keyClick(Qt.Key_Return)
            Rig.finishAuth(1)
            tryVerify(() => !prompt.visible, Rig.waitMs)
            tryVerify(() => screen.viewModel.lockFailed, Rig.waitMs)
            // Back on the switch with its ring: the password typed on the way does not hide it.
            tryVerify(() => toggle.activeFocus && toggle.visualFocus, Rig.waitMs)
            const barTop = bar.mapToItem(root, 0, 0).y
            const where = () => note.mapToItem(root, 0, 0)
            tryVerify(() => where().y >= 0 && where().y + note.height <= barTop + 0.5
                      && toggle.mapToItem(root, 0, 0).y >= 0, Rig.waitMs,
                      "the note at " + where().y + "–" + (where().y + note.height)
                      + ", the tab bar from " + barTop)
            verify(where().x >= 0 && where().x + note.width <= root.width + 0.5)
            root.width = 390
            root.height = 844
            Rig.setTextRatio(1)
        }

        function test_z_themeRecoloursInPlace() {
            const old = screen
            const picker = findChild(screen, "settings.theme")
            compare(picker.color, "#142443") // gold's raised fill
            const dayRow = findChild(picker, "themeRowday")
            reveal(dayRow)
            mouseClick(dayRow)
            tryVerify(() => Rig.storedTheme() === "day", Rig.waitMs)
            // The same tab re-colours in the day palette; nothing is built anew.
            compare(findChild(rootLoader.item, "settingsView"), old)
            compare(DashboardStore.tab, MainTab.More)
            const newPicker = findChild(screen, "settings.theme")
            compare(newPicker, picker)
            compare(newPicker.color, "#eee6d5")
            compare(screen.color, "#f5efe3")
            const mark = findChild(findChild(newPicker, "themeRowday"), "themeMark")
            tryVerify(() => String(mark.color) === "#8a6410", Rig.waitMs,
                      "the day row's mark " + mark.color)
            compare(mark.name, "checkmark.circle.fill")
            // Swatches keep their own theme's colours.
            const night = findChild(newPicker, "themeRownight").row
            compare(night.page, "#000000")
            compare(night.card, "#0e0f12")
        }
    }
}
