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
