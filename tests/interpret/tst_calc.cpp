/*
 * Checks how Calc turns one decoded day, sometimes with a fresher position snapshot, into the
 * figures and Russian texts shown for an open position. Calc::position is the main path: it
 * decides whether a position is open at all, picks between the live block and the open trade, and
 * derives stops, money, break-even state and ages from them. The other tests call the smaller
 * functions directly, such as those for point value, distances, price levels, signals and fees.
 * Most inputs are JSON literals, with a _data slot supplying the rows for the test of the same
 * name. All clocks are passed in as arguments, so no result depends on the time of the run.
 */
#include "coretestdata.h"
#include "interpret/calc.h"
#include "model/positionsnapshot.h"

#include <QTest>

using namespace CoreTest;
using std::nullopt;
using std::optional;

namespace {

// Amounts carry a no-break space before the dollar sign; a plain space in an expected text would
// not compare equal.
const QString kNbsp(QChar(0x00A0));

// This is 10:00 in Tashkent, half an hour after the 09:30 opening that most of the trades here
// carry.
const QDateTime kNow = utc(2026, 3, 10, 5, 0);

PositionSnapshot snapshot(const char* text) {
    const auto s = PositionSnapshot::fromJson(json(text));
    if (!s)
        qFatal("test snapshot did not decode");
    return *s;
}

// Opens a position with the current time, the arrival of the day data and the arrival of the
// snapshot all set to kNow, so that no age grows between arrival and display. Tests about clocks
// call Calc::position themselves. A day that yields no position ends the run, so use this only
// where one must exist.
Calc::Position open(const char* data, optional<PositionSnapshot> snap = nullopt,
                    optional<double> originSl = nullopt, optional<double> originTp = nullopt,
                    bool beSeen = false) {
    const auto p = Calc::position(day(data), kNow, kNow, snap, kNow, originSl, originTp, beSeen);
    if (!p)
        qFatal("no open position for %s", data);
    return *p;
}

// A filled long of one contract at 2000 whose live block carries the given fields.
QByteArray filledLong(const char* live) {
    // The given fields are pasted after a comma, so they must be at least one member and must not
    // end in a comma. The spaces around the tag are deliberate input. The raw stop of 1995 lets a
    // test tell it apart from a live stop.
    return QByteArray(R"({"tradingDay": "2026-03-10", "live": {"cPos": 1, )") + live +
           R"(}, "openTrade": {"dir": "LONG", "qty": 1, "entry": 2000, "sl": 1995, "tp": 2010,
              "filled": true, "openTk": "03-10 09:30", "tag": " fallback ", "reason": "trend"}})";
}

} // namespace

class TestCalc : public QObject {
    Q_OBJECT

private slots:
    // The point value is tickCost / tick: 12.5 / 0.25 = 50 and 1 / 0.1 = 10. A zero cost and a
    // negative tick are not used in the division; the result is then the same 100 as for a day
    // that states neither.
    void pointValue_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<double>("pv");
        QTest::newRow("defaults") << "{}" << 100.0;
        QTest::newRow("quarter tick") << R"({"tick": 0.25, "tickCost": 12.5})" << 50.0;
        QTest::newRow("zero cost and negative tick") << R"({"tick": -1, "tickCost": 0})" << 100.0;
        QTest::newRow("micro") << R"({"tick": 0.1, "tickCost": 1})" << 10.0;
    }
    void pointValue() {
        QFETCH(QString, data);
        QFETCH(double, pv);
        QCOMPARE(Calc::pointValue(day(data.toUtf8().constData())), pv);
    }

    // Halves round away from zero on both sides, so 0.125 and -0.125 mirror each other. Both are
    // exact in binary, which makes them real ties.
    void cents() {
        QCOMPARE(Calc::cents(0.125), 0.13);
        QCOMPARE(Calc::cents(-0.125), -0.13);
        QCOMPARE(Calc::cents(12.344), 12.34);
    }

    // For a long, the stop counts as locked once it is at the entry or above. The second row lies
    // half a millionth below 2000 and still counts, so floating-point noise does not undo the
    // state.
    void lockedStop_data() {
        QTest::addColumn<double>("stop");
        QTest::addColumn<bool>("locked");
        QTest::newRow("one point above entry") << 2001.0 << true;
        QTest::newRow("within a millionth") << 1999.9999995 << true;
        QTest::newRow("below entry") << 1999.99 << false;
    }
    void lockedStop() {
        QFETCH(double, stop);
        QFETCH(bool, locked);
        // Seventeen digits are needed here, since the default six would turn 1999.9999995 into
        // 2000 and the tolerance would go untested.
        const QByteArray live =
            QStringLiteral(R"("price": 2004, "sl": %1, "tp": 2010)").arg(stop, 0, 'g', 17).toUtf8();
        const Calc::Position p = open(filledLong(live.constData()).constData());
        QCOMPARE(p.stopLocked, locked);
        QVERIFY(p.lockPts);
        // The locked distance is signed and present in both states: 1 for a stop at 2001, about
        // -0.01 for one at 1999.99.
        QVERIFY(std::fabs(*p.lockPts - (stop - 2000)) < 1e-9);
        if (locked) {
            QCOMPARE(p.toSl, "Зафиксировано");
            if (stop == 2001.0) {
                // One point on one contract at the default 100 dollars a point. The text for the
                // stop then shows this locked amount and not the distance from the price.
                QCOMPARE(p.lockedUsd, 100.0);
                QCOMPARE(p.toSlUsd, "100" + kNbsp + "$");
            }
        } else {
            QCOMPARE(p.lockedUsd, nullopt);
            QCOMPARE(p.toSl, "4.0 п.");
            // The money comes from the unrounded distance: 2004 - 1999.99 = 4.01 points, shown as
            // 4.0 but worth 401 dollars.
            QCOMPARE(p.toSlUsd, "401" + kNbsp + "$");
        }
    }

    void filledLongPosition() {
        const Calc::Position p =
            open(filledLong(R"("price": 2004, "sl": 1996, "tp": 2010, "account": "ACC-00123456")")
                     .constData());
        QCOMPARE(p.dir, "лонг");
        QVERIFY(p.isLong);
        QCOMPARE(p.qty, 1);
        QCOMPARE(p.entry, 2000.0);
        QCOMPARE(p.price, 2004.0);
        QCOMPARE(p.sl, 1996.0);
        QCOMPARE(p.tp, 2010.0);
        QCOMPARE(p.originSl, 1996.0); // no bot or sticky initial stop: the current one
        QCOMPARE(p.rr, "1 : 2.00");   // from the open trade's raw stop 1995
        // Risk and reward run from the entry of 2000: 4 points down to the live stop and 10 up to
        // the target, at 100 dollars a point. What remains runs from the price instead, 2010 -
        // 2004 = 6 points.
        QCOMPARE(p.riskUsd, 400.0);
        QCOMPARE(p.rewardUsd, 1000.0);
        QCOMPARE(p.remainUsd, 600.0);
        // Distances are measured from the current price, 2004 - 1996, and not from the entry.
        QCOMPARE(p.toSl, "8.0 п.");
        QCOMPARE(p.toTp, "6.0 п.");
        QCOMPARE(p.toTpUsd, "600" + kNbsp + "$");
        // The method text comes from the tag, which still matches with its surrounding spaces.
        QCOMPARE(p.method, "Тренд (запасной)");
        QCOMPARE(p.reason, "trend");
        QCOMPARE(p.openTk, "03-10 09:30");
        // 09:30 Tashkent is 04:30 UTC; now is 05:00 UTC.
        QCOMPARE(p.openedAgo, 1800.0);
        // Just the last four characters of the account id are shown.
        QCOMPARE(p.account, "••3456");
        QCOMPARE(p.beText, "Выключен");
        QCOMPARE(p.beTone, Calc::Tone::muted);
        // With neither a break-even flag in the live block nor an earlier sighting, no level is
        // given.
        QCOMPARE(p.beLevel, nullopt);
        QCOMPARE(p.trailOn, false);
        QCOMPARE(p.trailText, nullopt);
        QCOMPARE(p.pnlSource, "бот");
        QVERIFY(p.filled);
        QVERIFY(!p.slWarn);
    }

    // The level lies 55 percent of the way from entry to target, 2000 - 0.55 * 10 = 1994.5.
    // Progress is the share of that 5.5-point path already covered, so a price of 1997 gives 3 /
    // 5.5, about 54.5 percent. It is held between 0 and 100, and an armed stop without a price
    // shows 0. A stop that has moved shows 100 whatever the price.
    void breakEven_data() {
        QTest::addColumn<QString>("live");
        QTest::addColumn<bool>("beSeen");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Calc::Tone>("tone");
        QTest::addColumn<optional<double>>("level");
        QTest::addColumn<optional<double>>("progress");
        // A short from 2000 with its target at 1990: the stop moves at 1994.5.
        QTest::newRow("armed part way")
            << R"("beOn": true, "price": 1997)" << false << "Вооружён при 1994.50"
            << Calc::Tone::normal << optional(1994.5) << optional(300.0 / 5.5);
        QTest::newRow("armed against")
            << R"("beOn": true, "price": 2003)" << false << "Вооружён при 1994.50"
            << Calc::Tone::normal << optional(1994.5) << optional(0.0);
        QTest::newRow("armed beyond")
            << R"("beOn": true, "price": 1985)" << false << "Вооружён при 1994.50"
            << Calc::Tone::normal << optional(1994.5) << optional(100.0);
        QTest::newRow("armed without price")
            << R"("beOn": true)" << false << "Вооружён при 1994.50" << Calc::Tone::normal
            << optional(1994.5) << optional(0.0);
        QTest::newRow("moved") << R"("be": true, "sl": 1999)" << false
                               << "Перенесён в б/у+ · стоп 1999.00" << Calc::Tone::pos
                               << optional(1994.5) << optional(100.0);
        QTest::newRow("trailing replaces it")
            << R"("be": true, "beOn": true, "trailOn": true, "sl": 1999)" << true << "Выключен"
            << Calc::Tone::muted << optional<double>() << optional<double>();
        QTest::newRow("off but seen")
            << R"("beOn": false)" << true << "Выключен" << Calc::Tone::muted << optional(1994.5)
            << optional<double>();
        QTest::newRow("off") << R"("beOn": false)" << false << "Выключен" << Calc::Tone::muted
                             << optional<double>() << optional<double>();
    }
    void breakEven() {
        QFETCH(QString, live);
        QFETCH(bool, beSeen);
        QFETCH(QString, text);
        QFETCH(Calc::Tone, tone);
        QFETCH(optional<double>, level);
        QFETCH(optional<double>, progress);
        // The negative cPos matches the short trade, so falling prices count as progress.
        const QByteArray data =
            QStringLiteral(R"({"live": {"cPos": -1, %1}, "openTrade": {"dir": "SHORT", "qty": 1,
                "entry": 2000, "sl": 2005, "tp": 1990, "filled": true, "openTk": "03-10 09:30"}})")
                .arg(live)
                .toUtf8();
        // The last argument says break-even was seen on earlier. By itself it keeps the level
        // visible after the switch goes off, but it brings no progress, and an active trailing
        // stop hides both.
        const Calc::Position p = open(data.constData(), nullopt, nullopt, nullopt, beSeen);
        QCOMPARE(p.beText, text);
        QCOMPARE(p.beTone, tone);
        QCOMPARE(p.beLevel, level);
        QCOMPARE(p.beTriggered, tone == Calc::Tone::pos);
        // Presence is compared first, so that the dereference below happens only when both sides
        // hold a value.
        QCOMPARE(p.beProgress.has_value(), progress.has_value());
        if (progress)
            QVERIFY(std::fabs(*p.beProgress - *progress) < 1e-9);
    }

    // The moved flag alone is enough for the text and for full progress. Everything that needs an
    // entry or a stop stays empty, and the text leaves out the stop price.
    void movedWithoutEntryOrStop() {
        const Calc::Position p = open(R"({"live": {"cPos": 1, "be": true},
            "openTrade": {"dir": "LONG", "qty": 1, "tp": 2010, "filled": true,
                          "openTk": "03-10 09:30"}})");
        QCOMPARE(p.beText, "Перенесён в б/у+");
        QCOMPARE(p.beProgress, 100.0);
        QCOMPARE(p.beLevel, nullopt);
        QCOMPARE(p.lockPts, nullopt);
        QCOMPARE(p.rr, "—");
    }

    // The live block speaks for a position whose fill the open trade does not confirm.
    void unfilledTradeReadsLiveBlock() {
        // The two sources contradict each other on purpose in side, size and entry, so a value
        // taken from the wrong one shows up.
        const Calc::Position p = open(R"({"live": {"cPos": -2, "entry": 2000, "sl": 2004,
            "tp": 1990, "price": 1998, "unreal": 400},
            "openTrade": {"dir": "LONG", "qty": 5, "entry": 1900, "filled": false,
                          "openTk": "03-10 09:30", "tag": "vwap", "reason": "r"}})");
        // The sign of cPos gives the side and its magnitude the size: -2 is a short of two
        // contracts.
        QCOMPARE(p.dir, "шорт");
        QVERIFY(!p.isLong);
        QCOMPARE(p.qty, 2);
        QCOMPARE(p.entry, 2000.0);
        QCOMPARE(p.sl, 2004.0);
        QCOMPARE(p.tp, 1990.0);
        // Opening time, reason and method exist only in the unconfirmed trade, so they are left
        // empty and not borrowed from it.
        QCOMPARE(p.openTk, nullopt);
        QCOMPARE(p.reason, nullopt);
        QCOMPARE(p.method, QString());
        QCOMPARE(p.openedAgo, nullopt);
        QCOMPARE(p.unreal, 400.0);
        // 4 points of risk on two contracts at 100 dollars a point.
        QCOMPARE(p.riskUsd, 800.0);
        QCOMPARE(p.toSl, "6.0 п.");
        // From the price of 1998 to the stop of 2004 are 6 points, on two contracts 1200 dollars.
        // The thousands are split by a narrow no-break space, U+202F, which differs from the one
        // before the dollar sign.
        QCOMPARE(p.toSlUsd, "1" + QString(QChar(0x202F)) + "200" + kNbsp + "$");
    }

    // A stop must be above zero to count. The live one goes first, then the open trade's, and if
    // both fail there is no stop at all.
    void stopFallbacks_data() {
        QTest::addColumn<QString>("liveSl");
        QTest::addColumn<QString>("rawSl");
        QTest::addColumn<optional<double>>("sl");
        QTest::newRow("live zero uses raw") << "0"
                                            << "1995" << optional(1995.0);
        QTest::newRow("live negative uses raw") << "-3"
                                                << "1995" << optional(1995.0);
        QTest::newRow("both invalid") << "0"
                                      << "0" << optional<double>();
        QTest::newRow("live valid") << "1996"
                                    << "1995" << optional(1996.0);
    }
    void stopFallbacks() {
        QFETCH(QString, liveSl);
        QFETCH(QString, rawSl);
        QFETCH(optional<double>, sl);
        const QByteArray data = QStringLiteral(R"({"live": {"cPos": 1, "price": 2004, "sl": %1},
                "openTrade": {"dir": "LONG", "qty": 1, "entry": 2000, "sl": %2, "tp": 2010,
                              "filled": true, "openTk": "03-10 09:30"}})")
                                    .arg(liveSl, rawSl)
                                    .toUtf8();
        const Calc::Position p = open(data.constData());
        QCOMPARE(p.sl, sl);
        // A missing stop must not be treated as a price of 0: the texts become a dash or nothing,
        // the risk is unknown and the stop is not locked.
        if (!sl) {
            QCOMPARE(p.toSl, "—");
            QCOMPARE(p.toSlUsd, nullopt);
            QCOMPARE(p.riskUsd, nullopt);
            QCOMPARE(p.stopLocked, false);
        }
    }

    // The ratio is the distance from entry to target over the distance from entry to initial stop.
    // The first row takes the sticky target, 12.5 / 5 = 2.50; the second the sticky stop, 10 / 10
    // = 1.00. A stop at the entry leaves no risk to divide by and gives a dash. Sticky values of
    // zero or below are passed over, which leaves 10 / 5.
    void riskToReward_data() {
        QTest::addColumn<QString>("tradeSl");
        QTest::addColumn<optional<double>>("stickySl");
        QTest::addColumn<optional<double>>("stickyTp");
        QTest::addColumn<QString>("rr");
        QTest::newRow("raw stop") << "1995" << optional<double>() << optional(2012.5) << "1 : 2.50";
        QTest::newRow("sticky stop goes first")
            << "1998" << optional(1990.0) << optional<double>() << "1 : 1.00";
        QTest::newRow("initial stop at entry")
            << "2000" << optional<double>() << optional<double>() << "—";
        QTest::newRow("invalid sticky values ignored")
            << "1995" << optional(0.0) << optional(-1.0) << "1 : 2.00";
    }
    void riskToReward() {
        QFETCH(QString, tradeSl);
        QFETCH(optional<double>, stickySl);
        QFETCH(optional<double>, stickyTp);
        QFETCH(QString, rr);
        const QByteArray data = QStringLiteral(R"({"live": {"cPos": 1},
                "openTrade": {"dir": "LONG", "qty": 1, "entry": 2000, "sl": %1, "tp": 2010,
                              "filled": true, "openTk": "03-10 09:30"}})")
                                    .arg(tradeSl)
                                    .toUtf8();
        QCOMPARE(open(data.constData(), nullopt, stickySl, stickyTp).rr, rr);
    }

    // The bot's own initial stop beats the sticky one, and the snapshot's beats the live one.
    void initialStopFromBot() {
        // The current stop of 1999 stands for one already moved, and using it would give 16 to 1.
        // From 1992 the ratio is 16 / 8, from the snapshot's 1996 it is 16 / 4, while the sticky
        // 1990 would give 1.60.
        const char* data = R"({"live": {"cPos": 1, "slInit": 1992, "sl": 1999},
            "openTrade": {"dir": "LONG", "qty": 1, "entry": 2000, "sl": 1999, "tp": 2016,
                          "filled": true, "openTk": "03-10 09:30"}})";
        Calc::Position p = open(data, nullopt, 1990.0, nullopt);
        QCOMPARE(p.originSl, 1992.0);
        QCOMPARE(p.rr, "1 : 2.00");
        p = open(data, snapshot(R"({"slInit": 1996})"), 1990.0, nullopt);
        QCOMPARE(p.originSl, 1996.0);
        QCOMPARE(p.rr, "1 : 4.00");
    }

    // A flat live block or a ghost flag closes the gate even when the open trade is filled. When
    // cPos is absent, the trade decides: filled means open, waiting means not. The last row has a
    // live long without an open trade, and a closed long 0.2 away from its entry marks it as
    // already finished.
    void gate_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("snapshot");
        QTest::addColumn<bool>("open");
        const char* filled = R"({"live": {"cPos": 1}, "openTrade": {"dir": "LONG", "qty": 1,
            "entry": 2000, "filled": true, "openTk": "03-10 09:30"}})";
        QTest::newRow("open") << filled << "" << true;
        QTest::newRow("snapshot inferred flat") << filled << "inferred" << false;
        QTest::newRow("live flat") << R"({"live": {"cPos": 0}, "openTrade": {"dir": "LONG",
            "filled": true, "openTk": "03-10 09:30"}})"
                                   << "" << false;
        QTest::newRow("ghost") << R"({"live": {"cPos": 1, "ghost": true}, "openTrade": {
            "dir": "LONG", "filled": true, "openTk": "03-10 09:30"}})"
                               << "" << false;
        QTest::newRow("unknown with filled trade")
            << R"({"openTrade": {"dir": "LONG", "qty": 1, "filled": true, "openTk": "x"}})"
            << "" << true;
        QTest::newRow("unknown with waiting order")
            << R"({"openTrade": {"dir": "LONG", "qty": 1, "filled": false}})"
            << "" << false;
        QTest::newRow("unknown without trade") << "{}"
                                               << "" << false;
        QTest::newRow("bare long that closed at its entry")
            << R"({"live": {"cPos": 1, "entry": 2000}, "trades": [{"dir": "long",
                "entry": 2000.2, "closeUtc": "2026-03-10 04:00:00"}]})"
            << "" << false;
    }
    void gate() {
        QFETCH(QString, data);
        QFETCH(QString, snapshot);
        QFETCH(bool, open);
        optional<PositionSnapshot> snap;
        if (snapshot == QLatin1String("inferred")) {
            // The leading colons reach the helper function, because the local string has the same
            // name. The flag is set by hand on a decoded empty snapshot, and it alone turns an
            // otherwise open position flat.
            snap = ::snapshot("{}");
            snap->inferredFlat = true;
        }
        const DashboardData d = day(data.toUtf8().constData());
        // Both calls must agree for every row; otherwise a screen could be told that a position is
        // open and then receive none.
        QCOMPARE(Calc::positionOpen(d, snap), open);
        QCOMPARE(
            Calc::position(d, kNow, nullopt, snap, nullopt, nullopt, nullopt, false).has_value(),
            open);
    }

    // The platform's figure is used when it is at least as fresh as the bot's: ages of 5 and 10
    // seconds against 10 go to the platform, 20 goes to the bot. Freshness does not help when the
    // live side is short while the account volume is positive, or when the live position is a
    // ghost.
    void pnlSource_data() {
        QTest::addColumn<QString>("live");
        QTest::addColumn<QString>("portfolioAt");
        QTest::addColumn<QString>("source");
        // Server time 05:00:00; the bot's heartbeat is 10 s old.
        QTest::newRow("platform fresher") << R"("cPos": 1)"
                                          << "04:59:55"
                                          << "ATAS";
        QTest::newRow("equal ages go to the platform") << R"("cPos": 1)"
                                                       << "04:59:50"
                                                       << "ATAS";
        QTest::newRow("bot fresher") << R"("cPos": 1)"
                                     << "04:59:40"
                                     << "бот";
        QTest::newRow("sides disagree") << R"("cPos": -1)"
                                        << "04:59:59"
                                        << "бот";
        QTest::newRow("ghost") << R"("cPos": 1, "ghost": true)"
                               << "04:59:59"
                               << "бот";
    }
    void pnlSource() {
        QFETCH(QString, live);
        QFETCH(QString, portfolioAt);
        QFETCH(QString, source);
        const QByteArray data =
            QStringLiteral(R"({"nowUtc": "2026-03-10 05:00:00", "lastHbAgeSec": 10,
                "live": {%1}, "account": {"openPnl": 55.5, "volume": 1,
                "portfolioAtUtc": "2026-03-10 %2"}})")
                .arg(live, portfolioAt)
                .toUtf8();
        // The 50.0 is the bot's own figure and differs from the account's 55.5, so the amount
        // shows which source was taken as clearly as the name does.
        const Calc::PnlSource pnl =
            Calc::pnlSource(day(data.constData()), 50.0, kNow, kNow, nullopt, nullopt);
        QCOMPARE(pnl.source, source);
        QCOMPARE(pnl.unreal, source == QLatin1String("ATAS") ? 55.5 : 50.0);
    }

    void ages() {
        // The device clock runs 30 s ahead of the server's: device 05:00:00 is server 04:59:30.
        // The day data arrived 4 s ago, so its ages have grown by that much.
        const DashboardData d = day(R"({"nowUtc": "2026-03-10 04:59:26", "lastHbAgeSec": 6,
            "account": {"portfolioAtUtc": "2026-03-10 04:59:20"}})");
        // The day data states a server time of 04:59:26 and is 4 seconds old, which puts the
        // server at 04:59:30 now.
        const QDateTime received = kNow.addSecs(-4);
        Calc::Ages a = Calc::ages(d, kNow, received, nullopt, nullopt);
        // The stated heartbeat age of 6 seconds plus the 4 since arrival.
        QCOMPARE(a.heartbeatAge, 10.0);
        // 04:59:30 less 04:59:20. Measured against the device clock it would come out as 40.
        QCOMPARE(a.portfolioAge, 10.0);
        QCOMPARE(a.priceAge, 10.0);

        // A fresher snapshot, received 1 s ago: its ages are measured on the server's clock.
        const PositionSnapshot s = snapshot(R"({"nowUtc": "2026-03-10 04:59:29",
            "lastHbUtc": "2026-03-10 04:59:27", "priceAtUtc": "2026-03-10 04:59:28",
            "portfolioAtUtc": "2026-03-10 04:59:25"})");
        // The snapshot's server time of 04:59:29 plus one second since arrival gives 04:59:30
        // again, so the three ages are 3, 2 and 5 seconds.
        a = Calc::ages(d, kNow, received, s, kNow.addSecs(-1));
        QCOMPARE(a.heartbeatAge, 3.0);
        QCOMPARE(a.priceAge, 2.0);
        QCOMPARE(a.portfolioAge, 5.0);

        // An older snapshot changes nothing.
        const PositionSnapshot old = snapshot(R"({"nowUtc": "2026-03-10 04:59:29",
            "lastHbUtc": "2026-03-10 04:59:00", "portfolioAtUtc": "2026-03-10 04:59:00"})");
        // In this snapshot both times are 30 seconds old against 10 in the day data, so the
        // smaller ages stay.
        QCOMPARE(Calc::ages(d, kNow, received, old, kNow.addSecs(-1)),
                 Calc::ages(d, kNow, received, nullopt, nullopt));
    }

    // The age is the server's time plus the seconds since the answer arrived, less the opening
    // time. The device clock therefore matters only as a difference: set 8 days ahead, it still
    // adds just the 2 seconds of waiting, giving 1802. Without a server time the device clock is
    // used directly, and 05:01 less 04:30 gives 1860. An opening that lies in the future has no
    // age.
    void openedAgo_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("received");
        QTest::addColumn<QString>("serverNow");
        QTest::addColumn<optional<double>>("ago");
        // Opened 09:30 Tashkent, 04:30 UTC.
        QTest::newRow("clocks agree")
            << kNow << kNow << "2026-03-10 05:00:00" << optional<double>(1800);
        QTest::newRow("answer 4 s old")
            << kNow << kNow.addSecs(-4) << "2026-03-10 04:59:56" << optional<double>(1800);
        QTest::newRow("device clock 8 days ahead")
            << kNow.addDays(8) << kNow.addDays(8).addSecs(-2) << "2026-03-10 05:00:00"
            << optional<double>(1802);
        QTest::newRow("device clock behind the entry")
            << kNow.addDays(-1) << kNow.addDays(-1) << "2026-03-10 05:00:00"
            << optional<double>(1800);
        QTest::newRow("server before the entry")
            << kNow << kNow << "2026-03-10 04:00:00" << optional<double>();
        QTest::newRow("no server time: the device clock")
            << kNow.addSecs(60) << kNow << QString() << optional<double>(1860);
    }
    void openedAgo() {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, received);
        QFETCH(QString, serverNow);
        QFETCH(optional<double>, ago);
        const QByteArray data =
            QStringLiteral(R"({"tradingDay": "2026-03-10", %1 "live": {"cPos": 1},
                "openTrade": {"dir": "LONG", "qty": 1, "entry": 2000, "filled": true,
                              "openTk": "03-10 09:30"}})")
                .arg(serverNow.isEmpty() ? QString()
                                         : QStringLiteral(R"("nowUtc": "%1",)").arg(serverNow))
                .toUtf8();
        const auto p = Calc::position(day(data.constData()), now, received, nullopt, nullopt,
                                      nullopt, nullopt, false);
        // This check guards the dereference below, since position() returns an empty optional when
        // nothing is open.
        QVERIFY(p);
        QCOMPARE(p->openedAgo, ago);
    }

    // The feed is read as oldest first, so a trailing stop that becomes active after a cancel
    // clears the alarm, while a cancel after it raises the alarm. A failed or rejected break-even
    // move raises it without any cancel. A cancel counts only next to a word for a bracket,
    // Russian words included, and "sl" must stand as its own word, not as part of "slot".
    void bracketsLost_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("lost");
        QTest::newRow("cancelled after activation")
            << R"({"feed": [{"kind": "trail", "msg": "stop active"},
                            {"cat": "order", "msg": "cancel target"}]})"
            << true;
        QTest::newRow("activated after cancel")
            << R"({"feed": [{"cat": "order", "msg": "cancel target"},
                            {"kind": "trail", "msg": "stop active"}]})"
            << false;
        QTest::newRow("failed break-even move alone")
            << R"({"errors": [{"kind": "error", "text": "be move to 2001 not sent"}]})" << true;
        QTest::newRow("rejected modify in a warning")
            << R"({"warns": [{"text": "BE modify stop REJECTED by broker"}]})" << true;
        QTest::newRow("russian bracket words")
            << R"({"alarms": [{"text": "тейк отменён, cancelled"}]})" << true;
        QTest::newRow("cancel without bracket")
            << R"({"feed": [{"msg": "cancel entry"}]})" << false;
        QTest::newRow("sl inside a word is no bracket")
            << R"({"feed": [{"msg": "slot cancel"}]})" << false;
        QTest::newRow("nothing") << "{}" << false;
    }
    void bracketsLost() {
        QFETCH(QString, data);
        QFETCH(bool, lost);
        QCOMPARE(Calc::bracketsLost(day(data.toUtf8().constData())), lost);
    }

    // Two lookups are tested: one by direction among signals still marked open, the other by
    // direction and nearby entry price. Both ignore the letter case of the direction.
    void openingSignal() {
        const DashboardData d = day(R"({"signals": [
            {"idx": 1, "outcome": "open", "dir": "SHORT", "session": "asia"},
            {"idx": 2, "outcome": "open", "dir": "long", "session": ""},
            {"idx": 3, "outcome": "trade", "dir": "LONG", "session": "london", "entry": 2000.15},
            {"idx": 4, "outcome": "open", "dir": "Long", "session": "ny"}]})");
        const std::vector<Signal> list = d.signals_.value();
        QCOMPARE(Calc::openingSignal(list, "LONG")->idx, 4);
        // A direction that is neither long nor short finds no signal.
        QCOMPARE(Calc::openingSignal(list, "flat"), nullopt);
        // Signal 3 lies 0.15 from the given entry and matches, though its outcome is "trade".
        // Asked for 2000.4 it is 0.25 away, which is too far.
        QCOMPARE(Calc::openingSignalByEntry(list, "long", 2000.0)->idx, 3);
        QCOMPARE(Calc::openingSignalByEntry(list, "LONG", 2000.4), nullopt);

        // The position's session comes from the opening signal.
        const Calc::Position p = open(R"({"live": {"cPos": 1}, "signals": [
            {"outcome": "trade", "dir": "LONG", "session": "london", "entry": 2000.1}],
            "openTrade": {"dir": "LONG", "qty": 1, "entry": 2000, "filled": true,
                          "openTk": "03-10 09:30"}})");
        QCOMPARE(p.session, "london");
    }

    // The id is trimmed, then cut to its last four characters; an id shorter than that is shown
    // whole behind the dots. A guard state of "ok" adds the demo label, "blocked" or no guard does
    // not. An id of spaces alone gives a dash and no dots.
    void accountText_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("guard");
        QTest::addColumn<QString>("text");
        QTest::newRow("demo") << " ACC-00123456 "
                              << "ok"
                              << "демо · ••3456";
        QTest::newRow("real") << "ACC-00123456"
                              << "blocked"
                              << "••3456";
        QTest::newRow("short id") << "77"
                                  << ""
                                  << "••77";
        QTest::newRow("blank") << "   "
                               << ""
                               << "—";
    }
    void accountText() {
        QFETCH(QString, id);
        QFETCH(QString, guard);
        QFETCH(QString, text);
        // An empty guard string means the day has no guard block at all, not a block with an empty
        // state.
        const DashboardData d =
            guard.isEmpty()
                ? day("{}")
                : day(QStringLiteral(R"({"guard": {"state": "%1"}})").arg(guard).toUtf8());
        QCOMPARE(Calc::accountText(id, d), text);
    }

    // The arguments are the level, the price, the size and the point value; the result pairs the
    // distance text with an optional money text. Without a level there is a dash and no money.
    void distanceText() {
        QCOMPARE(Calc::distanceText(nullopt, 2000.0, 1, 100),
                 std::make_pair(QString("—"), optional<QString>()));
        // The distance of 9.75 is shown as 9.8, but the money uses the exact value: 9.75 * 2 * 100
        // = 1950.
        QCOMPARE(Calc::distanceText(1990.25, 2000.0, 2, 100),
                 std::make_pair(QString("9.8 п."), optional<QString>("1" + QString(QChar(0x202F)) +
                                                                     "950" + kNbsp + "$")));
        // A size of zero keeps the distance and drops the money, so no misleading amount of 0
        // appears.
        QCOMPARE(Calc::distanceText(1990.0, 2000.0, 0, 100),
                 std::make_pair(QString("10.0 п."), optional<QString>()));
    }

    // Seconds are rounded before the unit is chosen, so 119.4 stays at 119 seconds while 119.5
    // becomes 120 and switches to minutes. Minutes are cut off, not rounded: 3599 seconds are
    // 59.98 minutes and show as 59. A missing or infinite duration gives a dash.
    void durationText_data() {
        QTest::addColumn<optional<double>>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("below two minutes") << optional(119.4) << "119 с";
        QTest::newRow("rounds to two minutes") << optional(119.5) << "2 мин";
        QTest::newRow("whole minutes") << optional(3599.0) << "59 мин";
        QTest::newRow("missing") << optional<double>() << "—";
        QTest::newRow("infinite") << optional(std::numeric_limits<double>::infinity()) << "—";
    }
    void durationText() {
        QFETCH(optional<double>, seconds);
        QFETCH(QString, text);
        QCOMPARE(Calc::durationText(seconds), text);
    }

    // Levels count only when their block says ok is true; a missing flag is treated like false.
    void ladder() {
        const auto levels = [](const char* text) {
            return day(QByteArray(R"({"levels": )") + text + "}").levels;
        };
        QVERIFY(Calc::ladder(levels(R"({"vah": 2010})"), 2005.0).empty());
        QVERIFY(Calc::ladder(levels(R"({"ok": false, "vah": 2010})"), 2005.0).empty());
        QVERIFY(Calc::ladder(nullopt, 2005.0).empty());

        // The level given as a string is read as a number too. Rows run from the highest price
        // down, and the price row comes before a level of equal value. Each level carries its
        // signed distance from the price, 5, 0 and -5, and the price row carries none.
        const auto rows = Calc::ladder(
            levels(R"({"ok": true, "vah": 2010, "poc": 2005, "val": "2000"})"), 2005.0);
        const std::vector<Calc::LadderRow> expected = {{"VAH", 2010, false, 5.0},
                                                       {"Цена", 2005, true, nullopt},
                                                       {"POC", 2005, false, 0.0},
                                                       {"VAL", 2000, false, -5.0}};
        QCOMPARE(rows, expected);

        // Without a price there is no price row and no distance, but the levels are still sorted
        // from high to low, whatever their order in the JSON.
        const auto noPrice =
            Calc::ladder(levels(R"({"ok": true, "val": 2000, "poc": 2005})"), nullopt);
        const std::vector<Calc::LadderRow> levelsOnly = {{"POC", 2005, false, nullopt},
                                                         {"VAL", 2000, false, nullopt}};
        QCOMPARE(noPrice, levelsOnly);
    }

    // A non-empty code in the live block wins over the start message. From the message the word
    // after "instrument" is taken, in lower case only, so the capitalised row falls back to GC
    // like a day that names nothing.
    void instrument_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("code");
        QTest::newRow("live") << R"({"live": {"instrument": "MGC"}, "startMsg": "instrument GC"})"
                              << "MGC";
        QTest::newRow("start message")
            << R"({"live": {"instrument": ""}, "startMsg": "started instrument MGC on account 7"})"
            << "MGC";
        QTest::newRow("case matters") << R"({"startMsg": "Instrument MGC"})"
                                      << "GC";
        QTest::newRow("neither") << "{}"
                                 << "GC";
    }
    void instrument() {
        QFETCH(QString, data);
        QFETCH(QString, code);
        QCOMPARE(Calc::instrument(day(data.toUtf8().constData())), code);
    }

    // Fees are what the price move earned less the stated net: 5 points * 2 * 100 - 980 = 20. For
    // the short the same move is a loss of 1000, which gives -1980, so a negative result is passed
    // through as it is. The trade's own point value of 10 is used when present, then the day's,
    // here 1 / 0.1. Without an exit there is no move to compare, and the fees are 0.
    void impliedFees_data() {
        QTest::addColumn<QString>("trade");
        QTest::addColumn<QString>("data");
        QTest::addColumn<double>("fees");
        QTest::newRow("long") << R"({"dir": "LONG", "qty": 2, "entry": 2650, "exit": 2655,
            "net": 980})"
                              << "{}" << 20.0;
        QTest::newRow("short") << R"({"dir": "short", "qty": 2, "entry": 2650, "exit": 2655,
            "net": 980})"
                               << "{}" << -1980.0;
        QTest::newRow("trade point value") << R"({"dir": "LONG", "qty": 1, "entry": 2650,
            "exit": 2651, "net": 8.76, "pointVal": 10})"
                                           << "{}" << 1.24;
        QTest::newRow("day point value") << R"({"dir": "LONG", "qty": 1, "entry": 2650,
            "exit": 2651, "net": 8.76})"
                                         << R"({"tick": 0.1, "tickCost": 1})" << 1.24;
        QTest::newRow("no exit") << R"({"dir": "LONG", "qty": 2, "entry": 2650, "net": 980})"
                                 << "{}" << 0.0;
    }
    void impliedFees() {
        QFETCH(QString, trade);
        QFETCH(QString, data);
        QFETCH(double, fees);
        // The helper needs its namespace here because the local string named trade hides it.
        QCOMPARE(Calc::impliedFees(CoreTest::trade(trade.toUtf8().constData()),
                                   day(data.toUtf8().constData())),
                 fees);
    }

    // A ratio stated by the signal goes first, as 1.7 does over the computed 2.0. Otherwise it is
    // 10 points to the target over 5 to the stop.
    void signalRR() {
        const auto signal = [](const char* text) { return *Signal::fromJson(json(text)); };
        QCOMPARE(Calc::signalRR(signal(R"({"entry": 2000, "sl": 1995, "tp": 2010})")), 2.0);
        QCOMPARE(Calc::signalRR(signal(R"({"rr": 1.7, "entry": 2000, "sl": 1995, "tp": 2010})")),
                 1.7);
        // A stop at the entry would mean dividing by zero, and a missing stop leaves the risk
        // unknown; both give no ratio rather than a zero.
        QCOMPARE(Calc::signalRR(signal(R"({"entry": 2000, "sl": 2000, "tp": 2010})")), nullopt);
        QCOMPARE(Calc::signalRR(signal(R"({"entry": 2000, "tp": 2010})")), nullopt);
    }
};

// Each test source builds its own main this way, so the two test classes run as separate programs.
QTEST_GUILESS_MAIN(TestCalc)
#include "tst_calc.moc"
