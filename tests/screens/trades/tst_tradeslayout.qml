import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest
import "../layoutchecks.js" as Layout

// The Trades tab on a small phone with the largest text and on a phone: every list row keeps one
// height with its detail line shown, the list has room for its rows, and no text of the summary,
// the tiles, the filters or the curve card runs outside its card; and no row draws a text over
// another, there or on a phone at the normal text size.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "TradesLayout"
        when: windowShown

        // The summary card alone, with an open position's line as the presenter builds it.
        Component {
            id: summaryComponent
            TradesSummaryCard {
                view: ({
                    headline: "Итог дня · закрытые, после комиссий", netText: "+330.90 $",
                    netValue: 330.9, hasOpenLine: true,
                    openLine: { markup: raw => "Открытая позиция: <b>" + testCase.openAmount + "</b>"
                                               + " · не входит в итог" },
                    openSpoken: "", countLabel: "Сделок", countText: "8",
                    winRateLabel: "Винрейт", winRateText: "57%", winsText: "4",
                    lossesText: "3", profitFactorLabel: "Профит-фактор",
                    profitFactorText: "2.12", expectancyLabel: "Матожидание",
                    expectancyText: "+41.36 $", expectancyValue: 41.36,
                    feesLabel: "Комиссии", feesText: "33.60 $"
                })
            }
        }

        Component {
            id: rootComponent
            RootView {
                width: 320
                height: 568
            }
        }

        property var root

        // Long numbers and several contracts: the widest titles and details a day brings.
        function trade(idx, dir, net, minute) {
            return {
                idx: idx, dir: dir, qty: 12, entry: 12345.6 + idx, exit: 12399.4 + idx,
                net: net, feesUsd: 14.4, via: idx === 2 ? "BE" : (net >= 0 ? "TP" : "SL"),
                openTk: "05-01 1" + minute + ":01:05", closeTk: "05-01 1" + minute + ":45:40",
                openUtc: "2024-05-01 0" + minute + ":01:05",
                closeUtc: "2024-05-01 0" + minute + ":45:40"
            };
        }

        // The signal behind a trade (the same entry and net) gives its row R.
        function signalOf(t, r) {
            return { idx: 100 + t.idx, dir: t.dir, outcome: "trade", entry: t.entry, net: t.net,
                     r: r };
        }

        function initTestCase() {
            Rig.setTextRatio(1.35)
            Rig.setup()
            const trades = [trade(1, "LONG", 12345.5, 1), trade(2, "SHORT", -4.5, 2),
                            trade(3, "LONG", -1030.25, 3), trade(4, "SHORT", 868.75, 4)]
            Rig.setDay(JSON.stringify({
                tradingDay: "2024-05-01", trades: trades,
                signals: [signalOf(trades[0], 12.35), signalOf(trades[1], -0.05),
                          signalOf(trades[2], -10.3), signalOf(trades[3], 8.69)]
            }))
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            tryVerify(() => {
                Rig.advance(0.5)
                Rig.answerAll()
                return !App.splash.shown
            }, Rig.waitMs)
            mouseClick(findChild(root, "tabButton" + MainTab.Trades))
            tryVerify(() => findChild(root, "tradeRow3") !== null, Rig.waitMs)
        }

        function cleanupTestCase() {
            Rig.setTextRatio(1)
        }

        // The text size is read when the screens are built: the whole test runs at ×1.35.
        function sizes() {
            return [
                { tag: "320 wide", width: 320 },
                { tag: "390 wide", width: 390 }
            ]
        }

        function use(data) {
            root.width = data.width
            waitForRendering(root)
        }

        function test_rowsKeepOneHeight_data() {
            return sizes()
        }

        function test_rowsKeepOneHeight(data) {
            use(data)
            const card = findChild(root, "tradesListCard")
            const n = 4
            tryVerify(() => findChild(root, "tradesList").count === n, Rig.waitMs)
            const rowHeight = card.rowHeight
            verify(rowHeight >= 60)
            fuzzyCompare(card.height, n * rowHeight + 0.5 * (n - 1), 0.01)
            for (let i = 0; i < n; ++i) {
                const entry = findChild(root, "tradeRow" + i)
                fuzzyCompare(entry.height, rowHeight + (i < n - 1 ? 0.5 : 0), 0.01)
                const title = findChild(entry, "tradeRowTitle")
                const detail = findChild(entry, "tradeRowDetail")
                compare(title.lineCount, 1)
                compare(detail.lineCount, 1)
                // Shrunk no further than the rule allows before it elides.
                verify(title.truncated || title.contentWidth <= title.width + 0.5)
                const bottom = detail.mapToItem(entry, 0, detail.height).y
                verify(bottom <= rowHeight, "row " + i + ": the detail line ends at " + bottom)
                // The number and the times are the row's identity: never cut.
                verify(!title.truncated, "row " + i + ": \"" + title.text + "\" cut")
                verify(title.contentWidth <= title.width + 0.5, "row " + i + ": title runs over")
                // The chip stays on the title's line, or on a narrow row where the title leaves
                // it no room, on the result's line; that line keeps the result and R whole.
                const chip = findChild(entry, "tradeRowChip")
                const resultLine = findChild(entry, "tradeRowResultLine")
                if (resultLine.visible) {
                    const bottom = resultLine.mapToItem(entry, 0, resultLine.height).y
                    verify(bottom <= rowHeight, "row " + i + ": the result ends at " + bottom)
                    for (const name of ["tradeRowNarrowResult", "tradeRowNarrowR"]) {
                        const figure = findChild(entry, name)
                        verify(!figure.truncated, "row " + i + ": \"" + figure.text + "\" cut")
                    }
                }
                if (!resultLine.visible || !findChild(entry, "tradeRowNarrowChip").visible) {
                    verify(chip.visible)
                    fuzzyCompare(chip.mapToItem(entry, 0, chip.height / 2).y,
                                 title.mapToItem(entry, 0, title.height / 2).y, 1)
                }
                const outside = Layout.textsOutside(entry, entry)
                verify(outside.length === 0, "row " + i + ": " + outside.join("; "))
            }
        }

        function test_cardsHoldTheirTexts_data() {
            return sizes()
        }

        function test_cardsHoldTheirTexts(data) {
            use(data)
            for (const name of ["tradesSummaryCard", "tradesSegments", "tradesBest",
                                "tradesWorst", "tradesCurveCard"]) {
                const card = findChild(root, name)
                verify(card !== null && card.visible, name)
                const outside = Layout.textsOutside(card, card)
                verify(outside.length === 0, name + ": " + outside.join("; "))
            }
            // The curve's hint is whole, beside the title or under it.
            const hint = findChild(root, "tradesCurveHint")
            verify(!hint.truncated, "the curve hint is cut to " + hint.width)
            const segments = findChild(root, "tradesSegments")
            for (let i = 0; i < 3; ++i) {
                const segment = findChild(segments, "segment" + i)
                const outside = Layout.textsOutside(segment, segment)
                verify(outside.length === 0, "segment " + i + ": " + outside.join("; "))
                // Every title whole, not cut to a few letters.
                const title = findChild(segment, "segmentTitle")
                verify(!title.truncated, "segment " + i + ": \"" + title.text + "\" cut")
            }
        }

        // The tab bar at the largest text: one size for all six titles, none cut, neighbours 8
        // apart and the outer ones 8 from the window's edges.
        function test_tabTitlesFit_data() {
            return sizes()
        }

        function test_tabTitlesFit(data) {
            use(data)
            let size = undefined
            let previousRight = 0
            for (let i = 0; i < 6; ++i) {
                const title = findChild(findChild(root, "tabButton" + i), "tabTitle")
                if (size === undefined)
                    size = title.font.pointSize
                compare(title.font.pointSize, size)
                compare(title.truncated, false)
                const left = title.mapToItem(root, (title.width - title.contentWidth) / 2, 0).x
                verify(left - previousRight >= 8 - 0.01, "title " + i + " starts at " + left)
                previousRight = left + title.contentWidth
            }
            verify(root.width - previousRight >= 8, "the last title ends at " + previousRight)
        }

        function test_sheetHeaderFits_data() {
            return sizes()
        }

        // The trade sheet's header: the result keeps its whole width beside the direction and
        // size, which shrink to 0.8 before they are cut, and nothing draws over anything else.
        function test_sheetHeaderFits(data) {
            use(data)
            Rig.openTradeSheet(Rig.dayTradeId(3))
            const top = scene.Window.window.contentItem
            tryVerify(() => {
                const sheet = findChild(top, "tradeSheet")
                return sheet !== null && sheet.visible
            }, Rig.waitMs)
            // The entrance over and the header laid out.
            tryVerify(() => findChild(top, "tradeSheet").opened && Rig.laidOut(top), Rig.waitMs)
            const sheet = findChild(top, "tradeSheet")
            const subtitle = findChild(sheet, "tradeSheetSubtitle")
            const result = findChild(sheet, "tradeSheetResult")
            verify(result.contentWidth <= result.width + 0.5, "the result is cut")
            fuzzyCompare(result.fontInfo.pointSize, result.font.pointSize, 0.01)
            if (subtitle.truncated)
                fuzzyCompare(subtitle.fontInfo.pointSize, subtitle.minimumPointSize, 0.3)
            else
                verify(subtitle.contentWidth <= subtitle.width + 0.5)
            const overlap = Layout.textsOverlap(subtitle.parent.parent)
            verify(overlap.length === 0, overlap.join("; "))
            Rig.clearTradeSheet()
            tryVerify(() => !findChild(top, "tradeSheet").visible, Rig.waitMs)
        }

        // The open amount the summary card's component shows.
        property string openAmount: "+1 233.00 $"

        function test_openLine_data() {
            return [
                { tag: "390 wide, text ×1: one line", width: 390, ratio: 1, amount: "+33.00 $",
                  lines: 1 },
                // Within 0.8 of its full width, but drawn wider at that size.
                { tag: "390 wide, text ×1, a long amount: wraps, whole", width: 390, ratio: 1,
                  amount: "+1 233.00 $", lines: 0 },
                { tag: "320 wide, text ×1.35: wraps, whole", width: 320, ratio: 1.35,
                  amount: "+1 233.00 $", lines: 0 }
            ]
        }

        // The open position's line shrinks down to 0.8 on one line first; only a line that still
        // does not fit wraps, and it is never cut.
        function test_openLine(data) {
            Rig.setTextRatio(data.ratio)
            openAmount = data.amount
            const card = createTemporaryObject(summaryComponent, scene, { width: data.width - 32 })
            waitForRendering(card)
            const line = findChild(card, "tradesOpenLine")
            verify(line.visible)
            verify(!line.truncated, "the open line is cut")
            if (data.lines === 1) {
                compare(line.lineCount, 1)
                verify(line.fontInfo.pointSize >= line.font.pointSize * 0.8 - 0.3)
            } else {
                verify(line.lineCount >= 1)
            }
            const outside = Layout.textsOutside(card, card)
            verify(outside.length === 0, outside.join("; "))
            openAmount = "+1 233.00 $"
            Rig.setTextRatio(1.35)
        }

        // Fonts step in whole pixels, so the line shrunk to 0.8 is drawn wider than 0.8 of its
        // full width: across phone widths, on one line or wrapped, it never runs past its box.
        function test_openLineAtEveryWidth() {
            Rig.setTextRatio(1)
            for (let width = 300; width <= 400; width += 2) {
                const card = createTemporaryObject(summaryComponent, scene, { width: width - 32 })
                waitForRendering(card)
                const line = findChild(card, "tradesOpenLine")
                verify(line.contentWidth <= line.width + 0.5,
                       width + " wide: the open line is drawn " + line.contentWidth + " in "
                       + line.width)
                card.destroy()
            }
            Rig.setTextRatio(1.35)
        }

        function test_z_rowsKeepTextsApart_data() {
            return [
                { tag: "320 wide, text ×1.35", width: 320, ratio: 1.35 },
                { tag: "390 wide, text ×1", width: 390, ratio: 1 }
            ]
        }

        // No row draws one text or chip over another. The text size is read when the screens
        // are built: a new root at each size.
        function test_z_rowsKeepTextsApart(data) {
            root.destroy()
            Rig.setTextRatio(data.ratio)
            root = rootComponent.createObject(scene, { width: data.width })
            tryVerify(() => findChild(root, "tradeRow3") !== null, Rig.waitMs)
            waitForRendering(root)
            for (let i = 0; i < 4; ++i) {
                const entry = findChild(root, "tradeRow" + i)
                const overlap = Layout.textsOverlap(entry)
                verify(overlap.length === 0, "row " + i + ": " + overlap.join("; "))
                // On a phone at the normal size the title keeps its exit time beside the chip,
                // the instrument's badge being on the line below.
                if (data.ratio === 1) {
                    const title = findChild(entry, "tradeRowTitle")
                    verify(!title.truncated, "row " + i + ": \"" + title.text + "\" cut")
                }
            }
        }
    }
}
