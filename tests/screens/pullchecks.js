.pragma library

// A finger pulling a tab's page down at a normal pace and letting go: 300 points in twelve
// moves 16 ms apart (about 1.5 points a millisecond, a flick rather than a crawl), starting at
// (`x`, `y`) of `page`, which must not move with its content (the tab's page itself will do).
function pull(testCase, page, x, y) {
    testCase.mousePress(page, x, y)
    for (let i = 1; i <= 12; ++i)
        testCase.mouseMove(page, x, y + 25 * i, 16, Qt.LeftButton)
    testCase.mouseRelease(page, x, y + 300, Qt.LeftButton, Qt.NoModifier, 16)
}

// A pull at (`x`, `y`) of the tab's page starts the store's manual refresh (a new data
// request); the refresh then ends and the page settles back at its top.
function refreshes(testCase, Rig, page, x, y) {
    testCase.tryCompare(testCase.findChild(page, "pullToRefresh"), "refreshing", false)
    const sent = Rig.sentCount("/api/data")
    pull(testCase, page, x, y)
    testCase.tryVerify(() => Rig.sentCount("/api/data") > sent, Rig.waitMs,
                       "the pull did not refresh")
    testCase.verify(testCase.findChild(page, "pullToRefresh").refreshing)
    Rig.answerAll()
    testCase.tryCompare(testCase.findChild(page, "pullToRefresh"), "refreshing", false)
    testCase.tryCompare(page.scroller, "contentY", -page.scroller.topMargin)
}
