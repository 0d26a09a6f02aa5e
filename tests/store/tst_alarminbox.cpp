/*
 * Checks the hash that turns an alarm's time, level and text into an id, and the inbox that maps
 * such ids to the moment they were read. A mark goes in through markRead, is judged by status or
 * isVisible against a given moment, is dropped by prune, and travels to storage and back through
 * save and load. That moment is passed in and built from one fixed instant, so results do not
 * depend on the real clock. The last table covers the text that tells how soon a read alarm
 * disappears.
 */
#include "model/alarm.h"
#include "store/alarmidentity.h"
#include "store/alarminbox.h"
#include "store/memorykeyvaluestore.h"
#include "store/settingskeyvaluestore.h"

#include "client/preferences.h"
#include "client/preferencesfile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <cmath>
#include <limits>

using OptMs = std::optional<qint64>;
using OptText = std::optional<QString>;
// QTest keeps table cells as QVariant, so these types must be declared as metatypes before
// addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(OptMs)
Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(AlarmReadStatus)

namespace {
const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, QTimeZone::utc());

// QDateTime counts whole milliseconds, so the offset is rounded, not truncated: at(86400.5) is
// exactly 86,400,500 ms after t0, and a product just below a whole number does not lose one.
QDateTime at(double seconds) {
    return t0.addMSecs(static_cast<qint64>(std::llround(seconds * 1000)));
}

// `count` identities named `prefix` and a number.
QStringList ids(const QString& prefix, qsizetype count) {
    QStringList out;
    out.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        out << prefix + QString::number(i);
    return out;
}
} // namespace

class TestAlarmInbox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fnv1a_data();
    void fnv1a();
    void identity_data();
    void identity();
    void status_data();
    void status();
    void markingKeepsTheFirstReadTime();
    void pruneAfter48Hours();
    void decode_data();
    void decode();
    void persistsAndLoads();
    void absurdMarksAreDropped();
    void marksStayBounded();
    void boundedMarksFitThePreferencesFile();
    void countdown_data();
    void countdown();
};

// Russian writes a decimal comma, which would stop a fractional read time from being a JSON
// number. QtTest runs this slot before the tests, so they all run under that locale.
void TestAlarmInbox::initTestCase() {
    // Read times are written and read as JSON numbers, never through the process locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TestAlarmInbox::fnv1a_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hash");
    // With no bytes to mix in, the result is the 64-bit FNV-1a start value itself.
    QTest::newRow("empty") << ""
                           << "cbf29ce484222325";
    QTest::newRow("a") << "a"
                       << "af63dc4c8601ec8c";
    QTest::newRow("foobar") << "foobar"
                            << "85944171f73967e8";
    // "Стоп" is four UTF-16 units but eight UTF-8 bytes, so hashing the string's own units would
    // give another value.
    QTest::newRow("utf-8 bytes") << "1700000000000||Стоп"
                                 << "5ee25bdc71581630";
}

void TestAlarmInbox::fnv1a() {
    QFETCH(QString, text);
    QFETCH(QString, hash);
    QCOMPARE(fnv1aHex(text), hash);
}

// Each row gives two alarms' fields; `same` tells whether they share one identity.
void TestAlarmInbox::identity_data() {
    QTest::addColumn<OptMs>("msA");
    QTest::addColumn<OptText>("levelA");
    QTest::addColumn<OptText>("textA");
    QTest::addColumn<OptMs>("msB");
    QTest::addColumn<OptText>("levelB");
    QTest::addColumn<OptText>("textB");
    QTest::addColumn<bool>("same");

    const OptText red = QStringLiteral("red");
    const OptText txt = QStringLiteral("UNPROTECTED 5s");
    QTest::newRow("missing ms is 0") << OptMs() << red << txt << OptMs(0) << red << txt << true;
    QTest::newRow("level trimmed then lower-cased")
        << OptMs(5) << OptText(" \tRED\n") << txt << OptMs(5) << red << txt << true;
    QTest::newRow("missing level is empty")
        << OptMs(5) << OptText() << txt << OptMs(5) << OptText("  ") << txt << true;
    QTest::newRow("missing text is empty")
        << OptMs(5) << red << OptText() << OptMs(5) << red << OptText("") << true;
    // Only the level is normalised. One trailing space in the text makes a new id, so an alarm
    // whose wording changes comes back as unread.
    QTest::newRow("text is not trimmed")
        << OptMs(5) << red << txt << OptMs(5) << red << OptText("UNPROTECTED 5s ") << false;
    QTest::newRow("negative ms keeps its sign")
        << OptMs(-5) << red << txt << OptMs(5) << red << txt << false;
    QTest::newRow("level matters")
        << OptMs(5) << red << txt << OptMs(5) << OptText("yellow") << txt << false;
}

void TestAlarmInbox::identity() {
    QFETCH(OptMs, msA);
    QFETCH(OptText, levelA);
    QFETCH(OptText, textA);
    QFETCH(OptMs, msB);
    QFETCH(OptText, levelB);
    QFETCH(OptText, textB);
    QFETCH(bool, same);
    QCOMPARE(alarmID(msA, levelA, textA) == alarmID(msB, levelB, textB), same);
    // The rows only compare two ids with each other; this pins an actual value. Read marks are
    // stored under these ids, so a changed format could pass every row and still orphan the marks
    // already saved.
    QCOMPARE(alarmID(OptMs(), QStringLiteral("Red "), QStringLiteral("UNPROTECTED 5s")),
             QStringLiteral("1477b583ddebc5e1"));
}

// The age is now minus the read time, and the seconds left are 300 minus the age: 299.5 leaves
// 0.5, and 300 leaves nothing, so the alarm is hidden.
void TestAlarmInbox::status_data() {
    QTest::addColumn<double>("age");
    QTest::addColumn<AlarmReadStatus>("expected");
    QTest::newRow("just read") << 0.0 << AlarmReadStatus::readVisible(300);
    QTest::newRow("299.5 s") << 299.5 << AlarmReadStatus::readVisible(0.5);
    QTest::newRow("exactly 300 s") << 300.0 << AlarmReadStatus::hidden();
    // A negative age means the clock went back after marking. The same sum holds, so 10 s ahead
    // leaves 310 s. A mark exactly 86400 s ahead is still accepted; half a second more and it is
    // ignored.
    QTest::newRow("mark in the future") << -10.0 << AlarmReadStatus::readVisible(310);
    QTest::newRow("mark a day ahead") << -86400.0 << AlarmReadStatus::readVisible(86700);
    QTest::newRow("mark more than a day ahead") << -86400.5 << AlarmReadStatus::unread();
}

void TestAlarmInbox::status() {
    QFETCH(double, age);
    QFETCH(AlarmReadStatus, expected);
    AlarmInbox inbox;
    inbox.markRead({QStringLiteral("abc")}, t0);
    QVERIFY(inbox.status(QStringLiteral("abc"), at(age)) == expected);
    QVERIFY(inbox.status(QStringLiteral("other"), at(age)) == AlarmReadStatus::unread());
}

void TestAlarmInbox::markingKeepsTheFirstReadTime() {
    // Kinds take no part in the identity: marking the warning marks the error too.
    const Alarm warn{QStringLiteral("warn"), QStringLiteral("red"), 7, QStringLiteral("x")};
    const Alarm error{QStringLiteral("error"), QStringLiteral("red"), 7, QStringLiteral("x")};
    AlarmInbox inbox;
    inbox.markRead({alarmID(warn.ms, warn.level, warn.text)}, t0);
    QVERIFY(!inbox.isUnread(error, t0));
    // The second mark comes at 200 s and must not replace the first. If it did, the alarm would
    // stay visible until 500 s instead of going at 300 s.
    inbox.markRead({alarmID(error.ms, error.level, error.text)}, at(200));
    QCOMPARE(inbox.readAt.size(), 1);
    QCOMPARE(inbox.readAt.first(), t0);
    QVERIFY(inbox.isVisible(error, at(299)));
    QVERIFY(!inbox.isVisible(error, at(300)));
}

void TestAlarmInbox::pruneAfter48Hours() {
    AlarmInbox inbox;
    // 172800 s is 48 hours. A mark of exactly that age goes and one a second younger stays; ahead
    // of now, the limit is one day, with the exact day still kept.
    inbox.markRead({QStringLiteral("old")}, at(-172800));
    inbox.markRead({QStringLiteral("young")}, at(-172799));
    inbox.markRead({QStringLiteral("tomorrow")}, at(86400));
    inbox.markRead({QStringLiteral("future")}, at(86400.5));
    inbox.prune(t0);
    QCOMPARE(inbox.readAt.keys(), (QList<QString>{"tomorrow", "young"}));
}

void TestAlarmInbox::decode_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("marks");
    QTest::newRow("without v") << QByteArray(R"({"reads":{}})") << 0;
    QTest::newRow("any version") << QByteArray(R"({"v":7,"reads":{"a":1700000000.5}})") << 1;
    QTest::newRow("integral version written 1.0")
        << QByteArray(R"({"v":1.0,"reads":{"a":1}})") << 1;
    QTest::newRow("version as text") << QByteArray(R"({"v":"1","reads":{"a":1}})") << 0;
    QTest::newRow("fractional version") << QByteArray(R"({"v":1.5,"reads":{"a":1}})") << 0;
    QTest::newRow("without reads") << QByteArray(R"({"v":1})") << 0;
    // One bad time rejects the whole payload: "a" is a good entry here, yet no marks are left.
    // Callers get an empty result, not a partial one.
    QTest::newRow("time as text") << QByteArray(R"({"v":1,"reads":{"a":1,"b":"2"}})") << 0;
    QTest::newRow("reads as array") << QByteArray(R"({"v":1,"reads":[1]})") << 0;
    QTest::newRow("not JSON") << QByteArray("v=1") << 0;
}

void TestAlarmInbox::decode() {
    QFETCH(QByteArray, data);
    QFETCH(int, marks);
    QCOMPARE(AlarmInbox::decode(data).size(), marks);
}

void TestAlarmInbox::persistsAndLoads() {
    MemoryKeyValueStore defaults;
    QCOMPARE(AlarmInbox::load(defaults, t0), AlarmInbox());

    AlarmInbox inbox;
    // A quarter of a second is exact in binary, so the stored 1699999999.75 can be compared
    // without a tolerance and comes back as the same millisecond.
    inbox.markRead({QStringLiteral("kept")}, at(-0.25));
    inbox.markRead({QStringLiteral("stale")}, at(-172800));
    inbox.save(defaults);
    const auto stored = defaults.value(QStringLiteral("quilmar.alarmReads.v1"));
    QVERIFY(stored);
    const QJsonObject payload = QJsonDocument::fromJson(*stored).object();
    QCOMPARE(payload.value("v").toInt(), 1);
    QCOMPARE(payload.value("reads").toObject().value("kept").toDouble(), 1'699'999'999.75);

    const AlarmInbox loaded = AlarmInbox::load(defaults, t0); // pruned on load
    QCOMPARE(loaded.readAt.keys(), QList<QString>{"kept"});
    QCOMPARE(loaded.readAt.value(QStringLiteral("kept")), at(-0.25));
}

void TestAlarmInbox::absurdMarksAreDropped() {
    MemoryKeyValueStore defaults;
    // Both are valid JSON numbers, so a type check lets them through. In milliseconds 1e308
    // overflows a double, and -1e300 is far outside a 64-bit count.
    defaults.setValue(AlarmInbox::defaultsKey, R"({"v":1,"reads":{"far":1e308,"past":-1e300}})");
    AlarmInbox inbox = AlarmInbox::load(defaults, t0);
    QVERIFY(inbox.readAt.isEmpty()); // a mark from the far future would never hide nor expire
    QCOMPARE(inbox.status(QStringLiteral("far"), t0), AlarmReadStatus::unread());
    // Marking again starts the five minutes now.
    inbox.readAt.insert(QStringLiteral("far"), at(1e9));
    // An id that is already marked keeps its time, so the far mark is pruned first; the new one
    // then runs out at 300 s.
    inbox.prune(t0);
    inbox.markRead({QStringLiteral("far")}, t0);
    QCOMPARE(inbox.status(QStringLiteral("far"), at(300)), AlarmReadStatus::hidden());
}

// The marks live in the preferences file: however many alarms are marked read, only the newest
// are kept. Older marks go first; of one «read all» over the bound, the first of the list stay.
void TestAlarmInbox::marksStayBounded() {
    constexpr qsizetype bound = AlarmInbox::maxMarks;
    AlarmInbox inbox;
    inbox.markRead(ids(QStringLiteral("oldest"), 10), at(-20));
    inbox.markRead(ids(QStringLiteral("older"), 10), at(-10));
    // Ten, ten and bound - 10 marks make ten too many, so exactly the "oldest" group must go. The
    // "older" group, read 10 s before t0, survives with 290 s left.
    const QStringList fresh = ids(QStringLiteral("new"), bound - 10);
    inbox.markRead(fresh, t0);
    QCOMPARE(inbox.readAt.size(), bound);
    QCOMPARE(inbox.status(QStringLiteral("oldest0"), t0), AlarmReadStatus::unread());
    QCOMPARE(inbox.status(QStringLiteral("older9"), t0), AlarmReadStatus::readVisible(290));
    for (const QString& id : fresh)
        QVERIFY(inbox.readAt.contains(id));

    // One call gives all these marks the same time, so age cannot choose between them and list
    // position does: index bound - 1 is the last kept, index bound the first dropped.
    const QStringList all = ids(QStringLiteral("all"), bound * 6);
    inbox.markRead(all, at(1));
    QCOMPARE(inbox.readAt.size(), bound);
    QCOMPARE(inbox.readAt.value(all.first()), at(1));
    QVERIFY(inbox.readAt.contains(all.at(bound - 1)));
    QVERIFY(!inbox.readAt.contains(all.at(bound)));

    // Marks persisted over the bound (a build that kept every one) are cut to it on load.
    QJsonObject reads;
    // Mark i is read i seconds after t0, so m0 to m99 are the hundred oldest and m100 is the first
    // to survive the cut.
    for (qsizetype i = 0; i < bound + 100; ++i)
        reads.insert(QStringLiteral("m") + QString::number(i), 1'700'000'000.0 + double(i));
    MemoryKeyValueStore defaults;
    defaults.setValue(AlarmInbox::defaultsKey,
                      QJsonDocument(QJsonObject{{QStringLiteral("v"), 1}, {"reads", reads}})
                          .toJson(QJsonDocument::Compact));
    // Now is one second after the newest mark, so none of them lies in the future.
    const AlarmInbox loaded = AlarmInbox::load(defaults, at(bound + 100));
    QCOMPARE(loaded.readAt.size(), bound);
    QVERIFY(!loaded.readAt.contains(QStringLiteral("m99")));
    QVERIFY(loaded.readAt.contains(QStringLiteral("m100")));
}

// Through the app's own preferences: a «read all» of more alarms than 1 MiB could hold leaves a
// file that reads whole, with every other setting in it.
void TestAlarmInbox::boundedMarksFitThePreferencesFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    Preferences preferences(path);
    const QString url = QStringLiteral("quilmar.baseURL");
    preferences.setValue(url, QStringLiteral("https://bot.example/"));
    SettingsKeyValueStore defaults(preferences);
    AlarmInbox inbox = AlarmInbox::load(defaults, t0);
    QStringList many;
    // Hashed ids and a time with a fraction give the entries a realistic length, which is what the
    // file size below depends on.
    for (int i = 0; i < 30000; ++i)
        many << fnv1aHex(QString::number(i));
    inbox.markRead(many, t0.addMSecs(123));
    inbox.save(defaults);
    QVERIFY(preferences.save());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Room is left for the other settings.
    QCOMPARE_LT(file.size(), PreferencesFile::maxFileBytes / 3);
    // Read from disk into a new map, not from the Preferences object, whose memory would hold the
    // values even if the file did not.
    PreferencesFile::Map map;
    QVERIFY(PreferencesFile::read(file, map));
    QCOMPARE(map.value(url), QStringLiteral("https://bot.example/"));
    QCOMPARE(AlarmInbox::decode(map.value(AlarmInbox::defaultsKey).toByteArray()).size(),
             AlarmInbox::maxMarks);
}

// The rows fit a count cut to whole seconds and then rounded up to minutes: 60.5 becomes 60 and
// gives 1, while 61 gives 2. The result is at least 1, also for zero, negative and NaN input.
void TestAlarmInbox::countdown_data() {
    QTest::addColumn<double>("remaining");
    QTest::addColumn<QString>("text");
    QTest::newRow("300 s") << 300.0 << "скроется через 5 мин";
    QTest::newRow("240.5 s") << 240.5 << "скроется через 4 мин";
    QTest::newRow("60.5 s") << 60.5 << "скроется через 1 мин";
    QTest::newRow("61 s") << 61.0 << "скроется через 2 мин";
    QTest::newRow("0 s") << 0.0 << "скроется через 1 мин";
    QTest::newRow("negative") << -40.0 << "скроется через 1 мин";
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "скроется через 1 мин";
    // Converting 1e300 straight to an integer is undefined in C++, so the minutes stop at the
    // largest 64-bit value.
    QTest::newRow("saturates") << 1e300 << "скроется через 9223372036854775807 мин";
}

void TestAlarmInbox::countdown() {
    QFETCH(double, remaining);
    QFETCH(QString, text);
    QCOMPARE(hideCountdownText(remaining), text);
}

// No QCoreApplication is created, so a test added here cannot rely on an event loop.
QTEST_APPLESS_MAIN(TestAlarmInbox)
#include "tst_alarminbox.moc"
