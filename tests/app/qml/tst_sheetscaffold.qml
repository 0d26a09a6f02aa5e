import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// The sheet scaffold: every way of closing ends in one dismissal that resets the owner's flag;
// the action button follows its title and enabled flag; placed content fills the sheet.
Item {
    id: scene
    width: 390
    height: 844

    property bool flag: false
    property int dismissals: 0
    property int actions: 0
    property int rowTaps: 0
    property int buttonTaps: 0

    // A page row beneath the sheet, as a list row with its own tap handler.
    Rectangle {
        objectName: "pageRow"
        anchors.fill: parent
        color: "transparent"

        TapHandler {
            onTapped: scene.rowTaps += 1
        }
    }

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

            // A button in the sheet, as the sheets' own tap handlers are.
            Rectangle {
                objectName: "sheetButton"
                y: 300
                width: parent.width
                height: 50
                color: "transparent"

                TapHandler {
                    onTapped: scene.buttonTaps += 1
                }
            }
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
            scene.rowTaps = 0;
            scene.buttonTaps = 0;
        }

        function present() {
            scene.flag = true;
            tryCompare(sheet, "opened", true, Rig.waitMs);
        }

        function expectOneDismissal() {
            tryCompare(sheet, "visible", false, Rig.waitMs);
            compare(scene.dismissals, 1);
            compare(scene.flag, false);
            // The flag is free again: the sheet can be presented anew.
            present();
            scene.flag = false;
            tryCompare(sheet, "visible", false, Rig.waitMs);
        }

        // A tap anywhere on the open sheet stays on the sheet: the row beneath never sees it, and a
        // tap handler in the sheet still does.
        function test_tapsStayOnTheSheet_data() {
            return [{ tag: "sheet button", item: "sheetButton", buttonTaps: 1 },
                    { tag: "sheet body", item: "sheetContent", y: 500, buttonTaps: 0 },
                    { tag: "header", item: "sheetTitle", buttonTaps: 0 }]
        }
        function test_tapsStayOnTheSheet(data) {
            present();
            const target = findChild(sheet.contentItem, data.item);
            verify(target);
            // A click is delivered before mouseClick returns, so a tap that got through is
            // counted already (the sheet button's row shows its own tap counted the same way).
            mouseClick(target, target.width / 2, data.y === undefined ? target.height / 2 : data.y);
            compare(scene.buttonTaps, data.buttonTaps);
            compare(scene.rowTaps, 0);
            verify(sheet.opened);
            scene.flag = false;
            tryCompare(sheet, "visible", false, Rig.waitMs);
            // Closed again, the row takes its taps.
            mouseClick(scene, scene.width / 2, scene.height / 2);
            compare(scene.rowTaps, 1);
        }

        // Holding taps on the sheet leaves its scrolling alone, from a button too.
        function test_scrollsFromAButton() {
            present();
            mouseDrag(findChild(sheet.contentItem, "sheetButton"), 100, 25, 0, -300, Qt.LeftButton,
                      Qt.NoModifier, 20);
            verify(sheet.scroller.contentY > 50);
            compare(scene.buttonTaps, 0);
            compare(scene.rowTaps, 0);
            scene.flag = false;
            tryCompare(sheet, "visible", false, Rig.waitMs);
        }

        function test_closeButton() {
            present();
            mouseClick(findChild(sheet.contentItem, "sheetClose"));
            compare(scene.rowTaps, 0);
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
            // The sheet settles back; a dismissal is decided at the release, before that.
            tryCompare(sheet, "dragOffset", 0, Rig.waitMs);
            verify(sheet.opened);
            compare(scene.dismissals, 0);
            scene.flag = false;
            tryCompare(sheet, "visible", false, Rig.waitMs);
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
            tryCompare(sheet, "visible", false, Rig.waitMs);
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
            tryCompare(sheet, "visible", false, Rig.waitMs);
            present();
            compare(scroller.contentY, 0);
            scene.flag = false;
            tryCompare(sheet, "visible", false, Rig.waitMs);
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
            tryCompare(sheet, "visible", false, Rig.waitMs);
        }
    }
}
