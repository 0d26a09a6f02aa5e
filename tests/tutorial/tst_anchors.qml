import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// An anchored card on a scrolling page: its reported frame follows the page's scrolling, every
// moved ancestor and a new parent, and goes when the card is hidden, leaves the window or is
// destroyed; of two cards with one id the shown one reports.
Item {
    id: scene
    width: 390
    height: 844

    // The application whose registry the anchors report to.
    Component.onCompleted: Rig.setup()

    Component {
        id: pageComponent

        Item {
            id: mover
            property alias flick: flick
            property alias card: card
            property alias column: column
            property alias other: other
            property alias twinA: twinA
            property alias twinB: twinB
            y: 40
            width: 390
            height: 600

            Flickable {
                id: flick
                width: 390
                height: 600
                contentWidth: width
                contentHeight: column.height

                Column {
                    id: column
                    width: 390

                    Item {
                        width: 390
                        height: 700
                    }
                    Rectangle {
                        id: card
                        TutorialAnchor.id: "test.card"
                        x: 16
                        width: 300
                        height: 120
                    }
                    Rectangle {
                        id: twinA
                        TutorialAnchor.id: "test.twin"
                        width: 200
                        height: 50
                    }
                    Rectangle {
                        id: twinB
                        TutorialAnchor.id: "test.twin"
                        visible: false
                        width: 250
                        height: 60
                    }
                    Item {
                        width: 390
                        height: 900
                    }
                }
            }

            Item {
                id: other
                x: 5
                y: 500
                width: 390
                height: 100
            }
        }
    }

    Component {
        id: lateCard

        Rectangle {
            TutorialAnchor.id: "test.late"
            width: 100
            height: 30
        }
    }

    TestCase {
        name: "Anchors"
        when: windowShown

        property var page

        function init() {
            page = createTemporaryObject(pageComponent, scene)
            verify(page)
            waitForItemPolished(page.column)
        }

        function compareFrame(id, x, y, w, h) {
            const f = Frames.frame(id)
            verify(f !== undefined, id + " has a frame")
            fuzzyCompare(f.x, x, 0.01)
            fuzzyCompare(f.y, y, 0.01)
            fuzzyCompare(f.width, w, 0.01)
            fuzzyCompare(f.height, h, 0.01)
        }

        function test_followsScrollingAndMovedAncestors() {
            compareFrame("test.card", 16, 40 + 700, 300, 120)
            page.flick.contentY = 500
            compareFrame("test.card", 16, 40 + 200, 300, 120)
            // The page itself and the card's own parent move.
            page.x = 10
            page.column.y = 30
            compareFrame("test.card", 26, 40 + 230, 300, 120)
            page.card.height = 80
            compareFrame("test.card", 26, 40 + 230, 300, 80)
        }

        function test_ignoresMovesUnderHalfAPoint() {
            page.flick.contentY = 0.3
            compareFrame("test.card", 16, 740, 300, 120)
            page.flick.contentY = 0.6
            compareFrame("test.card", 16, 739.4, 300, 120)
        }

        function test_newParentIsFollowed() {
            page.card.parent = page.other
            page.card.y = 0
            compareFrame("test.card", 5 + 16, 40 + 500, 300, 120)
            page.other.y = 400
            compareFrame("test.card", 5 + 16, 40 + 400, 300, 120)
            // The old chain no longer moves it.
            page.flick.contentY = 300
            compareFrame("test.card", 5 + 16, 40 + 400, 300, 120)
        }

        function test_removed_data() {
            return [
                { tag: "the card hidden", hide: p => { p.card.visible = false },
                  show: p => { p.card.visible = true } },
                { tag: "an ancestor hidden", hide: p => { p.flick.visible = false },
                  show: p => { p.flick.visible = true } },
                { tag: "out of the window", hide: p => { p.card.parent = null },
                  show: p => { p.card.parent = p.other } },
            ]
        }

        function test_removed(data) {
            verify(Frames.frame("test.card") !== undefined)
            data.hide(page)
            compare(Frames.frame("test.card"), undefined)
            data.show(page)
            verify(Frames.frame("test.card") !== undefined)
        }

        function test_destroyedCardIsRemoved() {
            const built = lateCard.createObject(page.column)
            waitForItemPolished(page.column)
            compareFrame("test.late", 0, 40 + 700 + 120 + 50 + 900, 100, 30)
            built.destroy()
            tryVerify(() => Frames.frame("test.late") === undefined, Rig.waitMs)
        }

        function test_theShownOfTwoCardsReports() {
            compareFrame("test.twin", 0, 40 + 700 + 120, 200, 50)
            // The one leaves as the other comes, in either order.
            page.twinB.visible = true
            page.twinA.visible = false
            waitForItemPolished(page.column)
            compareFrame("test.twin", 0, 40 + 700 + 120, 250, 60)
            page.twinA.visible = true
            page.twinB.visible = false
            waitForItemPolished(page.column)
            compareFrame("test.twin", 0, 40 + 700 + 120, 200, 50)
            page.twinA.visible = false
            compare(Frames.frame("test.twin"), undefined)
        }
    }
}
