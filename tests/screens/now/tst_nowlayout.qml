import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "../layoutchecks.js" as Layout

// The open position's card on a small phone and a phone with the largest text: no text leaves
// the card, no word is split, and its three figures show whole, one under the other where side
// by side would cut them; titles beside figures show whole; and no card of the tab draws a text
// over another, at either text size.
Item {
    id: scene
    width: 390
    height: 844

    // A long held since 14:21 Tashkent, 39 minutes before the timeline's moment: the widest
    // time-in-trade text a position brings; a five-figure all-time loss beside the curve's title.
    readonly property string day: JSON.stringify({
        tradingDay: "2024-05-01", instrument: "GC", lastHbTk: "05-01 14:59:58",
        live: { instrument: "GC", price: 2988.4, cPos: 1, entry: 2985.1, sl: 2980.0,
                tp: 2995.0, unreal: 33.0, acctVol: 1 },
        openTrade: { dir: "LONG", qty: 1, entry: 2985.1, sl: 2980.0, tp: 2995.0, filled: true,
                     openTk: "05-01 14:21:05", unreal: 33.0, tag: "VAL" },
        stats: { allTimeNet: -12840.25 }
    })
    readonly property string position: JSON.stringify({
        cPos: 1, price: 2988.4, entry: 2985.1, sl: 2980.0, tp: 2995.0, dir: "LONG",
        openTk: "05-01 14:21:05"
    })

    TextMetrics {
        id: probe
    }

    // The width of the text's longest unbreakable stretch in its font.
    function wordWidth(text) {
        probe.font = text.font
        probe.text = Kit.longestWord(text.text)
        return probe.advanceWidth
    }

    TestCase {
        id: testCase
        name: "NowLayout"
        when: windowShown

        Component {
            id: rootComponent
            RootView {
                width: 320
                height: 568
            }
        }

        property var root
        property real ratio: 0
        property bool combined: false

        // The text size is read when the screens are built, so another size builds them anew.
        function build(ratio, width, cardName) {
            if (root) {
                root.destroy()
                wait(0) // the deferred deletion runs with the events; no time is waited for
            }
            Rig.setTextRatio(ratio)
            testCase.ratio = ratio
            root = rootComponent.createObject(scene, { width: width })
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            tryVerify(() => {
                const card = findChild(root, cardName || "nowPosition")
                return card !== null && card.visible
            }, Rig.waitMs)
        }

        // The largest text unless a test says otherwise.
        function initTestCase() {
            Rig.setTextRatio(1.35)
            testCase.ratio = 1.35
            Rig.setup()
            Rig.setDay(scene.day)
            Rig.setPosition(scene.position)
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            tryVerify(() => {
                Rig.advance(0.5)
                Rig.answerAll()
                return !App.splash.shown
            }, Rig.waitMs)
            tryVerify(() => {
                const card = findChild(root, "nowPosition")
                return card !== null && card.visible
            }, Rig.waitMs)
        }

        function cleanupTestCase() {
            Rig.setTextRatio(1)
        }

        function test_positionCardHoldsItsTexts_data() {
            return [
                { tag: "320 wide", width: 320 },
                { tag: "390 wide", width: 390 }
            ]
        }

        function test_positionCardHoldsItsTexts(data) {
            root.width = data.width
            waitForRendering(root)
            const card = findChild(root, "nowPosition")
            const outside = Layout.textsOutside(card, card)
            verify(outside.length === 0, outside.join("; "))
            const split = Layout.wordsSplit(card, scene.wordWidth)
            verify(split.length === 0, split.join("; "))

            const figures = findChild(card, "nowPositionFigures")
            const values = Layout.findAll(figures, "statTileValue")
            compare(values.length, 3)
            for (const value of values)
                verify(!value.truncated, "\"" + value.text + "\" cut")
            // A small phone has no room for them side by side.
            if (data.width === 320)
                verify(figures.stacked)
            // Either way the tiles lie inside the row without covering one another.
            const tiles = figures.children[0].children
            for (let i = 0; i < tiles.length; ++i) {
                const a = tiles[i]
                verify(a.x >= 0 && a.x + a.width <= figures.width + 0.5
                       && a.y + a.height <= figures.height + 0.5, "tile " + i + " outside")
                for (let j = i + 1; j < tiles.length; ++j) {
                    const b = tiles[j]
                    const apart = a.x + a.width <= b.x + 0.5 || b.x + b.width <= a.x + 0.5
                                  || a.y + a.height <= b.y + 0.5 || b.y + b.height <= a.y + 0.5
                    verify(apart, "tiles " + i + " and " + j + " overlap")
                }
            }
        }

        function test_titlesBesideFiguresStayWhole_data() {
            return [
                { tag: "320 wide", width: 320 },
                { tag: "390 wide", width: 390 }
            ]
        }

        // Titles that share a line with figures (the risk card's limits, the all-time curve's
        // total): whole, split only between words, inside their card.
        function test_titlesBesideFiguresStayWhole(data) {
            root.width = data.width
            waitForRendering(root)
            for (const [cardName, titleName, count] of [["nowRiskCard", "limitTitle", 2],
                                                         ["nowCurve",
                                                          "allTimeCurveTitle", 1]]) {
                const card = findChild(root, cardName)
                verify(card !== null && card.visible, cardName)
                const titles = Layout.findAll(card, titleName)
                compare(titles.length, count, cardName)
                for (const title of titles)
                    verify(!title.truncated && title.contentWidth <= title.width + 0.5,
                           "\"" + title.text + "\" cut")
                const outside = Layout.textsOutside(card, card)
                verify(outside.length === 0, cardName + ": " + outside.join("; "))
                const split = Layout.wordsSplit(card, scene.wordWidth)
                verify(split.length === 0, cardName + ": " + split.join("; "))
            }
        }

        function test_y_headerKeepsItsRowsOffline_data() {
            return [
                { tag: "320 wide ×1.35", width: 320, ratio: 1.35 },
                { tag: "390 wide ×1", width: 390, ratio: 1 }
            ]
        }

        // When the link drops the pill's text grows: the instrument switch stays where it was,
        // the brand title stays whole, and the pill lies inside the header, clear of the rest.
        function test_y_headerKeepsItsRowsOffline(data) {
            if (data.ratio !== testCase.ratio)
                build(data.ratio, data.width)
            root.width = data.width
            const header = findChild(root, "nowHeader")
            const pill = findChild(header, "livePill")
            const pillText = findChild(pill, "livePillText")
            function segmentY() {
                const shown = Layout.findAll(header, "instrumentSegment").filter(s => s.visible)
                compare(shown.length, 1)
                return shown[0].mapToItem(header, 0, 0).y
            }
            tryVerify(() => {
                Rig.advance(0.5)
                Rig.answerAll()
                return pillText.text.endsWith(" с")
            }, Rig.waitMs)
            waitForRendering(root)
            const liveY = segmentY()

            tryVerify(() => {
                Rig.advance(0.5)
                Rig.failNetwork("/api/data")
                return pillText.text === "Нет связи"
            }, Rig.waitMs)
            waitForRendering(root)
            compare(segmentY(), liveY)
            for (const title of Layout.findAll(header, "nowHeaderBrand").filter(t => t.visible))
                verify(!title.truncated && title.contentWidth <= title.width + 0.5,
                       "\"" + title.text + "\" cut")
            const r = pill.mapToItem(header, 0, 0, pill.width, pill.height)
            verify(r.x >= -0.5 && r.x + r.width <= header.width + 0.5
                   && r.y + r.height <= header.height + 0.5, "pill outside the header")
            const overlap = Layout.textsOverlap(header)
            verify(overlap.length === 0, overlap.join("; "))

            // Back online for the tests that follow.
            tryVerify(() => {
                Rig.advance(0.5)
                Rig.answerAll()
                return pillText.text.endsWith(" с")
            }, Rig.waitMs)
        }

        function test_z_cardsKeepTextsApart_data() {
            return [
                { tag: "320 wide ×1.35", width: 320, ratio: 1.35 },
                { tag: "390 wide ×1.35", width: 390, ratio: 1.35 },
                { tag: "390 wide ×1", width: 390, ratio: 1 },
                { tag: "320 wide ×1", width: 320, ratio: 1 }
            ]
        }

        // No card draws one text or chip over another.
        function test_z_cardsKeepTextsApart(data) {
            if (data.ratio !== testCase.ratio)
                build(data.ratio, data.width)
            root.width = data.width
            waitForRendering(root)
            const cards = findChild(root, "nowCards")
            let checked = 0
            for (let i = 0; i < cards.children.length; ++i) {
                const card = cards.children[i]
                if (!card.visible || card.height === 0)
                    continue
                const overlap = Layout.textsOverlap(card)
                verify(overlap.length === 0, (card.objectName || "card " + i) + ": "
                       + overlap.join("; "))
                ++checked
            }
            verify(checked >= 4, checked + " cards")
        }

        function test_zz_combinedCardsKeepTheirTexts_data() {
            return [
                { tag: "320 wide ×1", width: 320, ratio: 1 },
                { tag: "320 wide ×1.35", width: 320, ratio: 1.35 }
            ]
        }

        // Both instruments: each position's time in the trade and risk figures show whole, inside
        // their card, split only between words, none over another. (Runs last: the tab stays on
        // both instruments.)
        function test_zz_combinedCardsKeepTheirTexts(data) {
            if (data.ratio !== testCase.ratio)
                build(data.ratio, data.width, "nowCards")
            root.width = data.width
            if (!testCase.combined) {
                // The header holds a switch for each of its arrangements: press the shown one.
                const all = Layout.findAll(findChild(root, "nowHeader"), "instrumentSegmentALL")
                all.filter(s => s.visible)[0].clicked()
                testCase.combined = true
            }
            tryVerify(() => {
                Rig.advance(0.5)
                Rig.answerAll()
                const block = findChild(root, "nowPositions")
                return block !== null && block.visible
                       && findChild(block, "compactPositionCardMGC") !== null
            }, Rig.waitMs)
            waitForRendering(root)
            for (const inst of ["GC", "MGC"]) {
                const card = findChild(root, "compactPositionCard" + inst)
                verify(card !== null && card.visible, inst)
                Layout.eachShownText(card, true, function(text) {
                    verify(!text.truncated && text.contentWidth <= text.width + 0.5,
                           inst + ": \"" + text.text + "\" cut")
                })
                const outside = Layout.textsOutside(card, card)
                verify(outside.length === 0, inst + ": " + outside.join("; "))
                const split = Layout.wordsSplit(card, scene.wordWidth)
                verify(split.length === 0, inst + ": " + split.join("; "))
                const overlap = Layout.textsOverlap(card)
                verify(overlap.length === 0, inst + ": " + overlap.join("; "))
            }
        }
    }
}
