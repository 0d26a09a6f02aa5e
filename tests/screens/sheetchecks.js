.pragma library
.import QuillowmarstenTest 1.0 as Test

// Taps on an open sheet reach nothing of the page beneath it. A tap-counting item is laid over
// the whole page, above its own items, as a list row with a tap handler lies under a sheet;
// each named item of the sheet is tapped in turn (buttons with tap handlers of their own
// included, which once let the release through) and the count must stay at 0 with the sheet
// still open. `page` is an item of the page beneath (the root view will do).
function tapsReachNothingBeneath(testCase, page, sheet, names) {
    const probe = Qt.createQmlObject(
        "import QtQuick; Item { anchors.fill: parent; z: 100000; property int taps: 0; "
        + "TapHandler { onTapped: parent.taps++ } }", page)
    // The sheet's entrance over, so it stays where it is tapped.
    testCase.tryVerify(() => sheet.opened, Test.Rig.waitMs, "the sheet opened")
    for (const name of names) {
        testCase.tryVerify(() => testCase.findChild(sheet.contentItem, name) !== null,
                           Test.Rig.waitMs, name)
        const item = testCase.findChild(sheet.contentItem, name)
        testCase.tryVerify(() => item.visible && item.width > 0 && item.height > 0,
                           Test.Rig.waitMs, name)
        // A click is delivered before mouseClick returns: a tap that got through is counted.
        testCase.mouseClick(item)
        testCase.compare(probe.taps, 0, name)
        testCase.verify(sheet.opened, name)
    }
    probe.destroy()
}
