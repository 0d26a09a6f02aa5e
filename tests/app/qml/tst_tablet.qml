import QtQuick
import QtQuick.Layouts
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// A tablet window: every page keeps the phone's readable column, centred, and a sheet is as
// tall as its content, up to the window.
Item {
    id: scene
    width: 820
    height: 1180

    ShellPage {
        id: page
        width: 820
        height: 800

        Rectangle {
            id: pageRow
            Layout.fillWidth: true
            implicitHeight: 52
        }
    }

    SheetScaffold {
        id: sheet
        title: "Система"

        Rectangle {
            id: sheetContent
            width: parent.width
            height: 300
            color: "transparent"
        }
    }

    TestCase {
        name: "Tablet"
        when: windowShown

        Component {
            id: rootComponent
            RootView {
                width: 820
                height: 1180
            }
        }

        Component {
            id: offlineBannerComponent
            OfflineBanner {
                title: "Нет связи с дашбордом"
                text: "Показаны последние данные от 15:00:00 Ташкент.\nПовтор позиция 1,5 с · данные 10 с."
            }
        }

        Component {
            id: tokenSheetComponent
            TokenSheet {}
        }

        function initTestCase() {
            Rig.setup(true, false)
        }

        function test_shellPageColumn_data() {
            return [
                { tag: "phone", width: 390, left: 20, columnWidth: 350 },
                { tag: "tablet", width: 820, left: 110, columnWidth: Kit.readableWidth },
                { tag: "landscape", width: 1180, left: 290, columnWidth: Kit.readableWidth }
            ]
        }

        function test_shellPageColumn(data) {
            page.width = data.width
            tryCompare(pageRow, "width", data.columnWidth, Rig.waitMs)
            const left = pageRow.mapToItem(page, 0, 0).x
            compare(left, data.left)
            compare(page.width - left - pageRow.width, data.left)
        }

        function test_tabsKeepTheReadableColumn() {
            page.visible = false
            const root = rootComponent.createObject(scene)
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
            const margin = (root.width - Kit.readableWidth) / 2
            for (let i = 0; i < 6; ++i) {
                mouseClick(findChild(root, "tabButton" + i))
                const screen = findChild(root, "tabContent" + i).item
                verify(screen !== null, "tab " + i)
                compare(screen.width, Kit.readableWidth, "tab " + i)
                compare(screen.mapToItem(root, 0, 0).x, margin, "tab " + i)
            }
            // The Now tab's cards lie inside the column.
            mouseClick(findChild(root, "tabButton" + MainTab.Now))
            const cards = findChild(root, "nowCards")
            tryVerify(() => cards.visible && cards.width > 0, Rig.waitMs)
            const x = cards.mapToItem(root, 0, 0).x
            verify(x >= margin && x + cards.width <= root.width - margin, "cards at " + x)
            // The bar below still spans the window.
            compare(findChild(root, "tabBar").width, root.width)
            root.destroy()
        }

        function test_formSheetFitsItsContent() {
            sheet.open()
            tryCompare(sheet, "opened", true, Rig.waitMs)
            verify(sheet.formSheet)
            compare(sheet.width, Kit.readableWidth)
            // No empty half: the sheet ends below its content.
            compare(sheet.height, sheet.fitHeight)
            verify(sheet.height < 600)
            const bottom = sheetContent.mapToItem(sheet.contentItem, 0, sheetContent.height).y
            verify(bottom <= sheet.height && bottom > sheet.height - 60, "content ends at " + bottom)
            // Taller content: the sheet stops short of the window and scrolls.
            sheetContent.height = 3000
            tryCompare(sheet, "height", scene.height - 80, Rig.waitMs)
            verify(sheet.scroller.contentHeight > sheet.scroller.height)
            sheet.close()
            tryCompare(sheet, "visible", false, Rig.waitMs)
            sheetContent.height = 300
        }

        function test_tokenSheetFitsTheEditor_data() {
            return [
                { tag: "phone", width: 390, height: 844, formSheet: false },
                { tag: "tablet", width: 820, height: 1180, formSheet: true },
                { tag: "landscape", width: 1180, height: 820, formSheet: true }
            ]
        }

        function test_tokenSheetFitsTheEditor(data) {
            const tokenSheet = createTemporaryObject(tokenSheetComponent, scene,
                                                     { width: data.width, height: data.height })
            tokenSheet.open = true
            const panel = findChild(tokenSheet, "tokenSheetPanel")
            let editor = null
            tryVerify(() => (editor = findChild(tokenSheet, "ConnectionView")) !== null
                      && editor.fitHeight > 200, Rig.waitMs)
            if (!data.formSheet) {
                // A phone keeps the sheet from the bottom edge up to a strip of the screen.
                compare(panel.width, data.width)
                compare(panel.y, 44)
                return
            }
            compare(panel.width, Kit.readableWidth)
            compare(panel.x, (data.width - panel.width) / 2)
            // No empty space under the editor: the panel ends with it and stays centred.
            verify(panel.height < data.height - 80, "panel " + panel.height)
            tryCompare(editor, "height", editor.fitHeight, Rig.waitMs)
            const bottom = editor.mapToItem(panel, 0, editor.height).y
            verify(bottom <= panel.height && bottom >= panel.height - panel.radius,
                   "editor ends at " + bottom + " of " + panel.height)
            compare(panel.y, (data.height - panel.height) / 2)
        }

        // The offline banner is as wide as its text on a tablet's column: each of its lines whole,
        // not broken a word before its end.
        function test_offlineBannerHugsItsLines() {
            const banner = createTemporaryObject(offlineBannerComponent, scene,
                                                 { maxWidth: Kit.readableWidth })
            const body = findChild(banner, "nowOfflineBannerText")
            tryVerify(() => body.lineCount > 0, Rig.waitMs)
            compare(body.lineCount, 2)
            verify(banner.width < Kit.readableWidth, "banner " + banner.width)
            // Offered less, it wraps within what it is offered.
            banner.maxWidth = 300
            tryCompare(banner, "width", 300, Rig.waitMs)
            verify(body.lineCount > 2)
        }
    }
}
