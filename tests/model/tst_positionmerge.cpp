/*
 * Pins how a position snapshot is laid over the day data and what is concluded from the pair:
 * whether the position is flat, its count, whether it is bare and whether it looks flat. The
 * moments of the two heartbeats decide which source supplies the live values, while the portfolio
 * and position parts of the account go by their own times. Most fixtures are fragments of JSON
 * without outer braces, which the slots join with commas and wrap, so a fragment must be neither
 * empty nor end in a comma. A null pointer stands for a missing source, and the last slots cover
 * the text search and the time arithmetic behind these verdicts.
 */
#include "payloadjson.h"

#include "model/positionmerge.h"
#include "model/servertime.h"

#include <QTest>

namespace {

// Marks "no value" in the int columns, which cannot hold an optional. It has to stay outside the
// counts used in the tables, which include negative ones for short positions.
constexpr int none = -99;

std::optional<qint64> opt(int v) {
    return v == none ? std::nullopt : std::optional<qint64>(v);
}

// Goes by null, not by empty: QString() becomes no value, whereas an empty text that is not null
// would stay a value.
std::optional<QString> optText(const QString& s) {
    return s.isNull() ? std::nullopt : std::optional<QString>(s);
}

// Returns a copy of the decoded data, so a slot may change fields afterwards, as flatStateAndCount
// does with the live block.
DashboardData dayData(const QByteArray& json) {
    const auto d = DashboardData::fromJson(payloadJson(json));
    if (!d)
        qFatal("bad day data fixture");
    return *d;
}

PositionSnapshot snapshot(const QByteArray& json) {
    const auto s = PositionSnapshot::fromJson(payloadJson(json));
    if (!s)
        qFatal("bad snapshot fixture");
    return *s;
}

// The parse result is dereferenced unchecked, so pass only stamps that parseStamp can read.
QDateTime at(const char* stamp) {
    return *parseStamp(QString::fromLatin1(stamp));
}

// Day data whose heartbeat is 09:30:00 (answered at 09:30:10, heartbeat 10 s old).
const QByteArray dayHeartbeat = R"("nowUtc": "2025-03-14 09:30:10", "lastHbAgeSec": 10)";
// Snapshot heartbeats after, at and before the day data's.
const QByteArray snapNewer = R"("lastHbUtc": "2025-03-14 09:30:05")";
// The same moment as the day data's heartbeat but in another notation, so a comparison of texts
// instead of moments would fail the rows that use it.
const QByteArray snapSame = R"("lastHbUtc": "2025-03-14T09:30:00Z")";
const QByteArray snapOlder = R"("lastHbUtc": "2025-03-14 09:29:55")";

} // namespace

class TestPositionMerge : public QObject {
    Q_OBJECT

private slots:
    // The snapshot's heartbeat group wins when its moment is newer or the same; a snapshot
    // without a moment never wins; day data without one always loses.
    void heartbeatGroupWinner_data() {
        QTest::addColumn<QByteArray>("day");
        QTest::addColumn<QByteArray>("snap");
        QTest::addColumn<bool>("merged");
        // The parameters turn plain literals into QByteArray. Streamed straight into a row, a char
        // literal is stored as QString and does not match a QByteArray column.
        auto row = [](const char* name, const QByteArray& day, const QByteArray& snap,
                      bool merged) { QTest::newRow(name) << day << snap << merged; };
        row("snapshot newer", dayHeartbeat, snapNewer, true);
        row("same moment", dayHeartbeat, snapSame, true);
        row("snapshot older", dayHeartbeat, snapOlder, false);
        // 09:30:03 less 3 s is 09:30:00, level with the day data, and a tie goes to the snapshot.
        // The next row subtracts 4 s, gets 09:29:59 and loses.
        row("snapshot dated by its now and age", dayHeartbeat,
            R"("nowUtc": "2025-03-14 09:30:03", "lastHbAgeSec": 3)", true);
        row("snapshot by now and age, one second older", dayHeartbeat,
            R"("nowUtc": "2025-03-14 09:30:03", "lastHbAgeSec": 4)", false);
        // A stamp that is present but unreadable must not block the second way of dating: 09:30:00
        // less 0 s is again a tie.
        row("unreadable lastHbUtc falls back to now and age", dayHeartbeat,
            R"("lastHbUtc": "2025-03-14 09:31:00.5Z", "nowUtc": "2025-03-14 09:30:00",
               "lastHbAgeSec": 0)",
            true);
        // nowUtc and the age date a heartbeat only as a pair; one without the other gives no
        // moment, however late it is.
        row("snapshot now without age", dayHeartbeat, R"("nowUtc": "2025-03-14 10:00:00")", false);
        row("snapshot age without now", dayHeartbeat, R"("lastHbAgeSec": 0)", false);
        // snapOlder loses to dated day data, but here the day data has no moment to compare with,
        // so even this snapshot wins.
        row("day without nowUtc", R"("lastHbAgeSec": 10)", snapOlder, true);
        row("day without age", R"("nowUtc": "2025-03-14 09:30:10")", snapOlder, true);
        row("day nowUtc unreadable", R"("nowUtc": "soon", "lastHbAgeSec": 0)", snapOlder, true);
        row("neither has a moment", R"("nowUtc": "2025-03-14 09:30:10")",
            R"("nowUtc": "2025-03-14 10:00:00")", false);
    }
    void heartbeatGroupWinner() {
        QFETCH(QByteArray, day);
        QFETCH(QByteArray, snap);
        QFETCH(bool, merged);
        // The sources differ in price and cPos, so each check below shows which one was used. Only
        // the day data has unreal, which must survive the merge.
        const DashboardData d =
            dayData("{" + day + R"(, "live": {"price": 100, "cPos": 1, "unreal": 5}})");
        const PositionSnapshot s = snapshot("{" + snap + R"(, "price": 200, "cPos": 2})");
        const DashboardData m = applyingPosition(d, &s);
        QCOMPARE(m.live->price, merged ? 200.0 : 100.0);
        QCOMPARE(m.live->cPos, merged ? 2 : 1);
        QCOMPARE(m.live->unreal, 5.0);
        // The age is replaced only when the snapshot won and sent one. A winner dated by lastHbUtc
        // alone leaves the day data's 10 in place.
        QCOMPARE(m.lastHbAgeSec, merged && s.lastHbAgeSec ? s.lastHbAgeSec : d.lastHbAgeSec);
        // positionCount must pick the same winner as the merge, or a count could be shown beside
        // the other source's price.
        QCOMPARE(positionCount(&d, &s), merged ? 2 : 1);
    }

    void noSnapshotLeavesDayData() {
        const DashboardData d = dayData("{" + dayHeartbeat + R"(, "live": {"price": 1}})");
        // Without a snapshot the result equals the input in full, not just in the position fields.
        QCOMPARE(applyingPosition(d, nullptr), d);
    }

    void openSnapshotOverlaysPositiveLevels() {
        const DashboardData d = dayData("{" + dayHeartbeat + R"(,
            "live": {"cPos": 1, "entry": 2650, "sl": 2640, "slInit": 2638, "slMovedAt": "a",
                     "instrument": "GC", "acctVol": 1},
            "openTrade": {"dir": "LONG", "entry": 2650, "sl": 2640, "filled": true,
                          "unreal": 12, "reason": "breakout"}})");
        // Entry and slInit are 0 and tp is -1 here. A level that is not positive is no price, so
        // it must not overwrite what the day data has.
        const PositionSnapshot s = snapshot("{" + snapNewer + R"(, "cPos": 1, "entry": 0,
            "sl": 2600, "tp": -1, "slInit": 0, "slMovedAt": "b", "trailMoves": 2, "qty": 1,
            "openTk": "03-14 14:20", "lastHbAgeSec": 5})");
        const DashboardData m = applyingPosition(d, &s);
        QCOMPARE(m.live->entry, 2650.0); // 0 is no price
        QCOMPARE(m.live->sl, 2600.0);
        // The day data had no tp and the snapshot's -1 is not taken, so the field stays unset.
        QVERIFY(!m.live->tp);
        QCOMPARE(m.live->slInit, 2638.0);
        QCOMPARE(m.live->slMovedAt, QStringLiteral("b"));
        QCOMPARE(m.live->trailMoves, 2);
        // Fields the snapshot does not carry, such as these two, pass through from the day data.
        QCOMPARE(m.live->instrument, QStringLiteral("GC"));
        QCOMPARE(m.live->acctVol, 1);
        // The same values go into the open trade as into the live block, under the same rule that
        // 0 is no price.
        QCOMPARE(m.openTrade->entry, 2650.0);
        QCOMPARE(m.openTrade->sl, 2600.0);
        QCOMPARE(m.openTrade->qty, 1);
        QCOMPARE(m.openTrade->openTk, QStringLiteral("03-14 14:20"));
        // The snapshot did not send "filled", and a missing value must not reset the one already
        // there.
        QCOMPARE(m.openTrade->filled, true);
        QCOMPARE(m.openTrade->unreal, 12.0);
        QCOMPARE(m.openTrade->reason, QStringLiteral("breakout"));
        QCOMPARE(m.lastHbAgeSec, 5);
    }

    void openTradeCreatedFromSnapshot() {
        const DashboardData d = dayData("{" + dayHeartbeat + "}");
        const PositionSnapshot s =
            snapshot("{" + snapNewer + R"(, "dir": "SHORT", "tp": 2600, "filled": false})");
        const DashboardData m = applyingPosition(d, &s);
        // Starting from an empty OpenTrade and comparing the whole makes any further field that
        // the merge filled in show up as a difference.
        OpenTrade expected;
        expected.dir = QStringLiteral("SHORT");
        expected.tp = 2600;
        expected.filled = false;
        QCOMPARE(m.openTrade, expected);
        QVERIFY(m.live); // an empty live block, then the snapshot's values
        // The block is created even though the snapshot sent no count, and the count stays unknown
        // instead of becoming 0.
        QVERIFY(!m.live->cPos);
    }

    // Three separate signs make a snapshot flat: a count of 0, the ghost flag, or the inferredFlat
    // field. The last two rows send cPos 1 to show that the sign outweighs the count.
    void flatSnapshotClearsLevels_data() {
        QTest::addColumn<QByteArray>("flag");
        QTest::addColumn<bool>("inferred");
        QTest::newRow("cPos 0") << QByteArray(R"("cPos": 0)") << false;
        QTest::newRow("ghost") << QByteArray(R"("cPos": 1, "ghost": true)") << false;
        QTest::newRow("inferred flat") << QByteArray(R"("cPos": 1)") << true;
    }
    void flatSnapshotClearsLevels() {
        QFETCH(QByteArray, flag);
        QFETCH(bool, inferred);
        const DashboardData d = dayData("{" + dayHeartbeat + R"(,
            "live": {"cPos": 1, "entry": 2650, "sl": 2640, "tp": 2670, "slInit": 2638,
                     "slMovedAt": "a", "unreal": 5},
            "openTrade": {"dir": "LONG", "entry": 2650, "filled": true, "openTk": "t"}})");
        // The snapshot sends positive levels of its own. An open snapshot would overlay them, but
        // a flat one must clear the fields instead.
        PositionSnapshot s = snapshot("{" + snapNewer + ", " + flag +
                                      R"(, "entry": 2651, "sl": 2641, "slInit": 2639})");
        // Set on the struct by hand, since the verdict is not part of the fixture's JSON.
        s.inferredFlat = inferred;
        const DashboardData m = applyingPosition(d, &s);
        // The count becomes 0 even in the rows where the snapshot itself says 1.
        QCOMPARE(m.live->cPos, 0);
        QVERIFY(!m.live->entry && !m.live->sl && !m.live->tp && !m.live->slInit &&
                !m.live->slMovedAt);
        QCOMPARE(m.live->unreal, 5.0);
        // The open trade is not removed or emptied: its entry and opening time stay, and only
        // "filled" turns false.
        OpenTrade expected = *d.openTrade;
        expected.filled = false;
        QCOMPARE(m.openTrade, expected);
        QCOMPARE(positionFlatState(&d, &s), true);

        // A missing open trade stays missing.
        const DashboardData noTrade = dayData("{" + dayHeartbeat + "}");
        // Unlike an open snapshot, which creates a trade where there is none, a flat one leaves it
        // missing.
        QVERIFY(!applyingPosition(noTrade, &s).openTrade);
    }

    // The portfolio and position groups follow their own times, whether or not the
    // heartbeat group applied.
    void accountGroups_data() {
        QTest::addColumn<QByteArray>("account"); // empty: no account block
        QTest::addColumn<QByteArray>("snapTimes");
        QTest::addColumn<bool>("hasAccount");
        // A double column cannot hold an optional, so NaN takes the part of "no value"; the slot
        // translates it back.
        QTest::addColumn<double>("openPnl"); // NaN: none
        QTest::addColumn<int>("volume");
        QTest::addColumn<double>("avgPrice"); // NaN: none
        // Both groups are stamped 09:30:00, so the rows below move the snapshot's times by a
        // second to either side or write the same time differently.
        const QByteArray account =
            R"({"id": "A", "balance": 50000, "openPnl": 10, "volume": 1, "avgPrice": 2650,
                "portfolioAtUtc": "2025-03-14 09:30:00", "positionAtUtc": "2025-03-14 09:30:00"})";
        QTest::newRow("both newer")
            << account << QByteArray(R"("portfolioAtUtc": "2025-03-14 09:30:01",
                             "positionAtUtc": "2025-03-14 09:30:01")")
            << true << -20.0 << 2 << 2651.0;
        // Equal times favour the snapshot, as with the heartbeat, and neither the T and Z notation
        // nor missing seconds make them differ.
        QTest::newRow("both the same time")
            << account << QByteArray(R"("portfolioAtUtc": "2025-03-14T09:30:00Z",
                             "positionAtUtc": "2025-03-14 09:30")")
            << true << -20.0 << 2 << 2651.0;
        // The groups part ways here: openPnl becomes -20 from the newer portfolio group, while
        // volume 1 and the average price 2650 stay because the position group is a second older.
        QTest::newRow("position older, portfolio newer")
            << account << QByteArray(R"("portfolioAtUtc": "2025-03-14 09:30:01",
                             "positionAtUtc": "2025-03-14 09:29:59")")
            << true << -20.0 << 1 << 2650.0;
        // The unknown key "x" is there because the slot joins further fields with a comma. Without
        // times neither group is applied, although the snapshot sends values for both.
        QTest::newRow("snapshot without times")
            << account << QByteArray(R"("x": 0)") << true << 10.0 << 1 << 2650.0;
        // An account without a time gives way to a snapshot time that can be read. The snapshot
        // has no portfolio time, so openPnl is not taken and stays unset.
        QTest::newRow("account without times")
            << QByteArray(R"({"volume": 1})")
            << QByteArray(R"("positionAtUtc": "2025-03-14 09:00:00")") << true << qQNaN() << 2
            << 2651.0;
        // The position time alone is enough to create an account block where the day data had
        // none.
        QTest::newRow("no account, snapshot position time")
            << QByteArray() << QByteArray(R"("positionAtUtc": "2025-03-14 09:00:00")") << true
            << qQNaN() << 2 << 2651.0;
        // A clock time without a date cannot be read, so no group applies and no empty account
        // block is left behind.
        QTest::newRow("no account, snapshot time unreadable")
            << QByteArray() << QByteArray(R"("positionAtUtc": "09:00")") << false << qQNaN() << none
            << qQNaN();
    }
    void accountGroups() {
        QFETCH(QByteArray, account);
        QFETCH(QByteArray, snapTimes);
        QFETCH(double, openPnl);
        QFETCH(int, volume);
        QFETCH(double, avgPrice);
        // The snapshot has no heartbeat moment: only the account groups can apply.
        const DashboardData d =
            dayData("{" + dayHeartbeat +
                    (account.isEmpty() ? QByteArray() : ", \"account\": " + account) + "}");
        // The three values are sent in every row, so whether they arrive depends on the times
        // alone.
        const PositionSnapshot s =
            snapshot("{" + snapTimes + R"(, "openPnl": -20, "volume": 2, "avgPrice": 2651})");
        const DashboardData m = applyingPosition(d, &s);
        // QTEST fetches the expected value from the named column itself, which is why hasAccount
        // has no QFETCH above.
        QTEST(m.account.has_value(), "hasAccount");
        // The account groups are applied without the heartbeat group, so no live block may appear.
        QVERIFY(!m.live);
        // The checks below dereference the account, and the row without one has nothing more to
        // compare.
        if (!m.account)
            return;
        // NaN is not equal to itself, so it has to be recognised with qIsNaN and not with a
        // comparison.
        QCOMPARE(m.account->openPnl,
                 qIsNaN(openPnl) ? std::nullopt : std::optional<double>(openPnl));
        QCOMPARE(m.account->volume, opt(volume));
        QCOMPARE(m.account->avgPrice,
                 qIsNaN(avgPrice) ? std::nullopt : std::optional<double>(avgPrice));
        // The id and balance are not sent by the snapshot and must survive the merge.
        if (d.account) {
            QCOMPARE(m.account->id, d.account->id);
            QCOMPARE(m.account->balance, d.account->balance);
        }
    }

    void positionAtTimeTravelsWithItsGroup() {
        const DashboardData d = dayData(R"({"account": {"positionAtUtc": "2025-03-14 09:00:00",
                                                        "volume": 1}})");
        // Newer by 5 s, but with no volume. The group still applies: its time moves forward while
        // the volume it did not send keeps the old value.
        const PositionSnapshot s = snapshot(R"({"positionAtUtc": "2025-03-14 09:00:05"})");
        const DashboardData m = applyingPosition(d, &s);
        QCOMPARE(m.account->volume, 1); // the snapshot sent none
        QCOMPARE(m.account->positionAtUtc, QStringLiteral("2025-03-14 09:00:05"));
        QVERIFY(!m.account->openPnl);
    }

    void flatStateAndCount_data() {
        QTest::addColumn<bool>("hasDay");
        QTest::addColumn<bool>("hasLive");
        QTest::addColumn<int>("liveCPos");
        QTest::addColumn<bool>("liveGhost");
        QTest::addColumn<QByteArray>("snapHeartbeat"); // null: no snapshot
        QTest::addColumn<int>("snapCPos");
        QTest::addColumn<bool>("snapGhost");
        QTest::addColumn<bool>("inferred");
        QTest::addColumn<int>("state"); // 1 flat, 0 open, none unknown
        QTest::addColumn<int>("count");
        // A default-constructed QByteArray is null and means no snapshot, while "{}" means a
        // snapshot that has no heartbeat.
        const QByteArray noSnap;
        auto row = [](const char* name, bool hasDay, bool hasLive, int liveCPos, bool liveGhost,
                      const QByteArray& snap, int snapCPos, bool snapGhost, bool inferred,
                      int state, int count) {
            QTest::newRow(name) << hasDay << hasLive << liveCPos << liveGhost << snap << snapCPos
                                << snapGhost << inferred << state << count;
        };
        row("nothing", false, false, none, false, noSnap, none, false, false, none, none);
        // Without a live block, or with one that has no count, the state is unknown. That is a
        // third answer, not another word for flat.
        row("day without live block", true, false, none, false, noSnap, none, false, false, none,
            none);
        row("day flat", true, true, 0, false, noSnap, none, false, false, 1, 0);
        // The ghost flag makes the position flat, yet the count still reports the 1 that was sent;
        // callers cannot derive one answer from the other.
        row("day ghost", true, true, 1, true, noSnap, none, false, false, 1, 1);
        row("day without count", true, true, none, false, noSnap, none, false, false, none, none);
        // The sign of a count gives the direction, so -2 is an open position and is returned with
        // its sign.
        row("day open", true, true, -2, false, noSnap, none, false, false, 0, -2);
        // With no day data there is nothing to compare with, so a snapshot without a heartbeat
        // moment is used as it is.
        row("snapshot alone flat", false, false, none, false, "{}", 0, false, false, 1, 0);
        row("snapshot alone open", false, false, none, false, "{}", 1, false, false, 0, 1);
        row("snapshot alone ghost", false, false, none, false, "{}", 1, true, false, 1, 1);
        row("snapshot alone inferred flat", false, false, none, false, "{}", none, false, true, 1,
            none);
        row("snapshot alone without count", false, false, none, false, "{}", none, false, false,
            none, none);
        row("newer snapshot flat", true, true, 1, false, snapNewer, 0, false, false, 1, 0);
        row("same-time snapshot flat", true, true, 1, false, snapSame, 0, false, false, 1, 0);
        row("newer snapshot open, inferred flat", true, true, 1, false, snapNewer, 2, false, true,
            1, 2);
        // The two answers come from different sources here: the state from the snapshot's inferred
        // verdict, the count from the day data because the snapshot has none.
        row("newer snapshot without count, inferred flat", true, true, 1, false, snapNewer, none,
            false, true, 1, 1);
        // Winning by time is not enough to decide: with no count and no sign of being flat, the
        // snapshot hands the question back to the day data.
        row("newer snapshot without count: day decides", true, true, 2, false, snapNewer, none,
            false, false, 0, 2);
        row("newer snapshot without count, no live block", true, false, none, false, snapNewer,
            none, false, false, none, none);
        row("older snapshot flat: day decides", true, true, 1, false, snapOlder, 0, false, false, 0,
            1);
        row("older snapshot inferred flat not consulted", true, true, 1, false, snapOlder, 1, false,
            true, 0, 1);
        // The count falls back to the older snapshot when the day data has none, but the state
        // does not: it stays unknown beside a count of 3.
        row("older snapshot, no live block", true, false, none, false, snapOlder, 3, false, false,
            none, 3);
        row("snapshot without heartbeat never wins", true, true, 1, false, "{}", 0, false, false, 0,
            1);
    }
    void flatStateAndCount() {
        QFETCH(bool, hasDay);
        QFETCH(bool, hasLive);
        QFETCH(int, liveCPos);
        QFETCH(bool, liveGhost);
        QFETCH(QByteArray, snapHeartbeat);
        QFETCH(int, snapCPos);
        QFETCH(bool, snapGhost);
        QFETCH(bool, inferred);
        QFETCH(int, state);
        QFETCH(int, count);
        DashboardData d = dayData("{" + dayHeartbeat + "}");
        if (hasLive) {
            d.live = LiveInfo{};
            d.live->cPos = opt(liveCPos);
            // Without the flag the field is left unset, not set to false, as in an answer that
            // does not mention it.
            if (liveGhost)
                d.live->ghost = true;
        }
        std::optional<PositionSnapshot> s;
        if (!snapHeartbeat.isNull()) {
            // Text that already starts with a brace is a complete object; the heartbeat constants
            // are fragments and need the braces added.
            s = snapshot(snapHeartbeat.startsWith('{') ? snapHeartbeat : "{" + snapHeartbeat + "}");
            s->cPos = opt(snapCPos);
            if (snapGhost)
                s->ghost = true;
            s->inferredFlat = inferred;
        }
        const DashboardData* dp = hasDay ? &d : nullptr;
        // Points into s, so s must not be reassigned or reset while sp is in use.
        const PositionSnapshot* sp = s ? &*s : nullptr;
        const std::optional<bool> flat = positionFlatState(dp, sp);
        // Translates the int column to three outcomes: none to no value, 1 to true and 0 to false.
        QCOMPARE(flat, state == none ? std::nullopt : std::optional<bool>(state == 1));
        QCOMPARE(positionCount(dp, sp), opt(count));
    }

    void bareAndLooksFlat_data() {
        QTest::addColumn<QByteArray>("day");
        QTest::addColumn<QByteArray>("snap"); // null: no snapshot
        QTest::addColumn<bool>("bare");
        QTest::addColumn<bool>("looksFlat");
        const QByteArray openLong = R"("live": {"cPos": 1, "entry": 2650})";
        const QByteArray trade = R"("openTrade": {"dir": "LONG", "filled": true, "openTk": "t"})";
        // One trade of the day; closeUtc is left out when null.
        auto closed = [](const char* dir, const char* entry, const char* closeUtc) {
            // The entry goes in without quotes so that it is read as a number. With a null
            // closeUtc the key is left out altogether, which is not the same fixture as a blank
            // one.
            QByteArray t =
                QByteArray("\"trades\": [{\"dir\": \"") + dir + "\", \"entry\": " + entry;
            if (closeUtc)
                t += QByteArray(", \"closeUtc\": \"") + closeUtc + '"';
            return t + "}]";
        };
        auto row = [](const char* name, const QByteArray& day, const QByteArray& snap, bool bare,
                      bool looksFlat) { QTest::newRow(name) << day << snap << bare << looksFlat; };
        const QByteArray noSnap;
        const QByteArray c = ", ";
        // A closed trade at the very entry price is present, but the open trade has its fill and
        // opening time. The position is not bare, so the closed trade is not held against it.
        row("details present", openLong + c + trade + c + closed("LONG", "2650", "x"), noSnap,
            false, false);
        row("flat is never bare", R"("live": {"cPos": 0})", noSnap, false, false);
        row("unknown is never bare", R"("live": {})", noSnap, false, false);
        row("no open trade", openLong, noSnap, true, false);
        // An opening time alone does not help: when the open trade does not say whether it was
        // filled, the position is still bare.
        row("fill unknown", openLong + R"(, "openTrade": {"openTk": "t"})", noSnap, true, false);
        // The opening time consists of a blank and a tab, written as a JSON escape, and counts as
        // missing.
        row("opening time blank", openLong + R"(, "openTrade": {"filled": true, "openTk": " \t"})",
            noSnap, true, false);
        // The distance is 2650.2 - 2650 = 0.2, within the allowed 0.25. The direction matches in
        // any letter case, and the close time needs some text, not a full stamp.
        row("closed long near the entry", openLong + c + closed("long", "2650.2", "2025-03-14"),
            noSnap, true, true);
        // 2650 - 2649.75 is exactly 0.25, which still counts as the same entry; 0.3 in the next
        // row does not.
        row("closed long 0.25 away", openLong + c + closed("LONG", "2649.75", "x"), noSnap, true,
            true);
        row("closed long 0.3 away", openLong + c + closed("LONG", "2650.3", "x"), noSnap, true,
            false);
        // The price matches but the direction does not: cPos 1 is a long position, so a closed
        // short says nothing about it.
        row("closed short at the entry", openLong + c + closed("SHORT", "2650", "x"), noSnap, true,
            false);
        // A matching trade is evidence only once it is closed, so a missing or blank close time
        // leaves the position open.
        row("trade at the entry not closed", openLong + c + closed("LONG", "2650", nullptr), noSnap,
            true, false);
        row("trade with blank close", openLong + c + closed("LONG", "2650", " "), noSnap, true,
            false);
        // There is no direction in the live block, so it is taken from the sign: -2 is short and
        // matches "Short".
        row("short matched by count sign",
            R"("live": {"cPos": -2, "entry": 2650}, )" + closed("Short", "2650", "x"), noSnap, true,
            true);
        // The two entries are equal, but 0 is no price, so there is nothing to match against.
        row("no reference price", R"("live": {"cPos": 1, "entry": 0}, )" + closed("LONG", "0", "x"),
            noSnap, true, false);
        // An account volume of 0 is a second kind of evidence, which needs no closed trade. It
        // counts only with a position time, as the next row shows: a bare 0 may not reflect the
        // position at all.
        row("account holds nothing",
            openLong + R"(, "account": {"volume": 0, "positionAtUtc": "2025-03-14 09:00:00"})",
            noSnap, true, true);
        row("account volume 0 without time", openLong + R"(, "account": {"volume": 0})", noSnap,
            true, false);
        // The third kind of evidence is an alarm text that states it, here without a time.
        row("bot said flat", openLong + R"(, "alarms": [{"text": "position is flat"}])", noSnap,
            true, true);

        // With a snapshot.
        row("newer snapshot without opening time", trade + c + closed("LONG", "2650", "x"),
            snapNewer + R"(, "cPos": 1, "entry": 2650.1)", true, true);
        // When the snapshot wins, its own opening time settles whether the position is bare; in
        // the row above, the day's complete open trade did not help.
        row("newer snapshot with opening time", closed("LONG", "2650", "x"),
            snapNewer + R"(, "cPos": 1, "entry": 2650, "openTk": "t")", false, false);
        // The reference price is the snapshot's 2651, which is 1 away from the closed trade. The
        // day data's 2650 would have matched.
        row("snapshot entry goes first", openLong + c + closed("LONG", "2650", "x"),
            snapNewer + R"(, "cPos": 1, "entry": 2651)", true, false);
        // This snapshot has no opening time either, but being older it does not get to decide, so
        // the day's open trade keeps the position from being bare.
        row("older snapshot: day trade decides", trade + c + openLong, snapOlder + R"(, "cPos": 1)",
            false, false);
        row("older snapshot, no day trade", openLong, snapOlder + R"(, "cPos": 1)", true, false);
        // The day data has no account. The 0 and its time reach the check through the merge, so
        // the verdict has to be drawn from the merged account.
        row("snapshot volume 0 merged into the account", openLong,
            snapNewer + R"(, "cPos": 1, "volume": 0, "positionAtUtc": "2025-03-14 09:30:00")", true,
            true);
    }
    void bareAndLooksFlat() {
        QFETCH(QByteArray, day);
        QFETCH(QByteArray, snap);
        QFETCH(bool, bare);
        QFETCH(bool, looksFlat);
        const DashboardData d = dayData("{" + dayHeartbeat + ", " + day + "}");
        std::optional<PositionSnapshot> s;
        if (!snap.isNull())
            s = snapshot("{" + snap + "}");
        const PositionSnapshot* sp = s ? &*s : nullptr;
        QCOMPARE(positionIsBare(&d, sp), bare);
        QCOMPARE(positionLooksFlat(&d, sp), looksFlat);
        const auto count = positionCount(&d, sp);
        // The watched count is 0 for a position that is flat or looks flat, otherwise the plain
        // count, which may be missing. Comparing with true keeps an unknown state from counting as
        // flat.
        QCOMPARE(watchedPositionCount(&d, sp),
                 looksFlat || positionFlatState(&d, sp) == true ? 0 : count);
    }

    void snapshotAloneLooksFlat_data() {
        QTest::addColumn<QByteArray>("snap");
        QTest::addColumn<bool>("looksFlat");
        // With no day data, the snapshot's own volume and position time serve as the account. The
        // time "t" is no readable stamp: it just has to be more than blanks.
        QTest::newRow("volume 0 with time")
            << QByteArray(R"({"cPos": 1, "volume": 0, "positionAtUtc": "t"})") << true;
        QTest::newRow("volume 0, blank time")
            << QByteArray(R"({"cPos": 1, "volume": 0, "positionAtUtc": "  "})") << false;
        QTest::newRow("volume 1") << QByteArray(R"({"cPos": 1, "volume": 1, "positionAtUtc": "t"})")
                                  << false;
        // An opening time makes the position not bare, and the volume of 0 then carries no weight.
        QTest::newRow("not bare")
            << QByteArray(R"({"cPos": 1, "volume": 0, "positionAtUtc": "t", "openTk": "t"})")
            << false;
    }
    void snapshotAloneLooksFlat() {
        QFETCH(QByteArray, snap);
        const PositionSnapshot s = snapshot(snap);
        QTEST(positionLooksFlat(nullptr, &s), "looksFlat");
    }

    void watchedCountIsZeroWhenInferredFlat() {
        const DashboardData d = dayData("{" + dayHeartbeat + R"(, "live": {"cPos": 1}})");
        PositionSnapshot s = snapshot("{" + snapOlder + R"(, "cPos": 1})");
        s.inferredFlat = true;
        QCOMPARE(positionFlatState(&d, &s), false); // an older snapshot is not consulted...
        QCOMPARE(watchedPositionCount(&d, &s), 0);  // ...but the store's own verdict is
    }

    void flatInferred_data() {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<bool>("inferred");
        // nowUtc 2025-03-14 09:30:10 is 1741944610000 ms.
        const QByteArray broker = R"j("text": "Position is FLAT (broker)")j";
        // 1741944610000 - 1741943711000 = 899000 ms. The limit of 900 s is inclusive, as the next
        // two rows show. Age is measured from nowUtc: from the heartbeat, 10 s earlier, the 901 s
        // alarm would be 891 s old and would count.
        QTest::newRow("alarm 899 s old")
            << R"("alarms": [{"ms": 1741943711000, )" + broker + "}]" << true;
        QTest::newRow("alarm 900 s old")
            << R"("alarms": [{"ms": 1741943710000, )" + broker + "}]" << true;
        QTest::newRow("alarm 901 s old")
            << R"("alarms": [{"ms": 1741943709000, )" + broker + "}]" << false;
        // An outdated match must not end the search, because a later alarm can still be fresh. The
        // second text also shows that the phrase may stand anywhere in it.
        QTest::newRow("old alarm, then a fresh one")
            << QByteArray(R"("alarms": [{"text": "position is flat", "ms": 1},
                                        {"text": "x position is flat", "ms": 1741944600000}])")
            << true;
        // Feed lines keep their text under "msg", not "text", and are searched as well when the
        // alarms settle nothing.
        QTest::newRow("old alarm, feed says it")
            << QByteArray(R"("alarms": [{"text": "position is flat", "ms": 1}],
                             "feed": [{"msg": "Position is flat"}])")
            << true;
        // A stamp ahead of the server's time gives a negative age, which is within the limit.
        QTest::newRow("alarm stamped in the future")
            << R"("alarms": [{"ms": 1741999999000, )" + broker + "}]" << true;
        QTest::newRow("alarm without time") << R"("alarms": [{)" + broker + "}]" << true;
        // The delimiter j is required: the text has a closing parenthesis followed by a quote,
        // which would end a plain raw string early.
        QTest::newRow("history line ignored")
            << QByteArray(R"j("feed": [{"msg": "Position is FLAT (broker)", "hist": true}])j")
            << false;
        // Entries without any text have to be passed over, and "flat" by itself is not the phrase
        // looked for.
        QTest::newRow("other texts")
            << QByteArray(R"("alarms": [{"kind": "x"}, {"text": "position is open"}],
                             "feed": [{"kind": "x"}, {"msg": "flat"}])")
            << false;
    }
    void flatInferred() {
        QFETCH(QByteArray, fields);
        QFETCH(bool, inferred);
        const DashboardData d = dayData("{" + dayHeartbeat + ", " + fields + "}");
        QCOMPARE(::flatInferred(d), inferred);
    }

    void alarmCountsWithoutServerTime() {
        // The same alarm is too old in the table above, but with no nowUtc there is no age to
        // judge it by, so it counts.
        const DashboardData d = dayData(R"({"alarms": [{"text": "position is flat", "ms": 1}]})");
        QVERIFY(::flatInferred(d));
    }

    void serverAge_data() {
        QTest::addColumn<QString>("t");            // null: none
        QTest::addColumn<QString>("serverNow");    // the server's time of the answer
        QTest::addColumn<QString>("receivedAt");   // device time of its arrival; null: none
        QTest::addColumn<double>("age");           // -1: none
        // Used as the device's present time and as the arrival time, so no time passes between the
        // two. The first row gives 09:30:00 + 0 s - 09:29:50 = 10 s, where the device clock alone
        // would give 40 s.
        const QString now = "2025-03-14 09:30:30"; // device
        // The device runs 30 s ahead: the answer stamped 09:30:00 arrived at 09:30:30.
        QTest::newRow("clock offset removed") << "2025-03-14 09:29:50"
                                              << "2025-03-14 09:30:00" << now << 10.0;
        QTest::newRow("no reference: device clock") << "2025-03-14 09:29:50"
                                                    << "2025-03-14 09:30:00" << QString() << 40.0;
        // The arrival time is known, but without a readable server time there is no offset to work
        // out, so the device clock is used: 09:30:30 - 09:29:50 = 40 s.
        QTest::newRow("unreadable server time") << "2025-03-14 09:29:50"
                                                << "later" << now << 40.0;
        // The offset also works the other way: 09:31:00 - 09:30:20 = 40 s, where the device clock
        // alone would give 10 s.
        QTest::newRow("device behind") << "2025-03-14 09:30:20"
                                       << "2025-03-14 09:31:00" << now << 40.0;
        // The moment lies 30 s after the device's time; the result stops at 0 instead of going to
        // -30.
        QTest::newRow("never negative") << "2025-03-14 09:31:00" << QString() << QString() << 0.0;
        QTest::newRow("no moment") << QString() << "2025-03-14 09:30:00" << now << -1.0;
    }
    void serverAge() {
        QFETCH(QString, t);
        QFETCH(QString, serverNow);
        QFETCH(QString, receivedAt);
        QFETCH(double, age);
        const auto moment = parseStamp(optText(t));
        const auto arrival = parseStamp(optText(receivedAt));
        // The device's time is passed in as an argument, so the result does not depend on when the
        // test runs.
        const auto got =
            serverAgeSeconds(moment, optText(serverNow), arrival, at("2025-03-14 09:30:30"));
        QCOMPARE(got, age < 0 ? std::nullopt : std::optional<double>(age));
    }

    void secondsFromStampKeepsFractions() {
        // The stamp texts here have whole seconds, so the fraction is added to the parsed moment.
        // 60.25 has an exact binary form, so rounding plays no part.
        const QDateTime reference = at("2025-03-14 09:30:00").addMSecs(250);
        QCOMPARE(secondsFromStamp(QStringLiteral("2025-03-14 09:29:00"), reference), 60.25);
        // A missing reference and a missing stamp each give no value, not an age of 0.
        QCOMPARE(secondsFromStamp(QStringLiteral("2025-03-14 09:29:00"), std::nullopt),
                 std::nullopt);
        QCOMPARE(secondsFromStamp(std::nullopt, reference), std::nullopt);
    }

    void absurdHeartbeatAgeGivesNoMoment() {
        // The age is the largest 64-bit integer. Turning it into milliseconds or subtracting it
        // would overflow, so the result has to be no moment at all.
        const DashboardData d =
            dayData(R"({"nowUtc": "2025-03-14 09:30:10", "lastHbAgeSec": 9223372036854775807})");
        QVERIFY(!heartbeatDate(d));
        // The counterpart with an ordinary age: 09:30:10 less 10 s.
        QCOMPARE(heartbeatDate(dayData("{" + dayHeartbeat + "}")), at("2025-03-14 09:30:00"));
    }
};

// This main creates a QCoreApplication, so the tests run without a display. The moc file is
// included below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestPositionMerge)
#include "tst_positionmerge.moc"
