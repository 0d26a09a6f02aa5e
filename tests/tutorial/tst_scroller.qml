import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// Two pages with a scroller each (tabs 3 and 4) carrying the same anchors: a step of the tour
// scrolls only the page of its tab, 50 ms later, so that the target's point at a fifth of
// its height comes to a fifth of the view, within the content's bounds; without reduce motion
// the page gets there too, eased.
Item {
    id: scene
    width: 390
    height: 844

    // The application whose controller asks for the scrolls.
    Component.onCompleted: Rig.setup()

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
                    TutorialAnchor.id: "journal.feed"
                    width: 390
                    height: 100
                }
                Item {
                    width: 390
                    height: 400
                }
                Rectangle {
                    TutorialAnchor.id: "market.calendar"
                    width: 390
                    height: 100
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
            market = createTemporaryObject(pageComponent, scene, { tab: MainTab.Market })
            journal = createTemporaryObject(pageComponent, scene, { tab: MainTab.Journal, x: 400 })
            waitForItemPolished(market.column)
            waitForItemPolished(journal.column)
            market.contentY = 300
            journal.contentY = 300
        }

        function cleanup() {
            TutorialController.hide()
            ReduceMotion.enabled = false
        }

        // The tour shows step `index` of `section`.
        function show(section, index) {
            TutorialController.playSection(section)
            for (let i = 0; i < index; ++i)
                TutorialController.next()
            compare(TutorialController.stepIndex, index)
        }

        function test_scrollsOnlyItsTab_data() {
            // Content 2350 high in a 600 view: positions 0 to 1750. The Market steps point at
            // the sessions, the levels and the calendar.
            return [
                // 100 + 0.2 × 200 − 0.2 × 600 = 20.
                { tag: "near the top", index: 0, y: 20 },
                // 1200 + 30 − 120.
                { tag: "in the middle", index: 1, y: 1110 },
                // 2250 + 20 − 120 = 2150, beyond the end.
                { tag: "at the end", index: 2, y: 1750 },
            ]
        }

        function test_scrollsOnlyItsTab(data) {
            show("market", data.index)
            // Not at once: the tab may only just have been shown.
            compare(market.contentY, 300)
            tryCompare(market, "contentY", data.y, Rig.waitMs)
            compare(journal.contentY, 300)
        }

        function test_requestForAnotherTabLeavesThePage() {
            // The Journal's first step: both pages carry its anchor, only the Journal's scrolls.
            // 1750 + 20 − 120.
            show("journal", 0)
            tryCompare(journal, "contentY", 1650, Rig.waitMs)
            compare(market.contentY, 300)
        }

        function test_stepWithoutItsAnchorLeavesThePage() {
            // The Trades tab's page here carries none of the Trades anchors.
            market.tab = MainTab.Trades
            show("trades", 0)
            wait(150) // a quiet interval: a scroll would start in it
            compare(market.contentY, 300)
        }

        function test_easesThereWithoutReduceMotion() {
            ReduceMotion.enabled = false
            show("market", 1)
            tryCompare(market, "contentY", 1110, Rig.waitMs)
            compare(journal.contentY, 300)
        }
    }
}
