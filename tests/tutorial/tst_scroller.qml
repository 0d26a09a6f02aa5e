import QtQuick
import QtTest
import Quillowmarsten

// Two pages with a scroller each (tabs 3 and 4) carrying the same anchors: a request of the
// tour scrolls only the page of its tab, 50 ms later, so that the target's point at a fifth of
// its height comes to a fifth of the view, within the content's bounds; without reduce motion
// the page gets there too, eased.
Item {
    id: scene
    width: 390
    height: 844

    Component {
        id: pageComponent

        Flickable {
            id: flick
            property int tab
            property alias column: column
            width: 390
            height: 600
            contentWidth: width
            contentHeight: column.height

            TutorialScroller {
                tab: flick.tab
                flickable: flick
            }

            Column {
                id: column
                width: 390

                Item {
                    width: 390
                    height: 100
                }
                Rectangle {
                    TutorialAnchor.id: "market.sessions"
                    width: 390
                    height: 200
                }
                Item {
                    width: 390
                    height: 900
                }
                Rectangle {
                    TutorialAnchor.id: "market.levels"
                    width: 390
                    height: 150
                }
                Item {
                    width: 390
                    height: 400
                }
                Rectangle {
                    TutorialAnchor.id: "market.calendar"
                    width: 390
                    height: 300
                }
            }
        }
    }

    Component {
        id: openerComponent

        TutorialChartOpener {
            property int opened: 0
            onOpenRequested: opened += 1
        }
    }

    TestCase {
        name: "ChartOpener"

        function test_everyRequestOpens() {
            const opener = createTemporaryObject(openerComponent, scene)
            TutorialController.requestOpenChart()
            TutorialController.requestOpenChart()
            compare(opener.opened, 2)
        }
    }

    TestCase {
        name: "Scroller"
        when: windowShown

        property var market
        property var journal

        function init() {
            ReduceMotion.enabled = true
            market = createTemporaryObject(pageComponent, scene, { tab: 3 })
            journal = createTemporaryObject(pageComponent, scene, { tab: 4, x: 400 })
            waitForItemPolished(market.column)
            waitForItemPolished(journal.column)
            market.contentY = 300
            journal.contentY = 300
        }

        function cleanup() {
            ReduceMotion.enabled = false
        }

        // The tour asks to scroll `tab` to `id`.
        function ask(tab, id) {
            TutorialController.ask(tab, id)
        }

        function test_scrollsOnlyItsTab_data() {
            // Content 2050 high in a 600 view: positions 0 to 1450.
            return [
                // 100 + 0.2 × 200 − 0.2 × 600 = 20.
                { tag: "near the top", id: "market.sessions", y: 20 },
                // 1200 + 30 − 120.
                { tag: "in the middle", id: "market.levels", y: 1110 },
                // 1750 + 60 − 120 = 1690, beyond the end.
                { tag: "at the end", id: "market.calendar", y: 1450 },
            ]
        }

        function test_scrollsOnlyItsTab(data) {
            ask(3, data.id)
            // Not at once: the tab may only just have been shown.
            compare(market.contentY, 300)
            tryCompare(market, "contentY", data.y, 1000)
            compare(journal.contentY, 300)
        }

        function test_requestForAnotherTabDoesNothing() {
            ask(2, "market.levels")
            wait(150)
            compare(market.contentY, 300)
            compare(journal.contentY, 300)
        }

        function test_unknownIdDoesNothing() {
            ask(3, "market.news")
            wait(150)
            compare(market.contentY, 300)
        }

        function test_easesThereWithoutReduceMotion() {
            ReduceMotion.enabled = false
            ask(3, "market.levels")
            tryCompare(market, "contentY", 1110, 3000)
            compare(journal.contentY, 300)
        }
    }
}
