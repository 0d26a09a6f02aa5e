import QtQuick
import QtTest
import Quillowmarsten
import QuillowmarstenTest

// Every row of every list by the keyboard: Tab and Shift+Tab, pass after pass, meet each row of
// the list's model in order, however far the list has scrolled and whichever rows its view
// keeps, and each row is in sight when it takes the focus, clear of a fade over its list. The Market tab's rows sit in a card
// that builds them all; they are walked the same way.
Item {
    id: scene
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "ListKeys"
        when: windowShown
        width: 390
        height: 844

        Component {
            id: rootComponent
            RootView {
                width: 390
                height: 844
            }
        }

        property var root

        function initTestCase() {
            Rig.setup(true, false)
            Rig.setDay(JSON.stringify(day()))
            Rig.setInfo(JSON.stringify(info()))
            root = rootComponent.createObject(scene)
            App.setScenePhase(App.Active)
            tryVerify(() => findChild(root, "mainTabs") !== null, Rig.waitMs)
            tryVerify(() => Rig.pendingCount("/api/data") > 0, Rig.waitMs)
            Rig.answerAll()
            // The splash runs out once the first answers are in and its time is up.
            tryVerify(() => {
                if (App.splash.shown) {
                    Rig.advance(0.5)
                    Rig.answerAll()
                }
                return !App.splash.shown
            }, Rig.waitMs)
            tryVerify(() => findChild(root, "nowAlarmsCard") !== null
                      && findChild(root, "nowAlarmsCard").view.tappable, Rig.waitMs)
        }

        // A day with many more rows in each list than its view shows or keeps built: 200
        // trades, 60 signals, 60 journal lines (and `arrived` newer ones above them) and 12
        // unread alarms, five of them red.
        function day(arrived = 0) {
            const two = n => (n < 10 ? "0" : "") + n
            const trades = []
            const signals = []
            const feed = []
            const alarms = []
            for (let i = 1; i <= 200; ++i) {
                const time = two(Math.floor(i / 60) + 1) + ":" + two(i % 60) + ":00"
                trades.push({ idx: i, dir: i % 2 ? "LONG" : "SHORT", qty: 1, entry: 2300 + i,
                              exit: 2301 + i, net: i % 3 ? 20 : -10, feesUsd: 0,
                              via: i % 3 ? "TP" : "SL", closeUtc: "2024-05-01 " + time,
                              closeTk: "05-01 " + time })
            }
            for (let i = 1; i <= 60; ++i) {
                signals.push({ idx: 100 + i, ms: 1714521600000 + i * 60000,
                               dir: i % 2 ? "LONG" : "SHORT", outcome: "rejected",
                               levelPx: 2300 + i, reason: "skip: cooldown 120 s after exit" })
                const minute = 61 - i
                feed.push({ idx: minute, tk: "05-01 09:" + two(minute % 60) + ":00",
                            et: "05-01 00:00:00", kind: "decision", cat: "entries",
                            msg: "decision " + minute + " with a text long enough to take "
                                 + "two lines on a phone held upright" })
            }
            for (let i = 1; i <= arrived; ++i)
                feed.unshift({ idx: 60 + i, tk: "05-01 10:" + two(i % 60) + ":00",
                               et: "05-01 01:00:00", kind: "decision", cat: "entries",
                               msg: "decision " + (60 + i) + " with a text long enough to take "
                                    + "two lines on a phone held upright" })
            for (let i = 1; i <= 12; ++i)
                alarms.push({ kind: "error", level: i <= 5 ? "red" : "yellow",
                              ms: 1714557600000 - i * 60000,
                              text: "order " + i + " rejected by the broker" })
            return { tradingDay: "2024-05-01", trades: trades, signals: signals, feed: feed,
                     feedCounts: { all: 60 + arrived, entries: 60 + arrived }, alarms: alarms }
        }

        // More regulators' news than the card shows (its six newest), each with an address.
        function info() {
            const items = []
            for (let i = 1; i <= 15; ++i)
                items.push({ ms: 1714557600000 - i * 600000, src: "ФРС",
                             title: "Federal Reserve Board announcement " + i,
                             link: "https://www.federalreserve.gov/newsevents/pressreleases.htm" })
            return { news: { items: items } }
        }

        function focused() {
            return root.Window.activeFocusItem
        }

        function focusedName() {
            return focused() ? focused().objectName : ""
        }

        function within(outer, item) {
            for (let p = item; p; p = p.parent) {
                if (p === outer)
                    return true
            }
            return false
        }

        function openTab(index) {
            DashboardStore.tab = index
            tryVerify(() => findChild(root, "tabLayer" + index).opacity === 1, Rig.waitMs)
        }

        // True when `item` lies whole inside every scrolling area around it.
        function inView(item) {
            for (let p = item.parent; p; p = p.parent) {
                if (p.flickableDirection === undefined || p.contentItem === undefined)
                    continue
                const at = item.mapToItem(p, 0, 0)
                if (at.y < -0.5 || at.y + item.height > p.height + 0.5)
                    return false
            }
            return true
        }

        // True when `item` lies whole above `cover` (the fade and «ещё N» over the foot of its
        // list), or there is no cover shown.
        function clearOf(item, cover) {
            return !cover || !cover.visible || item.mapToItem(cover, 0, 0).y + item.height <= 0.5
        }

        // The part of the window that `item` shows in: inside every clipping parent and above
        // `cover` (the fade at a list's foot) while it shows; in `root`'s coordinates.
        function shownArea(item, cover) {
            const area = { left: 0, top: 0, right: root.width, bottom: root.height }
            for (let p = item.parent; p; p = p.parent) {
                if (!p.clip)
                    continue
                const at = p.mapToItem(root, 0, 0)
                area.left = Math.max(area.left, at.x)
                area.top = Math.max(area.top, at.y)
                area.right = Math.min(area.right, at.x + p.width)
                area.bottom = Math.min(area.bottom, at.y + p.height)
            }
            if (cover && cover.visible)
                area.bottom = Math.min(area.bottom, cover.mapToItem(root, 0, 0).y)
            return area
        }

        // The ring `item` shows, in `root`'s coordinates; null when it shows none.
        function ringOf(item) {
            const ring = findChild(item, "focusRing")
            if (!ring || !ring.visible)
                return null
            const at = ring.mapToItem(root, 0, 0)
            return { left: at.x, top: at.y, right: at.x + ring.width, bottom: at.y + ring.height }
        }

        // Where the ring of `item` is cut by what shows it, or "" when it is whole; with half a
        // pixel to spare, as the views' mappings round a fraction of one either way.
        function ringCut(item, cover) {
            const ring = ringOf(item)
            if (!ring)
                return "no ring"
            const area = shownArea(item, cover)
            const cut = []
            if (ring.left < area.left - 0.5)
                cut.push("left")
            if (ring.top < area.top - 0.5)
                cut.push("top")
            if (ring.right > area.right + 0.5)
                cut.push("right")
            if (ring.bottom > area.bottom + 0.5)
                cut.push("bottom")
            return cut.join(", ")
        }

        // True when the colour `shown` (a pixel of a grabbed image) is `color`.
        function paints(shown, color) {
            return typeof shown !== "string" && Math.abs(shown.r - color.r) < 0.02
                   && Math.abs(shown.g - color.g) < 0.02 && Math.abs(shown.b - color.b) < 0.02
        }

        // The model index of the row of `list` that holds `item`: a list's rows are its view's,
        // a card's are named `data.row` and their index.
        function rowIndex(data, list, item) {
            if (data.row) {
                for (let p = item; p && p !== list; p = p.parent) {
                    if (p.objectName.startsWith(data.row))
                        return Number(p.objectName.slice(data.row.length))
                }
                fail("the focus is in the card but in none of its rows: " + focusedName())
            }
            let row = item
            while (row && row.parent !== list.contentItem)
                row = row.parent
            verify(row !== null, "the focus is in the list but in none of its rows")
            for (let i = 0; i < list.count; ++i) {
                if (list.itemAtIndex(i) === row)
                    return i
            }
            fail("the focused row is not one of the list's built rows")
        }

        // The list of `data`, shown, with its first row built; the alarms sheet opened.
        function showList(data) {
            let list
            if (data.tab === undefined) {
                openTab(MainTab.Now)
                const now = findChild(root, "nowView")
                now.viewModel.showAlarms = true
                tryVerify(() => now.alarmsSheet !== null && now.alarmsSheet.opened, Rig.waitMs)
                list = findChild(now.alarmsSheet.contentItem, data.list)
            } else {
                openTab(data.tab)
                list = findChild(findChild(root, "tabLayer" + data.tab), data.list)
            }
            verify(list !== null)
            // The Market tab asks for its data once shown.
            if (data.row)
                tryVerify(() => {
                    Rig.answerAll()
                    return findChild(list, data.row + (data.rows - 1)) !== null
                }, Rig.waitMs)
            else
                tryVerify(() => list.count >= data.rows && list.itemAtIndex(0) !== null,
                          Rig.waitMs)
            return list
        }

        // How many rows the list of `data` holds, and its first.
        function rowCount(data, list) {
            if (!data.row)
                return list.count
            let count = 0
            while (findChild(list, data.row + count) !== null)
                ++count
            return count
        }

        function firstRow(data, list) {
            return data.row ? findChild(list, data.row + "0") : list.itemAtIndex(0)
        }

        // The alarms sheet closed, whatever a test left.
        function cleanup() {
            const now = findChild(root, "nowView")
            now.viewModel.showAlarms = false
            tryVerify(() => now.alarmsSheet === null || !now.alarmsSheet.visible, Rig.waitMs)
            openTab(MainTab.Now)
        }

        function test_rowsOnEveryPass_data() {
            return [
                { tag: "alarms sheet", list: "alarmsList", rows: 12 },
                { tag: "trades", tab: MainTab.Trades, list: "tradesList", rows: 200 },
                { tag: "signals", tab: MainTab.Signals, list: "signalsListView", rows: 60 },
                { tag: "journal feed", tab: MainTab.Journal, list: "feedList", rows: 30,
                  cover: "feedMoreHint" },
                { tag: "market news", tab: MainTab.Market, list: "marketNews", row: "newsRow",
                  rows: 6 },
            ]
        }

        // Three passes with Tab, then three with Shift+Tab, from a row in the list's middle:
        // each pass meets every row in the model's order (down with Tab, up with Shift+Tab),
        // each in sight of the list and the page when it takes the focus, and the focus goes
        // round what lies outside the list back into it.
        function test_rowsOnEveryPass(data) {
            const list = showList(data)
            const count = rowCount(data, list)
            const start = firstRow(data, list)
            const cover = data.cover ? findChild(root, data.cover) : null
            verify(!data.cover || (cover !== null && cover.visible))
            start.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => within(list, focused()), Rig.waitMs)
            for (const backward of [false, true]) {
                const modifiers = backward ? Qt.ShiftModifier : Qt.NoModifier
                const how = backward ? "Shift+Tab" : "Tab"
                // Out of the list from where the focus is, to begin a pass at its edge.
                for (let step = 0; step < 2 * count + 10 && within(list, focused()); ++step)
                    keyClick(Qt.Key_Tab, modifiers)
                verify(!within(list, focused()), how + " never left the list")
                for (let pass = 0; pass < 3; ++pass) {
                    let steps = 0
                    while (!within(list, focused())) {
                        verify(++steps < 200, how + ", pass " + pass + ": the list never came round")
                        keyClick(Qt.Key_Tab, modifiers)
                    }
                    const met = []
                    while (within(list, focused())) {
                        const item = focused()
                        const index = rowIndex(data, list, item)
                        if (met.length === 0 || met[met.length - 1] !== index)
                            met.push(index)
                        verify(inView(item), how + ", pass " + pass + ": row " + index + " ("
                               + focusedName() + ") out of sight")
                        verify(clearOf(item, cover), how + ", pass " + pass + ": row " + index
                               + " under the fade")
                        verify(item.visualFocus, how + ", pass " + pass + ": row " + index
                               + " without its ring")
                        tryVerify(() => ringCut(item, cover) === "", Rig.waitMs,
                                  how + ", pass " + pass + ": row " + index + "'s ring cut at the "
                                  + ringCut(item, cover))
                        verify(++steps < 4 * count + 200, how + ": the list never let go")
                        keyClick(Qt.Key_Tab, modifiers)
                    }
                    const expected = []
                    for (let i = 0; i < count; ++i)
                        expected.push(backward ? count - 1 - i : i)
                    compare(JSON.stringify(met), JSON.stringify(expected),
                            how + ", pass " + pass + ": the rows met")
                }
            }
        }

        function test_ringWholeOnEveryRow_data() {
            const out = []
            for (const list of [{ tag: "signals", tab: MainTab.Signals, list: "signalsListView",
                                  rows: 60 },
                                { tag: "journal feed", tab: MainTab.Journal, list: "feedList",
                                  rows: 30, cover: "feedMoreHint" }]) {
                for (const size of [[320, 568], [390, 844]]) {
                    for (const ratio of [1, 1.35]) {
                        const row = Object.assign({}, list)
                        row.tag = list.tag + ", " + size[0] + "x" + size[1] + ", text x" + ratio
                        row.width = size[0]
                        row.height = size[1]
                        row.ratio = ratio
                        out.push(row)
                    }
                }
            }
            return out
        }

        // Down every row with Tab and back up with Shift+Tab, on a small phone and a large one,
        // at the default and the largest text: each row's ring lies whole in what its list shows,
        // clear of the fade at its foot, however far the keys scrolled the row to an edge; and
        // the first row's ring shows its top stroke on the screen.
        function test_ringWholeOnEveryRow(data) {
            root.width = data.width
            root.height = data.height
            Rig.setTextRatio(data.ratio)
            try {
                const list = showList(data)
                const cover = data.cover ? findChild(root, data.cover) : null
                const first = firstRow(data, list)
                list.positionViewAtBeginning()
                first.forceActiveFocus(Qt.TabFocusReason)
                tryVerify(() => focused() === first && first.visualFocus, Rig.waitMs)
                // The page scrolled the list into sight, the list its first row.
                tryVerify(() => ringCut(first, cover) === "", Rig.waitMs,
                          "the first row's ring cut at the " + ringCut(first, cover))
                // The larger text settles the page's layout over the next frames: the stroke is
                // looked for where the ring lies once it has.
                const topStroke = () => {
                    const ring = ringOf(first)
                    return ring ? grabImage(root).pixel(Math.floor((ring.left + ring.right) / 2),
                                                        Math.floor(ring.top + 1)) : "no ring"
                }
                tryVerify(() => ringCut(first, cover) === ""
                                && paints(topStroke(), Theme.focusRing), Rig.waitMs,
                          "the first row's top stroke does not show: " + topStroke())
                for (const backward of [false, true]) {
                    const modifiers = backward ? Qt.ShiftModifier : Qt.NoModifier
                    const how = backward ? "Shift+Tab" : "Tab"
                    let met = 0
                    while (within(list, focused())) {
                        const item = focused()
                        const index = rowIndex(data, list, item)
                        tryVerify(() => ringCut(item, cover) === "", Rig.waitMs,
                                  how + ": row " + index + "'s ring cut at the "
                                  + ringCut(item, cover))
                        verify(++met < 4 * list.count + 10, how + ": the list never let go")
                        keyClick(Qt.Key_Tab, modifiers)
                    }
                    verify(met >= data.rows, how + " met " + met + " rows")
                    // Back into the list at its last row, to walk up.
                    if (!backward) {
                        keyClick(Qt.Key_Tab, Qt.ShiftModifier)
                        tryVerify(() => within(list, focused()), Rig.waitMs)
                    }
                }
            } finally {
                Rig.setTextRatio(1)
                root.width = 390
                root.height = 844
            }
        }

        function test_focusedRowKeptAsItMoves_data() {
            return [
                { tag: "signals", tab: MainTab.Signals, list: "signalsListView", rows: 60,
                  reach: 20 },
                { tag: "journal feed", tab: MainTab.Journal, list: "feedList", rows: 30,
                  cover: "feedMoreHint", reach: 10 },
            ]
        }

        // A row the keys scrolled to the list's foot moves afterwards: the larger text makes the
        // rows above it taller and the page's title taller, so the list's card shrinks (the
        // Signals list) or the rows grow under the fade (the Journal feed). The row comes back
        // whole into sight with its ring whole. Once the user has scrolled the row away with the
        // wheel, the next move leaves the list where the user put it.
        function test_focusedRowKeptAsItMoves(data) {
            const list = showList(data)
            try {
                const cover = data.cover ? findChild(root, data.cover) : null
                list.positionViewAtBeginning()
                firstRow(data, list).forceActiveFocus(Qt.TabFocusReason)
                tryVerify(() => within(list, focused()), Rig.waitMs)
                while (rowIndex(data, list, focused()) < data.reach)
                    keyClick(Qt.Key_Tab)
                // The row's item may be made anew as the text grows; the focus goes with it.
                const row = () => {
                    let item = focused()
                    while (item && item.parent !== list.contentItem)
                        item = item.parent
                    return item && item === list.itemAtIndex(data.reach) ? focused() : null
                }
                verify(inView(row()) && clearOf(row(), cover))
                const height = row().height
                Rig.setTextRatio(1.35)
                tryVerify(() => row() && row().height > height, Rig.waitMs, "the row never grew")
                tryVerify(() => row() && inView(row()) && clearOf(row(), cover)
                                && ringCut(row(), cover) === "", Rig.waitMs,
                          "the grown row out of sight or its ring cut at the "
                          + (row() ? ringCut(row(), cover) : "lost focus"))

                // Back to the default text, then the wheel scrolls the list up till the row lies
                // below what the list shows; there it stays as it grows again.
                const grown = row().height
                Rig.setTextRatio(1)
                tryVerify(() => row() && row().height < grown, Rig.waitMs, "the row never shrank")
                tryVerify(() => row() && inView(row()) && clearOf(row(), cover), Rig.waitMs)
                for (let turns = 0; row() && inView(row()) && clearOf(row(), cover); ++turns) {
                    verify(turns < 20, "the wheel never scrolled the row away")
                    const before = list.contentY
                    mouseWheel(list, list.width / 2, list.height / 2, 0, 120)
                    tryVerify(() => list.contentY < before && !list.moving, Rig.waitMs)
                }
                verify(row() !== null, "the row lost the focus to the wheel")
                Rig.setTextRatio(1.35)
                tryVerify(() => !row() || row().height > height, Rig.waitMs, "the row never grew")
                // A frame drawn with the new sizes.
                grabImage(root)
                verify(!row() || !(inView(row()) && clearOf(row(), cover)),
                       "the list was pulled from where the wheel put it")
            } finally {
                Rig.setTextRatio(1)
                list.positionViewAtBeginning()
            }
        }

        // The journal feed with `arrived` lines newer than the day's 60, answered as the next
        // refresh's data.
        function feedWith(list, arrived) {
            Rig.setDay(JSON.stringify(day(arrived)))
            Rig.refreshAll()
            tryVerify(() => Rig.pendingCount("/api/data") > 0, Rig.waitMs)
            Rig.answerAll()
            tryCompare(list, "count", 60 + arrived, Rig.waitMs)
        }

        function test_focusedRowKeptAsLinesArrive_data() {
            return [
                { tag: "one at a time, then the wheel", bursts: [1, 1, 1], wheel: true },
                { tag: "a burst of six, then two", bursts: [6, 2] },
            ]
        }

        // A feed row the keys reached near the window's foot while the feed shows its head:
        // newer lines arriving above push it down, and after each arrival (a burst of several
        // at once too) it comes back whole into sight with its ring whole. Once the wheel has
        // scrolled the feed back to its head, the row out of sight, the next arrival leaves the
        // feed where the wheel put it.
        function test_focusedRowKeptAsLinesArrive(data) {
            const list = showList({ tab: MainTab.Journal, list: "feedList", rows: 30 })
            const window = findChild(root, "feedWindow")
            const cover = findChild(root, "feedMoreHint")
            let arrived = 0
            try {
                tryVerify(() => !window.jumping, Rig.waitMs)
                list.positionViewAtBeginning()
                list.itemAtIndex(0).forceActiveFocus(Qt.TabFocusReason)
                tryVerify(() => within(list, focused()), Rig.waitMs)
                while (rowIndex({}, list, focused()) < 3)
                    keyClick(Qt.Key_Tab)
                verify(inView(focused()) && clearOf(focused(), cover))
                verify(window.atTop, "the keys scrolled the feed from its head")
                // The focused row, by the line it shows.
                const id = focused().row.id
                const row = () => focused() && focused().row && focused().row.id === id
                                  ? focused() : null
                for (const burst of data.bursts) {
                    arrived += burst
                    feedWith(list, arrived)
                    // Once the feed has settled: a jump to its head, for one, has run its course.
                    tryVerify(() => !window.jumping && !list.moving, Rig.waitMs)
                    tryVerify(() => row() && inView(row()) && clearOf(row(), cover)
                                    && ringCut(row(), cover) === "", Rig.waitMs,
                              "after " + arrived + " new lines the row is out of sight or its "
                              + "ring cut at the " + (row() ? ringCut(row(), cover) : "lost focus"))
                }
                if (!data.wheel)
                    return

                // The wheel scrolls the feed back to its head, the row out of sight below; the
                // next lines push it further down, and the feed stays at its head.
                for (let turns = 0; list.contentY > list.originY + 0.5; ++turns) {
                    verify(turns < 40, "the wheel never scrolled the feed to its head")
                    const before = list.contentY
                    mouseWheel(list, list.width / 2, list.height / 2, 0, 120)
                    tryVerify(() => list.contentY < before && !list.moving, Rig.waitMs)
                }
                verify(row() !== null, "the row lost the focus to the wheel")
                verify(!(inView(row()) && clearOf(row(), cover)))
                arrived += 2
                feedWith(list, arrived)
                tryVerify(() => !window.jumping && !list.moving, Rig.waitMs)
                // A frame drawn with the new rows.
                grabImage(root)
                verify(row() !== null, "the row lost the focus to the new lines")
                verify(!(inView(row()) && clearOf(row(), cover)) && window.atTop,
                       "the feed was pulled from where the wheel put it")
            } finally {
                if (arrived > 0)
                    feedWith(list, 0)
                list.positionViewAtBeginning()
            }
        }

        function test_heldRowThroughABurst_data() {
            const out = []
            for (let held = 0; held < 4; ++held) {
                // The issue's 13 and 14 lines among sizes around what the view keeps built
                // above and below what it shows.
                for (const burst of [1, 4, 7, 9, 11, 12, 13, 14, 17, 22, 40])
                    out.push({ tag: burst + " above row " + (held + 1), held: held,
                               burst: burst })
            }
            return out
        }

        // A burst of new lines arrives at once above a feed row the keys hold, the feed at its
        // head: the row keeps the focus and comes back whole into sight, painted with its ring
        // whole, and the rows the view has built lie one after another, each drawn once.
        function test_heldRowThroughABurst(data) {
            const list = showList({ tab: MainTab.Journal, list: "feedList", rows: 30 })
            const window = findChild(root, "feedWindow")
            const cover = findChild(root, "feedMoreHint")
            try {
                tryVerify(() => !window.jumping, Rig.waitMs)
                list.positionViewAtBeginning()
                // Whatever an earlier test held has let go.
                const before = findChild(root, "journalHistSwitch")
                before.forceActiveFocus(Qt.TabFocusReason)
                tryVerify(() => focused() === before, Rig.waitMs)
                // The work queued for the focus meanwhile has run: a call queued after it (twice,
                // as the window's keeper queues its own after the events at hand) has come.
                let settled = false
                Qt.callLater(() => Qt.callLater(() => settled = true))
                tryVerify(() => settled, Rig.waitMs)
                const row0 = list.itemAtIndex(data.held)
                row0.forceActiveFocus(Qt.TabFocusReason)
                // A key made the last input: the row shows its ring.
                keyClick(Qt.Key_Shift)
                tryVerify(() => focused() === row0, Rig.waitMs, "the focus is on " + focusedName())
                tryVerify(() => focused().visualFocus && window.atTop, Rig.waitMs)
                const id = focused().row.id
                const row = () => focused() && focused().row && focused().row.id === id
                                  ? focused() : null
                feedWith(list, data.burst)
                // Rows the view built that do not follow the row before them: drawn where an
                // earlier layout put them.
                const misplaced = () => {
                    const out = []
                    for (let i = 1; i < list.count; ++i) {
                        const above = list.itemAtIndex(i - 1)
                        const item = list.itemAtIndex(i)
                        if (above && item && Math.abs(above.y + above.height - item.y) > 0.5)
                            out.push(i)
                    }
                    return out
                }
                // The ring's left stroke, half way down, as drawn.
                const ringPainted = () => {
                    const ring = findChild(row(), "focusRing")
                    const at = ring.mapToItem(root, 1, ring.height / 2)
                    return paints(grabImage(root).pixel(Math.floor(at.x), Math.floor(at.y)),
                                  Theme.focusRing)
                }
                tryVerify(() => !window.jumping && !list.moving && row() && inView(row())
                                && clearOf(row(), cover) && ringCut(row(), cover) === ""
                                && misplaced().length === 0 && ringPainted(), Rig.waitMs,
                          row() ? "the held row out of sight, its ring cut at the «"
                                  + ringCut(row(), cover) + "» or not drawn, or rows "
                                  + misplaced() + " drawn out of place"
                                : "the held row lost the focus to " + focusedName())
            } finally {
                feedWith(list, 0)
                list.positionViewAtBeginning()
                // Nothing held: the focus leaves the feed.
                findChild(root, "journalHistSwitch").forceActiveFocus(Qt.TabFocusReason)
                tryVerify(() => !within(list, focused()), Rig.waitMs)
            }
        }
    }
}
