/*
 * Checks how day data and a position snapshot, each with the time it arrived, turn into the alarm
 * list, the stop guard's verdict and haptic events. Fixtures are mostly written as JSON and
 * decoded by the model's own reader. StopGuard decides whether the position lacks a stop, times
 * that state on the server's clock, and its verdict then holds back, recolours or adds stop
 * alarms. The later tests run the whole chain through computeAlarms and reevaluate, where guard,
 * tracker and inbox carry state from one call to the next, so the order of calls matters there.
 */
#include "model/dashboarddata.h"
#include "model/jsonread.h"
#include "model/positionsnapshot.h"
#include "store/alarmidentity.h"
#include "store/alarminbox.h"
#include "store/alarmlist.h"
#include "store/reevaluation.h"
#include "store/stopguard.h"
#include "store/syntheticalarms.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

#include <cmath>
#include <limits>

using OptDouble = std::optional<double>;
Q_DECLARE_METATYPE(OptDouble)
Q_DECLARE_METATYPE(QList<HapticEvent>)

namespace {

// Device clock: the answers below were applied at `applied`; the server's clock runs 10 s
// behind the device's.
const QDateTime applied = QDateTime(QDate(2024, 5, 1), QTime(10, 0, 10), QTimeZone::utc());

// A fixture that does not decode aborts the whole run with the reader's error, since a test on
// missing data could pass or fail for the wrong reason.
DashboardData dayData(const QJsonObject& o) {
    auto decoded = JsonRead::decode<DashboardData>(QJsonDocument(o).toJson());
    if (!decoded.value)
        qFatal("fixture does not decode: %s", qPrintable(decoded.error));
    return *decoded.value;
}

PositionSnapshot snapshot(const QJsonObject& o) {
    auto decoded = JsonRead::decode<PositionSnapshot>(QJsonDocument(o).toJson());
    if (!decoded.value)
        qFatal("fixture does not decode: %s", qPrintable(decoded.error));
    return *decoded.value;
}

// Day data whose heartbeat is at 09:59:55 server time: an open, filled long trade.
QJsonObject openDay(const QJsonObject& openTrade = {}, const QJsonObject& live = {}) {
    // The caller's keys go in after the defaults, and insert replaces a key that exists: {{"cPos",
    // 0}} turns the default count of 1 into a flat position. There is no stop unless the caller
    // adds one.
    QJsonObject trade{{"dir", "LONG"}, {"filled", true}, {"openTk", "05-01 14:59"}};
    for (auto it = openTrade.begin(); it != openTrade.end(); ++it)
        trade.insert(it.key(), it.value());
    QJsonObject liveBlock{{"cPos", 1}};
    for (auto it = live.begin(); it != live.end(); ++it)
        liveBlock.insert(it.key(), it.value());
    return {{"nowUtc", "2024-05-01 10:00:00"},
            {"lastHbAgeSec", 5},
            {"live", liveBlock},
            {"openTrade", trade}};
}

// A snapshot whose heartbeat is `hb` (server time).
QJsonObject openSnapshot(const QString& hb, const QJsonObject& extra = {}) {
    // The defaults describe an open position without a stop, so a test has to pass "sl" to get a
    // protected one.
    QJsonObject o{{"nowUtc", "2024-05-01 10:00:00"},
                  {"lastHbUtc", hb},
                  {"cPos", 1},
                  {"openTk", "05-01 14:59"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

const QString fresher = QStringLiteral("2024-05-01 10:00:02"); // newer than the day data's
// 55 s before the day data's heartbeat of 09:59:55, which makes the day data the fresher of the
// two.
const QString older = QStringLiteral("2024-05-01 09:59:00");

Alarm alarm(const char* kind, const char* level, std::optional<qint64> ms, const char* text) {
    return Alarm{QString::fromUtf8(kind), QString::fromUtf8(level), ms, QString::fromUtf8(text)};
}

// Kind, level and text are dereferenced unchecked, so a test alarm must have all three. Only the
// time may be missing, and its key is then left out.
QJsonObject alarmJson(const Alarm& a) {
    QJsonObject o{{"kind", *a.kind}, {"level", *a.level}, {"text", *a.text}};
    if (a.ms)
        o.insert("ms", *a.ms);
    return o;
}

} // namespace

// Every guard, tracker and inbox is local to its slot, so the tests can run alone or in any order.
class TestAlarms : public QObject {
    Q_OBJECT

private slots:
    void whatCountsAsAStop_data();
    void whatCountsAsAStop();
    void unprotected_data();
    void unprotected();
    void serverClock_data();
    void serverClock();
    void graceOfThreeSeconds();
    void filter_data();
    void filter();
    void ownAlarmCount();
    void writers_data();
    void writers();
    void writerPlural_data();
    void writerPlural();
    void fallback_data();
    void fallback();
    void listOrderAndMarkAll();
    void reevaluationDrivesGuardAndHaptics();
    void hapticsOnlyInTheForegroundOnLiveData();
};

void TestAlarms::whatCountsAsAStop_data() {
    QTest::addColumn<OptDouble>("sl");
    QTest::addColumn<bool>("unprotected");
    QTest::newRow("missing") << OptDouble() << true;
    QTest::newRow("zero") << OptDouble(0.0) << true;
    // NaN differs from zero, so a plain non-zero check would take it for a stop; the value has to
    // be finite as well.
    QTest::newRow("NaN") << OptDouble(std::numeric_limits<double>::quiet_NaN()) << true;
    QTest::newRow("infinity") << OptDouble(std::numeric_limits<double>::infinity()) << true;
    // The sign does not matter: any finite number other than zero counts as a stop.
    QTest::newRow("negative") << OptDouble(-1.0) << false;
    QTest::newRow("price") << OptDouble(2310.5) << false;
}

void TestAlarms::whatCountsAsAStop() {
    QFETCH(OptDouble, sl);
    QFETCH(bool, unprotected);
    PositionSnapshot s;
    s.cPos = -2; // short positions count as open
    s.sl = sl;
    // Without day data the snapshot decides alone, even though this one has no heartbeat or trade
    // time.
    QCOMPARE(StopGuard::isUnprotected(nullptr, &s), unprotected);
}

void TestAlarms::unprotected_data() {
    // The rows show which source wins. The day data's heartbeat is 09:59:55, so a snapshot from
    // 10:00:02 overrules it and one from 09:59:00 does not.
    QTest::addColumn<QJsonObject>("day");  // empty: no day data
    QTest::addColumn<QJsonObject>("snap"); // empty: no snapshot
    QTest::addColumn<bool>("inferredFlat");
    QTest::addColumn<bool>("unprotected");

    const QJsonObject none;
    const QJsonObject stopOnTrade{{"sl", 2290.0}};
    QTest::newRow("nothing at all") << none << none << false << false;
    QTest::newRow("day data, open trade without a stop") << openDay() << none << false << true;
    QTest::newRow("stop on the open trade") << openDay(stopOnTrade) << none << false << false;
    // A stop counts wherever the day data carries it, on the trade or in the live block.
    QTest::newRow("stop only in the live block")
        << openDay({}, {{"sl", 2290.0}}) << none << false << false;
    // The trade's stop of 2290 is older news than the snapshot's missing one, so the position
    // counts as unprotected.
    QTest::newRow("fresher snapshot without a stop wins over the trade's")
        << openDay(stopOnTrade) << openSnapshot(fresher) << false << true;
    QTest::newRow("older snapshot without a stop: the trade's stop counts")
        << openDay(stopOnTrade) << openSnapshot(older) << false << false;
    QTest::newRow("fresher snapshot with a stop")
        << openDay() << openSnapshot(fresher, {{"sl", 2290.0}}) << false << false;
    QTest::newRow("ghost in the fresher snapshot")
        << openDay() << openSnapshot(fresher, {{"ghost", true}}) << false << false;
    // The snapshot lacks the flag, but it is older, so the day data's ghost flag still silences
    // the warning.
    QTest::newRow("ghost in the day data, older snapshot")
        << openDay({}, {{"ghost", true}}) << openSnapshot(older) << false << false;
    QTest::newRow("snapshot only, ghost")
        << none << openSnapshot(fresher, {{"ghost", true}}) << false << false;
    QTest::newRow("snapshot only, flat")
        << none << openSnapshot(fresher, {{"cPos", 0}}) << false << false;
    // Both sources still show a count of 1 and no stop; the inferred flag alone overrides them.
    QTest::newRow("inferred flat") << openDay() << openSnapshot(fresher) << true << false;
    QTest::newRow("day data flat") << openDay({}, {{"cPos", 0}}) << none << false << false;
    // Without a count, the trade's filled flag tells whether there is a position. An entry order
    // still waiting, as in the next row, has nothing to protect.
    QTest::newRow("count unknown, trade filled")
        << QJsonObject{{"nowUtc", "2024-05-01 10:00:00"},
                       {"openTrade", QJsonObject{{"filled", true}, {"openTk", "05-01 14:59"}}}}
        << none << false << true;
    QTest::newRow("count unknown, entry order waiting")
        << QJsonObject{{"nowUtc", "2024-05-01 10:00:00"},
                       {"openTrade", QJsonObject{{"filled", false}}}}
        << none << false << false;
}

void TestAlarms::unprotected() {
    QFETCH(QJsonObject, day);
    QFETCH(QJsonObject, snap);
    QFETCH(bool, inferredFlat);
    QFETCH(bool, unprotected);
    // An empty object in the row means the source is absent and ends up as a null pointer.
    const std::optional<DashboardData> d =
        day.isEmpty() ? std::nullopt : std::optional(dayData(day));
    std::optional<PositionSnapshot> s =
        snap.isEmpty() ? std::nullopt : std::optional(snapshot(snap));
    // The flag is set on the decoded struct, not through the JSON. It has no effect in rows
    // without a snapshot.
    if (s)
        s->inferredFlat = inferredFlat;
    QCOMPARE(StopGuard::isUnprotected(d ? &*d : nullptr, s ? &*s : nullptr), unprotected);
}

void TestAlarms::serverClock_data() {
    QTest::addColumn<QString>("snapNow");
    QTest::addColumn<QString>("dayNow");
    QTest::addColumn<int>("behindSeconds");
    // The lag is the arrival time minus the answer's own time: 10:00:10 less 10:00:00 is 10 s, and
    // with the day data's 10:00:07 it is 3 s.
    QTest::newRow("snapshot's answer time first") << "2024-05-01 10:00:00"
                                                  << "2024-05-01 10:00:07" << 10;
    QTest::newRow("day data's when the snapshot has none") << ""
                                                           << "2024-05-01 10:00:07" << 3;
    // A time without its date cannot be read and is treated like a missing one, so the next source
    // is asked.
    QTest::newRow("unreadable snapshot time falls to the day data") << "10:00"
                                                                    << "2024-05-01 10:00:07" << 3;
    QTest::newRow("no stamps: the device clock") << ""
                                                 << "" << 0;
}

void TestAlarms::serverClock() {
    QFETCH(QString, snapNow);
    QFETCH(QString, dayNow);
    QFETCH(int, behindSeconds);
    PositionSnapshot s;
    if (!snapNow.isEmpty())
        s.nowUtc = snapNow;
    DashboardData d;
    if (!dayNow.isEmpty())
        d.nowUtc = dayNow;
    // Time has moved on 42 s since the answers, which shows that the lag is kept and the stamp is
    // not simply returned: 10:00:52 on the device is 10:00:42 on the server in the first row.
    const QDateTime now = applied.addSecs(42);
    const AlarmInputs in{&d, applied, &s, applied, now};
    QCOMPARE(StopGuard::serverNow(in), now.addSecs(-behindSeconds));
}

void TestAlarms::graceOfThreeSeconds() {
    PositionSnapshot s = snapshot(openSnapshot(fresher));
    StopGuard guard;
    // The inputs point to s and do not copy it, so later changes to its stop reach the guard on
    // the next call.
    const auto at = [&](qint64 ms) {
        return AlarmInputs{nullptr, {}, &s, applied, applied.addMSecs(ms)};
    };
    // The first unprotected evaluation only starts the spell. It fires from exactly 3000 ms on,
    // not at 2999.
    QVERIFY(!guard.update(at(0)));
    QCOMPARE(guard.since, std::optional(applied.addSecs(-10))); // on the server's clock
    QVERIFY(!guard.update(at(2999)));
    QVERIFY(guard.update(at(3000)));
    QVERIFY(guard.update(at(60000)));

    // One protected evaluation ends the spell; the next one starts anew.
    s.sl = 2290.0;
    QVERIFY(!guard.update(at(61000)));
    QCOMPARE(guard.since, std::nullopt);
    s.sl.reset();
    // Counting starts again at 62000, so 64000 is only 2 s in and 65000 fires. Had the old spell
    // gone on, this call would fire at once.
    QVERIFY(!guard.update(at(62000)));
    QVERIFY(!guard.update(at(64000)));
    QVERIFY(guard.update(at(65000)));
}

void TestAlarms::filter_data() {
    QTest::addColumn<bool>("fires");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QList<Alarm>>("bot");
    QTest::addColumn<QList<Alarm>>("expected");

    const Alarm other = alarm("error", "yellow", 1, "order timeout");
    // These three are recognised as stop alarms in different ways: by the text, by the kind
    // although the text says something else, and by the Russian wording. The "order timeout" alarm
    // matches none of them and passes unchanged in every row.
    const Alarm unprotected = alarm("warn", "yellow", 2, "unprotected 12s");
    const Alarm byKind = alarm("UNPROTECTED", "yellow", 3, "stop missing");
    const Alarm russian = alarm("warn", "yellow", 4, "Позиция БЕЗ СТОПА");
    // Works on a copy and changes only the level. The level is part of an alarm's identity, so the
    // recoloured alarm has another id than the yellow one the bot sent.
    const auto red = [](Alarm a) {
        a.level = QStringLiteral("red");
        return a;
    };
    const Alarm own = alarm("warn", "red", std::nullopt,
                            "position 1 has no confirmed working stop (stop state none)");

    QTest::newRow("held back before the guard fires")
        << false << true << QList<Alarm>{other, unprotected, byKind, russian}
        << QList<Alarm>{other};
    QTest::newRow("shown red once it fires")
        << true << true << QList<Alarm>{other, unprotected, byKind, russian}
        << QList<Alarm>{other, red(unprotected), red(byKind), red(russian)};
    // The own alarm is added only when the bot sent no stop alarm; in the row before, the bot's
    // three are enough.
    QTest::newRow("own alarm when the bot sent none")
        << true << true << QList<Alarm>{other} << QList<Alarm>{other, own};
    // The position is checked again here, so an outdated verdict adds no alarm, and the bot's own
    // stop alarm is dropped too.
    QTest::newRow("fired flag but the position is protected now")
        << true << false << QList<Alarm>{other, unprotected} << QList<Alarm>{other};
}

void TestAlarms::filter() {
    QFETCH(bool, fires);
    QFETCH(bool, open);
    QFETCH(QList<Alarm>, bot);
    QFETCH(QList<Alarm>, expected);
    QJsonArray alarms;
    for (const Alarm& a : bot)
        alarms.append(alarmJson(a));
    // The count is 1 in both cases. When open is false, the trade merely gets a stop of 2290, so
    // the row tests a protected position, not a closed one.
    QJsonObject day = openDay(open ? QJsonObject{} : QJsonObject{{"sl", 2290.0}});
    day.insert("alarms", alarms);
    const DashboardData d = dayData(day);
    const std::vector<Alarm> out = StopGuard::alarms(&d, nullptr, fires);
    QCOMPARE(QList<Alarm>(out.begin(), out.end()), expected);
}

void TestAlarms::ownAlarmCount() {
    // Snapshot only: its count.
    PositionSnapshot s = snapshot(openSnapshot(fresher, {{"cPos", 2}}));
    std::vector<Alarm> out = StopGuard::alarms(nullptr, &s, true);
    QCOMPARE(out.size(), size_t(1));
    QCOMPARE(*out[0].text, "position 2 has no confirmed working stop (stop state none)");

    // A snapshot without a count: the live block's.
    const DashboardData d = dayData(openDay({}, {{"cPos", -1}}));
    // The snapshot is still the fresher source but has no count now, so the live block supplies
    // it. The sign is kept, and a short position reads as -1.
    s.cPos.reset();
    out = StopGuard::alarms(&d, &s, true);
    QCOMPARE(out.size(), size_t(1));
    QCOMPARE(*out[0].text, "position -1 has no confirmed working stop (stop state none)");
}

namespace {
QJsonObject writersDay(const QList<std::pair<QString, int>>& writers, bool withNow = true) {
    // Each writer: its file name and how many seconds before the answer its file changed
    // (negative: no matching journal file).
    QJsonArray names;
    QJsonArray files;
    const QDateTime now(QDate(2024, 5, 1), QTime(12, 0, 0), QTimeZone::utc());
    for (const auto& [name, ago] : writers) {
        names.append(name);
        // A negative value leaves the name among the writers without a file entry, so its last
        // write is unknown.
        if (ago >= 0)
            files.append(QJsonObject{{"name", name},
                                     {"modifiedUtc", now.addSecs(-ago).toString(
                                                         QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    }
    QJsonObject o{{"concurrentWriters", names}, {"files", files}};
    // The age of a write is measured against this stamp; without it no writer can be called
    // recent.
    if (withNow)
        o.insert("nowUtc", "2024-05-01 12:00:00");
    return o;
}
} // namespace

void TestAlarms::writers_data() {
    QTest::addColumn<QJsonObject>("day");
    QTest::addColumn<QString>("text"); // empty: no alarm

    const QString a = QStringLiteral("logs/decisions_20240501_105000.csv");
    const QString b = QStringLiteral("decisions_20240501_105500.csv");
    // Eight digits in a row are masked down to their last four, so 20240501 shows as ••0501, while
    // the six-digit start time and the folder stay readable.
    QTest::newRow("two runs 300 s apart both writing")
        << writersDay({{a, 10}, {b, 20}})
        << "Одновременно пишут 2 файла журнала — запущено несколько экземпляров бота: "
           "logs/decisions_••0501_105000.csv, decisions_••0501_105500.csv";
    // A run that began at 11:59:00 and the next one 30 s later; the first last wrote 1 s
    // (handed over) or 3 s (still writing) after the second began.
    const QString first = QStringLiteral("decisions_20240501_115900.csv");
    const QString second = QStringLiteral("decisions_20240501_115930.csv");
    // 29 s before noon is 11:59:31, one second after the second run began, which passes as a
    // handover. That leaves one active writer, and one is not enough for an alarm.
    QTest::newRow("handed over to the next run") << writersDay({{first, 29}, {second, 5}}) << "";
    // 27 s before noon is 11:59:33, too late for a handover. In the row after it, 39 s before noon
    // is 11:59:21, one second after 11:59:20, but the runs began 140 s apart, so both count.
    QTest::newRow("last write 3 s after the next run began still counts")
        << writersDay({{first, 27}, {second, 5}})
        << "Одновременно пишут 2 файла журнала — запущено несколько экземпляров бота: "
           "decisions_••0501_115900.csv, decisions_••0501_115930.csv";
    // A run that begins more than 120 s after another is no successor of it, however close
    // the other's last write.
    QTest::newRow("run 140 s later is no successor")
        << writersDay({{"decisions_20240501_115700.csv", 39}, {"decisions_20240501_115920.csv", 5}})
        << "Одновременно пишут 2 файла журнала — запущено несколько экземпляров бота: "
           "decisions_••0501_115700.csv, decisions_••0501_115920.csv";
    // The first file is one second past the limit and drops out, which leaves a single writer.
    QTest::newRow("silent for more than 45 s") << writersDay({{a, 46}, {b, 5}}) << "";
    QTest::newRow("writer without a journal file") << writersDay({{a, 10}, {b, -1}}) << "";
    QTest::newRow("answer without its time") << writersDay({{a, 10}, {b, 20}}, false) << "";
    QTest::newRow("one writer") << writersDay({{a, 10}}) << "";
}

void TestAlarms::writers() {
    QFETCH(QJsonObject, day);
    QFETCH(QString, text);
    const auto out = writersAlarm(dayData(day));
    if (text.isEmpty()) {
        QCOMPARE(out, std::nullopt);
        return;
    }
    QVERIFY(out);
    // The alarm has no time, so its id rests on level and text. The text names the files, so a
    // read mark stops matching once that text changes.
    QCOMPARE(*out, (Alarm{"error", "red", std::nullopt, text}));
}

// Russian picks the form by the last digits, not by size: 21 takes the singular, and 12 takes the
// "many" form although 2 alone would not.
void TestAlarms::writerPlural_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("word");
    QTest::newRow("3") << 3 << "файла";
    QTest::newRow("12") << 12 << "файлов";
    QTest::newRow("21") << 21 << "файл";
}

void TestAlarms::writerPlural() {
    QFETCH(int, n);
    QFETCH(QString, word);
    QList<std::pair<QString, int>> writers;
    const QDateTime base(QDate(2024, 5, 1), QTime(0, 0, 0), QTimeZone::utc());
    // A gap of 300 s is beyond the 120 s in which one run can succeed another, so all n writers
    // count. The quoted parts of the format are literal; unquoted, letters such as d and s would
    // turn into date fields.
    for (int i = 0; i < n; ++i) // runs 300 s apart, all written 5 s ago
        writers.append(
            {"w" + base.addSecs(300 * i).toString("/'decisions_'yyyyMMdd_HHmmss'.csv'"), 5});
    const auto out = writersAlarm(dayData(writersDay(writers)));
    QVERIFY(out);
    QVERIFY(
        out->text->startsWith(QStringLiteral("Одновременно пишут %1 %2 журнала").arg(n).arg(word)));
}

void TestAlarms::fallback_data() {
    QTest::addColumn<QJsonObject>("day");
    QTest::addColumn<QString>("text"); // empty: no alarm

    const QString base =
        QStringLiteral("Бот в запасном режиме (fallback): стратегия и лимиты — запасные.");
    QTest::newRow("live block") << QJsonObject{{"live", QJsonObject{{"fallback", true}}}} << base;
    QTest::newRow("limits when live says nothing")
        << QJsonObject{{"limits", QJsonObject{{"fallback", true}}}} << base;
    // Either block is enough: a false in the live block does not cancel a true in the limits.
    QTest::newRow("limits when live says false")
        << QJsonObject{{"live", QJsonObject{{"fallback", false}}},
                       {"limits", QJsonObject{{"fallback", true}}}}
        << base;
    QTest::newRow("blank note adds nothing")
        << QJsonObject{{"live", QJsonObject{{"fallback", true}}}, {"fallbackNote", ""}} << base;
    // The note follows the fixed sentence after a space. Its long number keeps only the last four
    // digits, and the path is replaced by an ellipsis.
    QTest::newRow("note redacted")
        << QJsonObject{{"live", QJsonObject{{"fallback", true}}},
                       {"fallbackNote", "account 123456789 at D:\\bot\\cfg"}}
        << base + " account ••6789 at …";
    QTest::newRow("not in fallback")
        << QJsonObject{{"live", QJsonObject{{"fallback", false}}}} << "";
}

void TestAlarms::fallback() {
    QFETCH(QJsonObject, day);
    QFETCH(QString, text);
    const auto out = fallbackAlarm(dayData(day));
    if (text.isEmpty()) {
        QCOMPARE(out, std::nullopt);
        return;
    }
    QVERIFY(out);
    QCOMPARE(*out, (Alarm{"warn", "yellow", std::nullopt, text}));
}

void TestAlarms::listOrderAndMarkAll() {
    StopGuard guard;
    // With neither source there is nothing to judge, and the list is empty rather than an error.
    QVERIFY(computeAlarms({nullptr, {}, nullptr, {}, applied}, guard).empty());

    QJsonObject day = openDay({{"sl", 2290.0}});
    // This replaces the whole live block from openDay and does not merge into it, so the count has
    // to be given again.
    day.insert("live", QJsonObject{{"cPos", 1}, {"fallback", true}});
    const Alarm bot = alarm("error", "red", 5, "order timeout");
    const Alarm seen = alarm("warn", "yellow", 6, "slow feed");
    const Alarm gone = alarm("warn", "yellow", 7, "old news");
    day.insert("alarms", QJsonArray{alarmJson(bot), alarmJson(seen), alarmJson(gone)});
    day.insert("locks", QJsonArray{alarmJson(alarm("lock", "red", 8, "daily"))}); // not listed
    const DashboardData d = dayData(day);
    const AlarmInputs in{&d, applied, nullptr, {}, applied};

    // The four are the fallback alarm and the bot's three; the stop of 2290 keeps a stop alarm
    // out. The yellow fallback alarm stands before a red bot alarm, so severity does not decide
    // the order.
    const std::vector<Alarm> list = computeAlarms(in, guard);
    QCOMPARE(list.size(), size_t(4));
    QCOMPARE(list[0].level, "yellow"); // the application's own alarms come first
    QCOMPARE(list[1], bot);

    AlarmInbox inbox;
    // Read 100 s ago, this one is visible for another 200 s. The next, read 400 s ago, is past the
    // 300 s and must be missing from the ids.
    inbox.markRead({alarmID(seen.ms, seen.level, seen.text)}, applied.addSecs(-100));
    inbox.markRead({alarmID(gone.ms, gone.level, gone.text)}, applied.addSecs(-400));
    const QStringList ids = visibleAlarmIDs(list, inbox, applied);
    QCOMPARE(ids, (QStringList{alarmID(list[0].ms, list[0].level, list[0].text),
                               alarmID(bot.ms, bot.level, bot.text),
                               alarmID(seen.ms, seen.level, seen.text)}));
    inbox.markRead(ids, applied);
    // Marking everything leaves the earlier read time alone; otherwise each such action would give
    // the alarm another five minutes.
    QCOMPARE(inbox.readAt.value(alarmID(seen.ms, seen.level, seen.text)), applied.addSecs(-100));
}

void TestAlarms::reevaluationDrivesGuardAndHaptics() {
    // An open snapshot without a stop, and a red bot alarm already present at the start.
    QJsonObject day = openDay({{"sl", 2290.0}});
    const Alarm early = alarm("error", "red", 1, "order timeout");
    day.insert("alarms", QJsonArray{alarmJson(early)});
    // The trade here has a stop, but the snapshot below is fresher and has none, so the position
    // counts as unprotected.
    DashboardData d = dayData(day);
    PositionSnapshot s = snapshot(openSnapshot(fresher));
    StopGuard guard;
    HapticTracker tracker;
    AlarmInbox inbox;
    // Each call reuses the same guard, tracker and inbox, so the seconds must rise from call to
    // call. The final true and false are the combination that lets haptics play; the next test
    // changes each in turn.
    const auto eval = [&](int second) {
        return reevaluate({&d, applied, &s, applied, applied.addSecs(second)}, guard, tracker,
                          inbox, true, false);
    };

    QCOMPARE(eval(0), (Reevaluation{false, {}})); // records the red set, plays nothing
    QCOMPARE(eval(2), (Reevaluation{false, {}}));
    // The guard fires: its own red alarm shows up in the same evaluation.
    QCOMPARE(eval(3), (Reevaluation{true, {HapticEvent::redAlarm}}));
    // The red set is the same as a second ago, so the alarm that just played stays quiet.
    QCOMPARE(eval(4), (Reevaluation{true, {}}));

    // Read marks take an alarm out of the red set; the same alarm unread again is new.
    inbox.markRead({alarmID(early.ms, early.level, early.text)}, applied.addSecs(5));
    QCOMPARE(eval(5), (Reevaluation{true, {}}));
    // Clearing the marks brings the early alarm back into the red set. It was absent in the
    // evaluation before, so it counts as new and plays again.
    inbox.readAt.clear();
    QCOMPARE(eval(6), (Reevaluation{true, {HapticEvent::redAlarm}}));

    // The position closes: the count change plays, and the guard stops.
    s.cPos = 0;
    // The day data still says 1, but the fresher snapshot says 0. The guard's red alarm goes away
    // as well, and losing one plays nothing, so the fill is the only event.
    QCOMPARE(eval(7), (Reevaluation{false, {HapticEvent::fill}}));
}

void TestAlarms::hapticsOnlyInTheForegroundOnLiveData() {
    PositionSnapshot s = snapshot(openSnapshot(fresher, {{"sl", 2290.0}}));
    StopGuard guard;
    HapticTracker tracker;
    const AlarmInbox inbox;
    const AlarmInputs in{nullptr, {}, &s, applied, applied};
    // The first evaluation only records the count of 1. The stop keeps red alarms out, so the
    // events below can come from count changes alone.
    reevaluate(in, guard, tracker, inbox, true, false);

    s.cPos = 2;
    // The count goes from 1 to 2 with the first flag off, then from 2 to 3 with the second one on.
    // Both changes are taken in silently.
    QCOMPARE(reevaluate(in, guard, tracker, inbox, false, false).haptics, QList<HapticEvent>{});
    s.cPos = 3;
    QCOMPARE(reevaluate(in, guard, tracker, inbox, true, true).haptics, QList<HapticEvent>{});
    // Changes seen while nothing could play never fire later.
    QCOMPARE(reevaluate(in, guard, tracker, inbox, true, false).haptics, QList<HapticEvent>{});
    s.cPos = 1;
    // From 3 to 1 with both flags right again gives one fill: the tracker compares with the last
    // count it saw, not with the last one it played.
    QCOMPARE(reevaluate(in, guard, tracker, inbox, true, false).haptics,
             QList<HapticEvent>{HapticEvent::fill});
}

QTEST_APPLESS_MAIN(TestAlarms)
#include "tst_alarms.moc"
