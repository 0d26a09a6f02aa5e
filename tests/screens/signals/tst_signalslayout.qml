import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "../layoutchecks.js" as Layout

// The Signals tab's layout: its dividers and the next-sessions card's reach the screen whole at
// a device pixel ratio of 1; on a small phone with the largest text no text leaves its segment
// or refusal box; and on a small phone with the largest text and on a phone, each row keeps its
// texts and chips apart and inside it, its subtitle on the tag's line where it fits.
Item {
    id: scene
    width: 390
    height: 844

    readonly property string day: JSON.stringify({
        tradingDay: "2024-05-01",
        signals: [
            { idx: 1, ms: 1714554000000, dir: "LONG", outcome: "trade", tag: "VAL",
              entry: 2345.6, sl: 2340.0, net: 25 },
            { idx: 2, ms: 1714555000000, dir: "SHORT", outcome: "pending", tag: "VAH",
              entry: 2350.1, sl: 2354.0, tp: 2340.5 },
            { idx: 3, ms: 1714556000000, dir: "LONG", outcome: "rejected", levelPx: 2340.5,
              reason: "skip: cooldown 120 s after exit" },
            { idx: 4, ms: 1714557000000, dir: "SHORT", outcome: "notraded", levelPx: 2351.0,
              reason: "session NY closed" },
            { idx: 5, ms: 1714558000000, dir: "LONG", outcome: "expired", entry: 2326.0 },
            { idx: 6, ms: 1714559000000, dir: "LONG", outcome: "open", tag: "POC",
              entry: 2334.2, sl: 2330.0, tp: 2342.6 }
        ],
        trades: [
            { idx: 4, dir: "LONG", qty: 1, entry: 2345.62, exit: 2348.1, net: 25.004,
              closeUtc: "2024-05-01 09:10:00", via: "TP" }
        ],
        guard: { state: "ok", recentRefusals: [
            { msg: "account 12345678 is not a demo account", count: 3,
              lastTk: "05-01 13:05:12" },
            { msg: "order size above the limit", lastTk: "05-01 11:40:03" } ] }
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
        name: "SignalsLayout"
        when: windowShown

        Component {
            id: rootComponent
            RootView {
                width: 390
                height: 844
            }
        }

        Component {
            id: nextComponent
            NextSessionsCard {
                width: 358
                texts: ({ nextSessions: "Следующие сессии", market: "Рынок", via: "через" })
            }
        }

        property var root
        property var screen

        function initTestCase() {
            Rig.setup()
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            // The splash runs out once the first answers are in and its time is up.
            tryVerify(() => {
                if (App.splash.shown) {
                    Rig.setDay(scene.day)
                    Rig.answerAll()
                    Rig.advance(0.5)
                }
                return !App.splash.shown
            }, Rig.waitMs)
            mouseClick(findChild(root, "tabButton" + MainTab.Signals))
            screen = findChild(root, "signalsView")
            tryCompare(screen.viewModel, "content", SignalsViewModel.List, Rig.waitMs)
        }

        function cleanupTestCase() {
            Rig.setTextRatio(1)
        }

        function listRow(i) {
            return findChild(screen, "signalsListView").itemAtIndex(i)
        }

        // Rows of uneven heights put the dividers at every fraction of a unit; each one is drawn
        // as a whole pixel row.
        function test_1_listDividersAtRatioOne() {
            compare(Screen.devicePixelRatio, 1)
            waitForRendering(root)
            const image = grabImage(scene)
            let checked = 0
            for (let i = 0; i < 6; ++i) {
                const row = listRow(i)
                if (row === null)
                    continue
                const rule = findChild(row, "signalDivider")
                if (!rule.visible)
                    continue
                const strength = Layout.ruleStrength(image, scene, rule)
                verify(strength > 0.85, "divider " + i + " drawn at " + strength.toFixed(2))
                ++checked
            }
            compare(checked, 5)
        }

        function test_2_nextSessionsDividersAtRatioOne_data() {
            return [ { tag: "on the grid", y: 100 }, { tag: "a quarter off", y: 100.25 },
                     { tag: "half off", y: 100.5 }, { tag: "three quarters off", y: 100.75 } ]
        }

        function test_2_nextSessionsDividersAtRatioOne(data) {
            const row = (title, divider) => ({ row: { id: title, icon: "clock", tone: 0,
                                                      title: title, dots: "",
                                                      timesText: "10:00 · 01:00",
                                                      countdown: "38 мин" },
                                               divider: divider })
            const rows = createTemporaryQmlObject("import QtQml.Models; ListModel {}", testCase)
            for (const entry of [ row("Лондон", true), row("Нью-Йорк", true), row("Азия", false) ])
                rows.append(entry)
            const card = createTemporaryObject(nextComponent, scene, { x: 16, y: data.y,
                                                                       rows: rows })
            waitForRendering(card)
            const image = grabImage(scene)
            const rules = Layout.findAll(card, "nextDivider")
            let checked = 0
            for (const rule of rules) {
                if (!rule.visible)
                    continue
                const strength = Layout.ruleStrength(image, scene, rule)
                verify(strength > 0.85, "divider drawn at " + strength.toFixed(2))
                ++checked
            }
            compare(checked, 2)
        }

        // The text size is read when the screens are built: a new root at each size.
        function build(width, ratio) {
            root.destroy()
            Rig.setTextRatio(ratio)
            root = rootComponent.createObject(scene, { width: width,
                                                       height: width === 320 ? 568 : 844 })
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            mouseClick(findChild(root, "tabButton" + MainTab.Signals))
            screen = findChild(root, "signalsView")
            tryCompare(screen.viewModel, "content", SignalsViewModel.List, Rig.waitMs)
            waitForRendering(root)
        }

        function test_3_smallPhoneLargestText() {
            build(320, 1.35)
            const segments = findChild(screen, "signalsSegments")
            for (let i = 0; i < 4; ++i) {
                const segment = findChild(segments, "segment" + i)
                const outside = Layout.textsOutside(segment, segment)
                verify(outside.length === 0, "segment " + i + ": " + outside.join("; "))
                // At the control's own size, not drawn smaller, and whole: the count goes under
                // the title (or the segments into rows) rather than the title being cut.
                const title = findChild(segment, "segmentTitle")
                const count = findChild(segment, "segmentCount")
                const drawn = title.mapToItem(segment, 0, 0, title.width, title.height)
                fuzzyCompare(drawn.width, title.width, 0.01)
                compare(title.font.pointSize, count.font.pointSize)
                verify(!title.truncated, "segment " + i + ": title cut to " + title.width)
                verify(!count.truncated, "segment " + i + ": count cut")
            }
            // The rows stand even: one line or 2 × 2, never a lone segment on a row of its own.
            const columns = segments.columns
            verify(columns === 4 || columns === 2, "segments in " + columns + " columns")
            const first = findChild(segments, "segment0")
            const last = findChild(segments, "segment3")
            fuzzyCompare(last.mapToItem(segments, last.width, 0).x,
                         first.mapToItem(segments, 0, 0).x + segments.width - 4, 0.5)
            const refusals = findChild(screen, "signalsRefusals")
            verify(refusals.visible)
            // The box's padding: 16 at the sides; no row's text touches its top or bottom.
            const inside = Layout.textsOutside(refusals, refusals)
            verify(inside.length === 0, inside.join("; "))
            Layout.eachShownText(refusals, false, function(text) {
                const r = Layout.paintedRect(text, refusals)
                verify(r.y >= 6 && r.y + r.height <= refusals.height - 6,
                       "\"" + text.text + "\" at " + r.y + ".." + (r.y + r.height) + " of "
                       + refusals.height)
            })
            const split = Layout.wordsSplit(refusals, scene.wordWidth)
            verify(split.length === 0, split.join("; "))
        }

        function test_4_rows_data() {
            return [ { tag: "320 wide, text ×1.35", width: 320, ratio: 1.35 },
                     { tag: "390 wide, text ×1", width: 390, ratio: 1 } ]
        }

        // Every row holds its texts and chips apart, inside the row, with no word broken, and is
        // as tall as they need; where the row is wide enough the subtitle shares the tag's line.
        function test_4_rows(data) {
            build(data.width, data.ratio)
            // On a loaded machine the list may still be creating its rows after the first frame.
            tryVerify(() => listRow(2) !== null, Rig.waitMs, "3 rows built")
            let rows = 0
            let beside = 0
            for (let i = 0; i < 6; ++i) {
                const row = listRow(i)
                if (row === null)
                    continue
                ++rows
                const overlap = Layout.textsOverlap(row)
                verify(overlap.length === 0, "row " + i + ": " + overlap.join("; "))
                const outside = Layout.textsOutside(row, row)
                verify(outside.length === 0, "row " + i + ": " + outside.join("; "))
                const split = Layout.wordsSplit(row, scene.wordWidth)
                verify(split.length === 0, "row " + i + ": " + split.join("; "))

                // No empty band: 11 above and below the taller of the badge and the texts.
                let top = Infinity
                let bottom = -Infinity
                Layout.eachShownText(row, true, function(text) {
                    const box = Layout.shownBox(text, row)
                    top = Math.min(top, box.y)
                    bottom = Math.max(bottom, box.y + box.height)
                })
                verify(row.height <= Math.max(38, bottom - top) + 22 + 0.5 + 2,
                       "row " + i + ": " + row.height.toFixed(1) + " high for "
                       + (bottom - top).toFixed(1) + " of content")

                const tag = findChild(row, "signalRowBadge")
                const subtitle = findChild(row, "signalRowSubtitle")
                if (!subtitle.visible)
                    continue
                const tagBox = tag.mapToItem(row, 0, 0, tag.width, tag.height)
                const subBox = subtitle.mapToItem(row, 0, 0, subtitle.width, subtitle.height)
                if (subBox.x >= tagBox.x + tagBox.width) {
                    // Beside the tag or its chip, its first line level with them.
                    const chip = findChild(row, "signalRowChip")
                    const lineBox = chip.visible && chip.y > tag.y
                                  ? chip.mapToItem(row, 0, 0, chip.width, chip.height) : tagBox
                    const firstLine = subtitle.contentHeight / subtitle.lineCount
                    fuzzyCompare(subBox.y + firstLine / 2, lineBox.y + lineBox.height / 2, 1)
                    ++beside
                } else {
                    // Under the chips, from the tag's leading edge.
                    fuzzyCompare(subBox.x, tagBox.x, 0.5)
                    verify(subBox.y >= tagBox.y + tagBox.height, "row " + i + ": subtitle beside")
                }
            }
            verify(rows >= 3, rows + " rows built")
            // A phone's width has the room for each subtitle beside its tag.
            if (data.width === 390)
                compare(beside, rows)
        }
    }
}
