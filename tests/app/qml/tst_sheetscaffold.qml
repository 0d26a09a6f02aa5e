import QtQuick
import QtTest
import Quillowmarsten

// The sheet scaffold: every way of closing ends in one dismissal that resets the owner's flag;
// the action button follows its title and enabled flag; placed content fills the sheet.
Item {
    id: scene
    width: 390
    height: 844

    property bool flag: false
    property int dismissals: 0
    property int actions: 0

    SheetScaffold {
        id: sheet
        shown: scene.flag
        title: "Тревоги"
        onDismissed: {
            scene.flag = false;
            scene.dismissals += 1;
        }
        onAction: scene.actions += 1

        Rectangle {
            objectName: "sheetContent"
            width: parent.width
            height: 2000
            color: "transparent"
        }
    }

    TestCase {
        name: "SheetScaffold"
        when: windowShown

        function init() {
            sheet.actionTitle = "";
            sheet.actionEnabled = true;
            sheet.useScroll = true;
            scene.dismissals = 0;
            scene.actions = 0;
        }

        function present() {
            scene.flag = true;
            tryCompare(sheet, "opened", true);
        }

        function expectOneDismissal() {
            tryCompare(sheet, "visible", false);
            compare(scene.dismissals, 1);
            compare(scene.flag, false);
            // The flag is free again: the sheet can be presented anew.
            present();
            scene.flag = false;
            tryCompare(sheet, "visible", false);
        }

        function test_closeButton() {
            present();
            mouseClick(findChild(sheet.contentItem, "sheetClose"));
            expectOneDismissal();
        }

        function test_escape() {
            present();
            keyClick(Qt.Key_Escape);
            expectOneDismissal();
        }

        function test_tapOutside() {
            present();
            // The strip of the screen above a phone sheet.
            mouseClick(scene, scene.width / 2, 20);
            expectOneDismissal();
        }

        function test_dragDown() {
            present();
            const header = findChild(sheet.contentItem, "sheetTitle");
            mouseDrag(header, 10, 10, 0, 300, Qt.LeftButton, Qt.NoModifier, 20);
            expectOneDismissal();
        }

        function test_shortDragStays() {
            present();
            const header = findChild(sheet.contentItem, "sheetTitle");
            mouseDrag(header, 10, 10, 0, 30, Qt.LeftButton, Qt.NoModifier, 20);
            wait(50);
            verify(sheet.opened);
            compare(scene.dismissals, 0);
            compare(sheet.dragOffset, 0);
            scene.flag = false;
            tryCompare(sheet, "visible", false);
        }

        function test_actionButton() {
            present();
            const button = findChild(sheet.contentItem, "sheetAction");
            verify(!button.visible);
            sheet.actionTitle = "Прочитать все";
            verify(button.visible);
            sheet.actionEnabled = false;
            mouseClick(button);
            compare(scene.actions, 0);
            sheet.actionEnabled = true;
            mouseClick(button);
            compare(scene.actions, 1);
            scene.flag = false;
            tryCompare(sheet, "visible", false);
        }

        // A sheet closed while scrolled down opens again at its top, whichever way it closed.
        function test_opensAtItsTop_data() {
            return [{ tag: "flag" }, { tag: "close button" }]
        }
        function test_opensAtItsTop(data) {
            present();
            const scroller = sheet.scroller;
            scroller.contentY = scroller.contentHeight - scroller.height;
            verify(scroller.contentY > 100);
            if (data.tag === "flag")
                scene.flag = false;
            else
                mouseClick(findChild(sheet.contentItem, "sheetClose"));
            tryCompare(sheet, "visible", false);
            present();
            compare(scroller.contentY, 0);
            scene.flag = false;
            tryCompare(sheet, "visible", false);
        }

        function test_contentPlacement() {
            present();
            const content = findChild(sheet.contentItem, "sheetContent");
            const scroller = sheet.scroller;
            // In the scroll column: inset 16 at the sides, scrollable to its end plus 30.
            compare(content.mapToItem(scroller, 0, 0).x, 16);
            compare(scroller.contentHeight, 2000 + 6 + 30);
            verify(scroller.interactive);
            sheet.useScroll = false;
            compare(content.mapToItem(scroller, 0, 0).x, 0);
            compare(content.width, scroller.width);
            verify(!scroller.interactive);
            scene.flag = false;
            tryCompare(sheet, "visible", false);
        }
    }
}
