/*
 * Checks that the simulated trading data agrees with itself across its different answers and keeps
 * to the expected wire format. Six of the tests build a Simulation at the same fixed instant and
 * compare its JSON answers with one another, such as the day data against the position, bars,
 * files and journal days. The position test is the one that also moves the clock, minute by
 * minute, so that it meets the different states of a trade. The last test leaves Simulation aside
 * and checks the seeded byte answers of DemoSim for size, repeatability and independence from the
 * locale.
 */
#include "demosim.h"
#include "simulation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimeZone>

#include <clocale>
#include <cmath>

namespace {

// A Tuesday morning in New York; the market is open and the history is four days deep.
qint64 tuesdayMs() {
    // 15:30 UTC is 10:30 in New York in December. The instant is fixed, so results don't depend on
    // the day the tests run, and the literal dates in timesUseTheServerFormats must change along
    // with it.
    return QDateTime(QDate(2026, 12, 8), QTime(15, 30), QTimeZone::utc()).toMSecsSinceEpoch();
}

// The anchors matter because match() accepts a hit anywhere in the text; without them a stamp with
// trailing milliseconds or a zone suffix would pass. Only the shape is checked, so a month of 99
// would still match.
const QRegularExpression utcStamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
const QRegularExpression shortStamp(QStringLiteral("^\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
const QRegularExpression journalName(QStringLiteral("^decisions_\\d{8}_\\d{6}\\.csv$"));

// A win must beat its own fees, with a floor of 1 dollar. With fees of 4.20, a net of 5 is a win
// and a net of 3 is neither win nor loss; with fees of 0.40 the bar is 1. The comparison is
// strict, so a net equal to the bar doesn't count.
bool winAbove(const QJsonObject& t) {
    const double fees = std::abs(t.value(QStringLiteral("feesUsd")).toDouble());
    return t.value(QStringLiteral("net")).toDouble() > (fees >= 1 ? fees : 1.0);
}

// Mirror of winAbove: with fees of 4.20 the net must be below -4.20. Trades between the two bars
// are in neither count, so wins and losses need not add up to the number of trades.
bool lossBelow(const QJsonObject& t) {
    const double fees = std::abs(t.value(QStringLiteral("feesUsd")).toDouble());
    return t.value(QStringLiteral("net")).toDouble() < -(fees >= 1 ? fees : 1.0);
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared.
// They share no members, so a test can be added, moved or run alone.
class TestDemoSim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dayDataCarriesEveryWireKey();
    void positionSnapshotAgreesWithDayData();
    void statisticsAgreeWithTrades();
    void barsAgreeWithThePrice();
    void journalAgreesWithItself();
    void timesUseTheServerFormats();
    void benchmarkAnswersAreDeterministicAndLarge();
};

void TestDemoSim::dayDataCarriesEveryWireKey() {
    const Simulation sim(tuesdayMs());
    const QStringList keys = {"empty",
                              "emptyReason",
                              "nowUtc",
                              "nowTk",
                              "logDir",
                              "atasRunning",
                              "files",
                              "limits",
                              "file",
                              "isLatest",
                              "fileModifiedUtc",
                              "fileAgeSec",
                              "rows",
                              "badRows",
                              "mode",
                              "liveStarted",
                              "liveSinceTk",
                              "startMsg",
                              "stopped",
                              "tradingDay",
                              "hasHeartbeat",
                              "lastHbTk",
                              "lastHbAgeSec",
                              "live",
                              "lastLogTk",
                              "lastRowKind",
                              "lastRowMsg",
                              "status",
                              "statusText",
                              "statusNote",
                              "levels",
                              "trades",
                              "openTrade",
                              "fallbackNote",
                              "tick",
                              "tickCost",
                              "signals",
                              "cards",
                              "alarms",
                              "locks",
                              "errors",
                              "warns",
                              "concurrentWriters",
                              "marketClosed",
                              "marketKind",
                              "marketNote",
                              "marketReopenTk",
                              "account",
                              "recon",
                              "ghostNote",
                              "excludedFiles",
                              "stats",
                              "guard",
                              "feed",
                              "feedCounts",
                              "sessions",
                              "longLevel",
                              "shortLevel",
                              "atr14",
                              "atr14Utc",
                              "trendAwayThr",
                              "instrument"};
    // Guards the list itself: a key dropped from it by accident would otherwise just stop being
    // checked. Update the number whenever a wire key is added or removed.
    QCOMPARE(keys.size(), 62);
    for (const QString& inst : {QStringLiteral("GC"), QStringLiteral("MGC")}) {
        const QJsonObject full = sim.dayData(inst, false);
        // contains() is also true for a key whose value is null, so this demands that the key is
        // present, not that it is filled. Extra keys in the answer don't fail the test.
        for (const QString& key : keys)
            QVERIFY2(full.contains(key), qPrintable(inst + ": " + key));
        QCOMPARE(full.value("instrument").toString(), inst);

        // The narrow form leaves out exactly the list the app carries over from the last full
        // answer.
        QSet<QString> missing;
        const QJsonObject lite = sim.dayData(inst, true);
        for (const QString& key : keys)
            if (!lite.contains(key))
                missing.insert(key);
        // Comparing whole sets catches both directions: a key that is dropped from the narrow form
        // without being listed here, and a listed key that is still sent.
        QCOMPARE(missing, (QSet<QString>{"files", "feed", "feedCounts"}));
    }
}

void TestDemoSim::positionSnapshotAgreesWithDayData() {
    SimOptions options;
    options.alwaysOpen = true;
    Simulation sim(tuesdayMs(), options);
    // These flags add up over both instruments and all minutes. They are checked after the loop,
    // since a run that never reached a state would otherwise pass without testing its branch.
    bool sawOpen = false, sawBreakEven = false, sawTrailing = false, sawPending = false;
    // 360 steps of one minute take the clock from 15:30 to 21:30 UTC.
    for (int minute = 0; minute < 6 * 60; ++minute) {
        // advanceTo takes an absolute time in milliseconds, hence now plus 60 000. The clock then
        // stands still while both instruments are read, so the snapshots below describe the same
        // instant.
        sim.advanceTo(sim.now() + 60 * 1000);
        for (const QString& inst : {QStringLiteral("GC"), QStringLiteral("MGC")}) {
            const QJsonObject d = sim.dayData(inst, true);
            const QJsonObject p = sim.position(inst);
            const QJsonObject live = d.value("live").toObject();
            const QJsonObject account = d.value("account").toObject();
            QCOMPARE(p.value("nowUtc"), d.value("nowUtc"));
            QCOMPARE(p.value("cPos"), live.value("cPos"));
            QCOMPARE(p.value("price"), live.value("price"));
            // The open result appears under three names: openPnl in the position, unreal in live
            // and openPnl in account. All three must match.
            QCOMPARE(p.value("openPnl"), live.value("unreal"));
            QCOMPARE(p.value("openPnl"), account.value("openPnl"));
            QCOMPARE(p.value("volume"), account.value("volume"));
            QCOMPARE(p.value("lastHbAgeSec"), d.value("lastHbAgeSec"));
            for (const char* key : {"be", "trailActive", "trailMoves", "slInit", "slMovedAt"})
                QCOMPARE(p.value(key), live.value(key));
            const int cPos = p.value("cPos").toInt();
            if (cPos != 0) {
                sawOpen = true;
                const QJsonObject trade = d.value("openTrade").toObject();
                // A non-zero cPos means the entry has filled; the pending branch below expects the
                // same field to be false.
                QCOMPARE(trade.value("filled").toBool(), true);
                for (const char* key : {"entry", "sl", "tp"}) {
                    QCOMPARE(p.value(key), live.value(key));
                    QCOMPARE(p.value(key), trade.value(key));
                }
                QCOMPARE(p.value("openTk"), trade.value("openTk"));
                // The sign of cPos carries the direction: positive is long, negative is short.
                QCOMPARE(p.value("dir").toString(), cPos > 0 ? QString("LONG") : QString("SHORT"));
                const double entry = p.value("entry").toDouble();
                const double sl = p.value("sl").toDouble();
                // The stop sits on the losing side until break-even moves it past the entry.
                if (p.value("be").toBool()) {
                    sawBreakEven = true;
                    // Multiplying by cPos folds long and short into one test. A long at 100 with
                    // its stop at 101 gives 1 * 1 = 1, and a short at 100 with its stop at 99
                    // gives -1 * -1 = 1. A stop exactly at the entry gives 0 and fails.
                    QVERIFY((sl - entry) * cPos > 0);
                } else {
                    // For a long at 100 with its stop at 98 this is -2 * 1, and for a short with
                    // its stop at 102 it is 2 * -1, both negative.
                    QVERIFY((sl - entry) * cPos < 0);
                }
                sawTrailing = sawTrailing || p.value("trailActive").toBool();
            } else if (d.value("openTrade").isObject()) {
                // No position but an openTrade object: the order is waiting for its fill.
                sawPending = true;
                QCOMPARE(d.value("openTrade").toObject().value("filled").toBool(), false);
                QCOMPARE(p.value("filled").toBool(), false);
            } else {
                // isNull() is false for a missing key, so dir has to be sent as an explicit null
                // when there is neither a position nor an order.
                QVERIFY(p.value("dir").isNull());
            }
        }
    }
    QVERIFY(sawOpen);
    QVERIFY(sawPending);
    QVERIFY(sawBreakEven);
    QVERIFY(sawTrailing);
}

void TestDemoSim::statisticsAgreeWithTrades() {
    const Simulation sim(tuesdayMs());
    for (const QString& inst : {QStringLiteral("GC"), QStringLiteral("MGC")}) {
        const QJsonObject d = sim.dayData(inst, false);
        const QJsonObject stats = d.value("stats").toObject();
        const QJsonArray trades = d.value("trades").toArray();
        const QDate day = QDate::fromString(d.value("tradingDay").toString(), Qt::ISODate);
        const QDateTime midnight(day, QTime(0, 0), QTimeZone::utc());
        // The trading day runs from 23:00 UTC the evening before to 23:00 UTC on the day itself,
        // which is 18:00 to 18:00 in New York in winter. For 2026-12-08 it starts at 23:00 on
        // 2026-12-07. The offsets are fixed, so a start date in New York summer time would need
        // others.
        const QDateTime from = midnight.addSecs(-3600), to = midnight.addSecs(82800);

        int dayTrades = 0, dayWins = 0, dayLosses = 0, allWins = 0, allLosses = 0;
        double dayNet = 0, allNet = 0;
        for (const QJsonValue& v : trades) {
            const QJsonObject t = v.toObject();
            const double net = t.value("net").toDouble();
            // Fees are subtracted from gross and the result is rounded to cents: a gross of 50
            // with fees of 4.24 gives 45.76.
            QCOMPARE(net, std::round((t.value("gross").toDouble() - t.value("feesUsd").toDouble()) *
                                     100) /
                              100);
            allNet += net;
            // The bool adds 1 or 0.
            allWins += winAbove(t);
            allLosses += lossBelow(t);
            QDateTime closed =
                QDateTime::fromString(t.value("closeUtc").toString(), "yyyy-MM-dd HH:mm:ss");
            // fromString reads the text as local time. setTimeZone keeps the clock reading and
            // relabels it as UTC; without it, trades would shift in or out of the day by the
            // machine's offset.
            closed.setTimeZone(QTimeZone::utc());
            // The start is included and the end is not, so a trade closing at exactly 23:00
            // belongs to the next day only.
            if (closed >= from && closed < to) {
                dayTrades += 1;
                dayNet += net;
                dayWins += winAbove(t);
                dayLosses += lossBelow(t);
            }
        }
        QVERIFY2(trades.size() > 10, "the history should hold earlier days' trades");
        QCOMPARE(stats.value("allTimeTrades").toInt(), trades.size());
        // Summing cents in binary leaves tiny errors, so the total is rounded again before it is
        // compared.
        QCOMPARE(stats.value("allTimeNet").toDouble(), std::round(allNet * 100) / 100);
        QCOMPARE(stats.value("allTimeWins").toInt(), allWins);
        QCOMPARE(stats.value("allTimeLosses").toInt(), allLosses);
        QCOMPARE(stats.value("trades").toInt(), dayTrades);
        QCOMPARE(stats.value("wins").toInt(), dayWins);
        QCOMPARE(stats.value("losses").toInt(), dayLosses);
        QCOMPARE(stats.value("realized").toDouble(), std::round(dayNet * 100) / 100);
        // The day's figures are repeated in cards, live and account; these checks tie each copy to
        // stats or to the count made here.
        QCOMPARE(d.value("cards").toObject().value("tradesCount").toInt(), dayTrades);
        QCOMPARE(d.value("live").toObject().value("realized"), stats.value("realized"));
        QCOMPARE(d.value("account").toObject().value("closedPnl"), stats.value("realized"));
        QCOMPARE(d.value("signals").toArray().size(), stats.value("signals").toInt());
        QCOMPARE(d.value("live").toObject().value("locked"), stats.value("locked"));
    }
}

void TestDemoSim::barsAgreeWithThePrice() {
    const Simulation sim(tuesdayMs());
    const QJsonArray bars = sim.bars("GC", 1440).value("bars").toArray();
    QCOMPARE(bars.size(), 1440);
    double previous = 0;
    for (const QJsonValue& v : bars) {
        const QJsonObject b = v.toObject();
        const double t = b.value("t").toDouble();
        // Strictly rising times rule out duplicate and unsorted bars.
        QVERIFY(t > previous);
        QCOMPARE(std::fmod(t, 60.0), 0.0);
        previous = t;
        const double o = b.value("o").toDouble(), c = b.value("c").toDouble();
        // The high and low must enclose both open and close; equality is allowed, as in a bar that
        // didn't move.
        QVERIFY(b.value("h").toDouble() >= std::max(o, c));
        QVERIFY(b.value("l").toDouble() <= std::min(o, c));
        // Volume is the sum of bv and av, and d is av minus bv: with av 30 and bv 20, v is 50 and
        // d is 10.
        QCOMPARE(b.value("v").toDouble(), b.value("bv").toDouble() + b.value("av").toDouble());
        QCOMPARE(b.value("d").toDouble(), b.value("av").toDouble() - b.value("bv").toDouble());
    }
    // The newest bar is the current minute; its close is the live price.
    const QJsonObject last = bars.last().toObject();
    QCOMPARE(last.value("c"), sim.position("GC").value("price"));
    // Integer division drops the seconds within the minute, then * 60 turns minutes into the
    // seconds used by bar times. A clock of 90 500 ms gives 1, then 60.
    QCOMPARE(qint64(last.value("t").toDouble()), sim.now() / 60000 * 60);
    QCOMPARE(sim.bars("MGC", 20).value("bars").toArray().size(), 20);
    // Both instruments must show the same price.
    QCOMPARE(sim.bars("MGC", 20).value("bars").toArray().last().toObject().value("c"),
             last.value("c"));
}

void TestDemoSim::journalAgreesWithItself() {
    const Simulation sim(tuesdayMs());
    const QJsonObject d = sim.dayData("GC", false);
    const QJsonArray feed = d.value("feed").toArray();
    const QJsonObject counts = d.value("feedCounts").toObject();
    QCOMPARE(counts.value("all").toInt(), feed.size());
    int entries = 0, refusals = 0, errors = 0;
    for (const QJsonValue& v : feed) {
        const QString cat = v.toObject().value("cat").toString();
        // Rows of other categories are counted in "all" alone, so these three need not add up to
        // it.
        entries += cat == "entries";
        refusals += cat == "refusals";
        errors += cat == "errors";
    }
    QCOMPARE(counts.value("entries").toInt(), entries);
    QCOMPARE(counts.value("refusals").toInt(), refusals);
    QCOMPARE(counts.value("errors").toInt(), errors);

    const QJsonArray files = sim.files("GC");
    QSet<QString> names;
    for (const QJsonValue& f : files)
        names.insert(f.toObject().value("name").toString());
    QCOMPARE(d.value("files").toArray(), files);
    QVERIFY(names.contains(d.value("file").toString()));

    // Every run of the journal days is a listed file; the one latest run is the day data's file.
    QStringList latest;
    const QJsonArray days = sim.journalDays("GC").value("days").toArray();
    QVERIFY(days.size() >= 2);
    for (const QJsonValue& day : days) {
        for (const QJsonValue& run : day.toObject().value("runs").toArray()) {
            const QJsonObject r = run.toObject();
            QVERIFY(names.contains(r.value("name").toString()));
            if (r.value("isLatest").toBool())
                latest << r.value("name").toString();
        }
    }
    // Comparing lists rather than looking for the name also fails when no run, or more than one,
    // is marked latest.
    QCOMPARE(latest, QStringList{d.value("file").toString()});

    // A summary exists for every listed file and for nothing else.
    for (const QString& name : names)
        QCOMPARE(sim.fileData("GC", name).value().value("file").toString(), name);
    // The name has the right form but isn't listed, so a well-formed name alone must not yield a
    // summary.
    QVERIFY(!sim.fileData("GC", "decisions_20000101_000000.csv"));
    // Files belong to one instrument: a GC file must not be found under MGC.
    QVERIFY(!sim.fileData("MGC", d.value("file").toString()));
}

void TestDemoSim::timesUseTheServerFormats() {
    const Simulation sim(tuesdayMs());
    const QJsonObject d = sim.dayData("GC", false);
    QVERIFY(utcStamp.match(d.value("nowUtc").toString()).hasMatch());
    // Tashkent is UTC+5 all year.
    QCOMPARE(d.value("nowTk").toString(), QStringLiteral("2026-12-08 20:30:00"));
    QCOMPARE(d.value("nowUtc").toString(), QStringLiteral("2026-12-08 15:30:00"));
    QCOMPARE(d.value("tradingDay").toString(), QStringLiteral("2026-12-08"));
    for (const QJsonValue& v : d.value("trades").toArray()) {
        const QJsonObject t = v.toObject();
        for (const char* key : {"openUtc", "closeUtc"})
            QVERIFY(utcStamp.match(t.value(key).toString()).hasMatch());
        for (const char* key : {"openTk", "closeTk", "openEt", "closeEt"})
            QVERIFY(shortStamp.match(t.value(key).toString()).hasMatch());
    }
    for (const QJsonValue& v : d.value("feed").toArray())
        QVERIFY(shortStamp.match(v.toObject().value("tk").toString()).hasMatch());
    for (const QJsonValue& f : d.value("files").toArray())
        QVERIFY(journalName.match(f.toObject().value("name").toString()).hasMatch());
}

void TestDemoSim::benchmarkAnswersAreDeterministicAndLarge() {
    const QByteArray large = DemoSim::largeDayDataJson(7);
    // The same seed must give identical bytes, and the next check makes sure that the seed has an
    // effect at all.
    QCOMPARE(DemoSim::largeDayDataJson(7), large);
    QVERIFY(DemoSim::largeDayDataJson(8) != large);
    // The bounds are 819 200 and 1 638 400 bytes, both excluded. The actual size is the failure
    // message, which helps when the generator's output grows.
    QVERIFY2(large.size() > 800 * 1024 && large.size() < 1600 * 1024,
             QByteArray::number(large.size()).constData());
    const QJsonObject d = QJsonDocument::fromJson(large).object();
    QVERIFY(d.value("trades").toArray().size() >= 300);
    QVERIFY(d.value("signals").toArray().size() >= 500);
    QVERIFY(d.value("feed").toArray().size() >= 3000);

    const QByteArray bars = DemoSim::barsJson(3);
    QCOMPARE(QJsonDocument::fromJson(bars).object().value("bars").toArray().size(), 1440);

    // Numbers and times never follow the process locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const char* previous = std::setlocale(LC_ALL, "ru_RU.UTF-8");
    const QByteArray largeRu = DemoSim::largeDayDataJson(7);
    const QByteArray barsRu = DemoSim::barsJson(3);
    // Both locales are set back before comparing, because a failing QCOMPARE returns from the
    // function at once and would leave the Russian settings in place for the rest of the process.
    std::setlocale(LC_ALL, "C.UTF-8");
    QLocale::setDefault(QLocale::c());
    QCOMPARE(largeRu, large);
    QCOMPARE(barsRu, bars);
    Q_UNUSED(previous);
}

// Generates a main() with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDemoSim)
#include "tst_demosim.moc"
