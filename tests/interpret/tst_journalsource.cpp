/*
 * Checks how the list of journal files is turned into days and runs, and how these are put into
 * Russian text. The tests follow that path: the source of the days is chosen, runs get their start
 * from the file name, then an end from the run that follows, and the label, duration and counts
 * are written from the result. Times are built and stored in UTC and shown in Tashkent time, so
 * several cases sit close to midnight. Days and their files are held newest first, which many
 * expected orders depend on. The locale set in initTestCase stays in force for the slots after it.
 */
#include "interpret/journalsource.h"

#include <QtTest>

#include <clocale>

using Insights::CsvDay;
using Insights::CsvFile;
using JournalSource::RunEnd;

namespace {

// Year and month are fixed, so tests name just the day and the time.
QDateTime utc(int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(2026, 12, d), QTime(h, mi, s), QTimeZone::utc());
}

// Tashkent is UTC+5.
QDateTime tashkent(int d, int h, int mi) {
    // Before 05:00 the offset is negative and the moment falls on the previous UTC day:
    // tashkent(14, 2, 5) is 13 December 21:05 UTC.
    return utc(d, 0, 0).addSecs((h - 5) * 3600 + mi * 60);
}

// Writes the start in the form in which the tested code reads it back. The digits are UTC, as the
// expected starts in daysFromPayload show.
QString journalName(const QDateTime& start) {
    return QStringLiteral("decisions_") + start.toString(QStringLiteral("yyyyMMdd_HHmmss")) +
           QStringLiteral(".csv");
}

// The modification time is passed as raw text, so a test can also hand in one that cannot be read.
LogFile logFile(const QString& name, qint64 size, std::optional<QString> modified = {}) {
    LogFile f;
    f.name = name;
    f.size = size;
    f.modifiedUtc = std::move(modified);
    return f;
}

// The name is optional because the payload may hold a run without one, and such a run has to be
// skipped.
JournalRun run(std::optional<QString> name, std::optional<bool> latest = std::nullopt) {
    JournalRun r;
    r.name = std::move(name);
    r.isLatest = latest;
    return r;
}

JournalDay journalDay(std::optional<QString> date, std::vector<JournalRun> runs) {
    JournalDay d;
    d.date = std::move(date);
    d.runs = std::move(runs);
    return d;
}

JournalDays payload(std::vector<JournalDay> days) {
    JournalDays j;
    j.days = std::move(days);
    return j;
}

// Serves both as input and as expected value. Size, end, trades and result stay as CsvFile leaves
// them, so a test sets just what it is about.
CsvFile csvFile(const QString& name, std::optional<QDateTime> started, bool current = false,
                std::optional<QDateTime> modified = std::nullopt) {
    CsvFile f;
    f.name = name;
    f.started = started;
    f.isCurrent = current;
    f.modified = modified;
    return f;
}

QStringList keys(const std::vector<CsvDay>& days) {
    QStringList out;
    for (const CsvDay& d : days)
        out.append(d.key);
    return out;
}

QStringList names(const CsvDay& day) {
    QStringList out;
    for (const CsvFile& f : day.files)
        out.append(f.name);
    return out;
}

// The names carry the starts, 13 December 09:30:15 and 14 December 08:00:00 UTC. Changing one
// means changing the expected days and times below.
const QString runA = QStringLiteral("decisions_20261213_093015.csv");
const QString runB = QStringLiteral("decisions_20261214_080000.csv");

} // namespace

class TestJournalSource : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sourceOfDays_data();
    void sourceOfDays();
    void daysFromPayload();
    void singleFileDay();
    void runEnds_data();
    void runEnds();
    void runEndsAcrossDays();
    void runLabel_data();
    void runLabel();
    void runDuration_data();
    void runDuration();
    void runStats_data();
    void runStats();
    void dayTradesText_data();
    void dayTradesText();
    void hiddenRuns_data();
    void hiddenRuns();
    void lastTradeLine_data();
    void lastTradeLine();
};

void TestJournalSource::initTestCase() {
    // Clock texts and amounts must not follow the process locale.
    std::setlocale(LC_ALL, "ru_RU.UTF-8");
    // Russian number format has a decimal comma, so an amount that followed the locale would read
    // +37,50 where the tests expect +37.50.
    QLocale::setDefault(QLocale(QLocale::Russian));
}

// Each possible source gives file A a different size: 1 in the file list, 2 in the day data, 3 in
// the known files. The size in the result therefore tells which source was used.
void TestJournalSource::sourceOfDays_data() {
    using Files = std::optional<std::vector<LogFile>>;
    QTest::addColumn<std::optional<JournalDays>>("journal");
    QTest::addColumn<Files>("sizes");
    QTest::addColumn<std::optional<DashboardData>>("data");
    QTest::addColumn<Files>("known");
    QTest::addColumn<QStringList>("dayKeys");
    QTest::addColumn<std::optional<qint64>>("sizeOfA");
    QTest::addColumn<bool>("aCurrent");

    const std::optional<JournalDays> journal =
        payload({journalDay("2026-12-13", {run(runA, true)})});
    const Files sizes = std::vector<LogFile>{logFile(runA, 1)};
    DashboardData withFiles;
    withFiles.files = std::vector<LogFile>{logFile(runA, 2), logFile(runB, 2)};
    withFiles.file = runA;
    DashboardData emptyFiles;
    // An empty list next to a named current file shows that the two are looked up separately: the
    // list may come from elsewhere while this name still marks the current run.
    emptyFiles.files = std::vector<LogFile>{};
    emptyFiles.file = runA;
    const Files known = std::vector<LogFile>{logFile(runA, 3)};
    const std::optional<DashboardData> noData;
    const Files none;
    using Size = std::optional<qint64>;

    QTest::newRow("payload, sizes from the file list")
        << journal << sizes << std::optional(withFiles) << known << QStringList{"2026-12-13"}
        << Size(1) << true;
    // A file list that is present wins even if it is empty. The size is then unknown and is not
    // looked up in the next source.
    QTest::newRow("payload, empty file list still chosen")
        << journal << Files(std::vector<LogFile>{}) << std::optional(withFiles) << known
        << QStringList{"2026-12-13"} << Size() << true;
    QTest::newRow("payload, sizes from day data")
        << journal << none << std::optional(withFiles) << known << QStringList{"2026-12-13"}
        << Size(2) << true;
    QTest::newRow("payload, day data without files: known files")
        << journal << none << std::optional(emptyFiles) << known << QStringList{"2026-12-13"}
        << Size(3) << true;
    QTest::newRow("payload, no day data: known files")
        << journal << none << noData << known << QStringList{"2026-12-13"} << Size(3) << true;

    // A payload without a usable day falls back to the file names; the sizes list is not used.
    const std::optional<JournalDays> useless =
        payload({journalDay("2026-12-13", {}), journalDay("2026-12-14", {run("notes.csv")})});
    QTest::newRow("payload without runs: day data names")
        << useless << sizes << std::optional(withFiles) << known
        << QStringList{"2026-12-14", "2026-12-13"} << Size(2) << true;
    // File names alone are enough to build days: the two names in the day data give 14 and 13
    // December. The file list of size 1 is passed over here as well.
    QTest::newRow("no payload: day data names")
        << std::optional<JournalDays>() << sizes << std::optional(withFiles) << known
        << QStringList{"2026-12-14", "2026-12-13"} << Size(2) << true;
    // The names come from the known files, as the size of 3 shows, while the current run still
    // comes from the day data.
    QTest::newRow("no payload, day data without files: known names, its current file")
        << std::optional<JournalDays>() << sizes << std::optional(emptyFiles) << known
        << QStringList{"2026-12-13"} << Size(3) << true;
    QTest::newRow("no payload, no day data: nothing current")
        << std::optional<JournalDays>() << sizes << noData << known << QStringList{"2026-12-13"}
        << Size(3) << false;
    // A payload without days and no other source gives an empty list, and this is the row for
    // which the test stops early.
    QTest::newRow("nothing known") << std::optional<JournalDays>(JournalDays{}) << sizes << noData
                                   << none << QStringList{} << Size() << false;
}

void TestJournalSource::sourceOfDays() {
    using Files = std::optional<std::vector<LogFile>>;
    QFETCH(std::optional<JournalDays>, journal);
    QFETCH(Files, sizes);
    QFETCH(std::optional<DashboardData>, data);
    QFETCH(Files, known);
    QFETCH(QStringList, dayKeys);
    QFETCH(std::optional<qint64>, sizeOfA);
    QFETCH(bool, aCurrent);

    const std::vector<CsvDay> days = JournalSource::csvDays(journal, sizes, data, known);
    QCOMPARE(keys(days), dayKeys);
    // back() on an empty vector is undefined, so the row without days has to end here.
    if (days.empty())
        return;
    // Newest first puts file A, the oldest run in the rows, at the very end.
    const CsvFile& a = days.back().files.back();
    QCOMPARE(a.name, runA);
    QCOMPARE(a.size, sizeOfA);
    QCOMPARE(a.isCurrent, aCurrent);
}

void TestJournalSource::daysFromPayload() {
    // Runs started late on 13 December (UTC) fall on 14 December in Tashkent, but the day keeps
    // the payload's own date and title.
    const QString late = journalName(utc(13, 22, 0));
    const QString early = journalName(utc(13, 1, 0));
    // The second run has an unreadable name and the third has none. Both are dropped without
    // losing the day, which keeps its two good runs.
    JournalDay dec13 =
        journalDay("2026-12-13", {run(early), run("bad.csv"), run(std::nullopt), run(late, true)});
    dec13.signals_ = 7;
    dec13.trades = 3;
    dec13.pnl = -12.5;
    const JournalDay dec14 = journalDay("2026-12-14", {run(runB)});
    // The date in the name is one digit short, so its start cannot be read. With no run left the
    // day itself disappears.
    const JournalDay orphan = journalDay("2026-12-15", {run("decisions_2026121_080000.csv")});
    // Its run is perfectly good, but a day without a date has no place in the order and is left
    // out.
    const JournalDay undated = journalDay(std::nullopt, {run(runB)});
    // Repeats a date on purpose: the two days stay separate and are not joined.
    const JournalDay dec14again = journalDay("2026-12-14", {run(early)});

    // The first entry for the late run has an unreadable time and the second a good one. The
    // nameless entry must not disturb the lookup.
    const std::vector<LogFile> files{logFile(late, 10, "garbage"),
                                     logFile(late, 11, "2026-12-13 23:00:00"), LogFile{}};
    const std::vector<CsvDay> days =
        JournalSource::daysFromJournal(payload({dec13, undated, orphan, dec14, dec14again}), files);

    // Newest date first. The two days with the same date keep the order of the payload, so the one
    // with run B comes before its repeat.
    QCOMPARE(keys(days), (QStringList{"2026-12-14", "2026-12-14", "2026-12-13"}));
    QCOMPARE(names(days[0]), QStringList{runB});
    QCOMPARE(names(days[1]), QStringList{early});
    QCOMPARE(days[0].title, QStringLiteral("14 декабря"));

    const CsvDay& d = days[2];
    QCOMPARE(d.title, QStringLiteral("13 декабря"));
    QCOMPARE(d.signals_, 7);
    QCOMPARE(d.trades, 3);
    QCOMPARE(d.pnl, -12.5);
    // The payload lists the early run first, so this checks that the runs inside a day are sorted
    // as well.
    QCOMPARE(names(d), (QStringList{late, early}));
    CsvFile expected = csvFile(late, utc(13, 22, 0), true, utc(13, 23, 0));
    expected.size = 11; // the later entry of a repeated name wins
    QCOMPARE(d.files[0], expected);
    // No file entry has this name, so size and modification time stay unset and the run is kept
    // all the same.
    QCOMPARE(d.files[1], csvFile(early, utc(13, 1, 0)));

    QVERIFY(JournalSource::daysFromJournal(JournalDays{}, std::nullopt).empty());
}

// A day without a list of runs can still name one file. That file becomes its single run, and the
// day's own latest flag says whether it is current.
void TestJournalSource::singleFileDay() {
    JournalDay day;
    day.date = QStringLiteral("2026-12-13");
    day.runs = std::vector<JournalRun>{};
    day.file = runA;
    day.isLatest = true;
    std::optional<CsvDay> out = JournalSource::dayFromJournal(day, {});
    QVERIFY(out);
    QCOMPARE(out->files, std::vector<CsvFile>{csvFile(runA, utc(13, 9, 30, 15), true)});

    // An absent flag counts as not current, and an absent list of runs works like the empty one
    // above.
    day.isLatest.reset();
    day.runs.reset();
    QCOMPARE(JournalSource::dayFromJournal(day, {})->files.front().isCurrent, false);

    // An empty file name is treated like a missing one. With neither runs nor a file there is no
    // day.
    day.file = QString();
    QVERIFY(!JournalSource::dayFromJournal(day, {}));
    day.file.reset();
    QVERIFY(!JournalSource::dayFromJournal(day, {}));
}

// A run ends where the next one starts. The current run ends now instead, and a last run that is
// not current ends at its modification time, or has no end if that is unknown.
void TestJournalSource::runEnds_data() {
    QTest::addColumn<int>("current"); // index of the current run, −1 for none
    QTest::addColumn<std::optional<QDateTime>>("lastModified");
    QTest::addColumn<QList<RunEnd>>("ends"); // for the 09:00, 12:00 and 15:00 runs

    const QDateTime now = utc(13, 16, 0);
    // Lies between the last start at 15:00 and now at 16:00, so the three possible ends cannot be
    // mistaken for one another.
    const QDateTime modified = utc(13, 15, 40);
    QTest::newRow("last current") << 2 << std::optional(modified)
                                  << QList<RunEnd>{{utc(13, 12, 0), false},
                                                   {utc(13, 15, 0), false},
                                                   {now, true}};
    QTest::newRow("none current") << -1 << std::optional(modified)
                                  << QList<RunEnd>{{utc(13, 12, 0), false},
                                                   {utc(13, 15, 0), false},
                                                   {modified, false}};
    QTest::newRow("none current, no modification time")
        << -1 << std::optional<QDateTime>()
        << QList<RunEnd>{{utc(13, 12, 0), false}, {utc(13, 15, 0), false}, {std::nullopt, false}};
    // Being current counts for more than having a successor: the 12:00 run ends at 16:00 although
    // another started at 15:00. The last run still uses its modification time.
    QTest::newRow("middle current")
        << 1 << std::optional(modified)
        << QList<RunEnd>{{utc(13, 12, 0), false}, {now, true}, {modified, false}};
}

void TestJournalSource::runEnds() {
    QFETCH(int, current);
    QFETCH(std::optional<QDateTime>, lastModified);
    QFETCH(QList<RunEnd>, ends);

    const QList<QDateTime> starts{utc(13, 9, 0), utc(13, 12, 0), utc(13, 15, 0)};
    std::vector<CsvFile> files;
    // Given newest first, as the days hold them.
    for (int i = 2; i >= 0; --i) {
        // The older runs get a modification time of 23:00, later than any expected end. If it were
        // used where a next start exists, the comparison would fail.
        files.push_back(csvFile(journalName(starts[i]), starts[i], i == current,
                                i == 2 ? lastModified : std::optional(utc(13, 23, 0))));
    }
    const QHash<QString, RunEnd> got = JournalSource::runEnds(files, utc(13, 16, 0));
    QCOMPARE(got.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(got.value(journalName(starts[i])), ends[i]);
}

// All runs are taken together, so the run of 13 December ends at the start of the one on the 14th.
void TestJournalSource::runEndsAcrossDays() {
    const QDateTime now = utc(14, 12, 0);
    const std::vector<CsvFile> files{
        csvFile(runB, utc(14, 8, 0), true),
        csvFile(QStringLiteral("undated"), std::nullopt, false, utc(1, 0, 0)),
        csvFile(runA, utc(13, 9, 30, 15), false, utc(13, 20, 0)),
        // A repeated name: the later one in start order decides.
        csvFile(runA, utc(12, 9, 0), false, utc(12, 10, 0)),
    };
    const QHash<QString, RunEnd> got = JournalSource::runEnds(files, now);
    // Four files but three names: the result is keyed by name, so the two entries for run A share
    // one place.
    QCOMPARE(got.size(), 3);
    // A run without a start counts as the oldest and ends where the next one starts.
    QCOMPARE(got.value("undated"), (RunEnd{utc(12, 9, 0), false}));
    // Sorted by start, the entry of 12 December comes first and would end on the 13th at 09:30:15.
    // The later entry replaces that with its own end, the start of run B.
    QCOMPARE(got.value(runA), (RunEnd{utc(14, 8, 0), false}));
    QCOMPARE(got.value(runB), (RunEnd{now, true}));
}

// The end shows just the time if it falls on the start's day, and the date as well if it does not.
void TestJournalSource::runLabel_data() {
    QTest::addColumn<CsvFile>("file");
    QTest::addColumn<QString>("label");

    CsvFile f = csvFile(runA, tashkent(13, 9, 15));
    f.ended = tashkent(13, 14, 30);
    QTest::newRow("same day") << f << "Запуск 09:15 → 14:30";
    // From 23:40 to 02:05 takes under three hours but crosses midnight, so the date is needed.
    f = csvFile(runA, tashkent(13, 23, 40));
    f.ended = tashkent(14, 2, 5);
    QTest::newRow("next day") << f << "Запуск 23:40 → 14 декабря 02:05";
    // The run starts at 04:15 UTC and ends at 19:30 UTC, the same UTC day. Comparing UTC dates
    // would leave the date out.
    f = csvFile(runA, tashkent(13, 9, 15));
    f.ended = utc(13, 19, 30); // 00:30 of 14 December in Tashkent
    QTest::newRow("day judged in Tashkent") << f << "Запуск 09:15 → 14 декабря 00:30";
    f = csvFile(runA, tashkent(13, 9, 15));
    f.ended = tashkent(13, 9, 20);
    // The flag goes before the stored end, so the label says "сейчас" and not 09:20.
    f.endsNow = true;
    QTest::newRow("running") << f << "Запуск 09:15 → сейчас";
    QTest::newRow("no end") << csvFile(runA, tashkent(13, 9, 15)) << "Запуск 09:15";
    QTest::newRow("no start") << csvFile(runA, std::nullopt) << "Запуск";
    // With no start there is no day to compare with, so the end is written with its date.
    f = csvFile(runA, std::nullopt);
    f.ended = tashkent(13, 14, 30);
    QTest::newRow("no start, an end") << f << "Запуск → 13 декабря 14:30";
}

void TestJournalSource::runLabel() {
    QFETCH(CsvFile, file);
    QFETCH(QString, label);
    QCOMPARE(JournalSource::runLabel(file), label);
}

void TestJournalSource::runDuration_data() {
    QTest::addColumn<CsvFile>("file");
    QTest::addColumn<std::optional<QString>>("text");

    const QDateTime now = utc(13, 12, 0);
    // Started at 10:45 with now at 12:00, which makes 75 minutes. Counting to the stored end at
    // 11:00 would give 15.
    CsvFile running = csvFile(runA, now.addSecs(-75 * 60));
    running.endsNow = true;
    running.ended = now.addSecs(-3600); // the time the ends were computed at; now decides
    QTest::newRow("running 75 minutes") << running << std::optional<QString>("1 ч 15 мин");
    // From 04:15 to 09:30 is 5 hours 15 minutes. The run is over, so the current time passed in
    // plays no part.
    CsvFile done = csvFile(runA, utc(13, 4, 15));
    done.ended = utc(13, 9, 30);
    QTest::newRow("ended") << done << std::optional<QString>("5 ч 15 мин");
    CsvFile backwards = done;
    // One minute before the start: there is no text rather than a negative or zero duration.
    backwards.ended = utc(13, 4, 14);
    QTest::newRow("end before start") << backwards << std::optional<QString>();
    QTest::newRow("no end") << csvFile(runA, utc(13, 4, 15)) << std::optional<QString>();
    CsvFile noStart = done;
    noStart.started.reset();
    QTest::newRow("no start") << noStart << std::optional<QString>();
}

void TestJournalSource::runDuration() {
    QFETCH(CsvFile, file);
    QFETCH(std::optional<QString>, text);
    QCOMPARE(JournalSource::runDuration(file, utc(13, 12, 0)), text);
}

// Trades and result are separate parts joined by a dot, and a part with nothing to say is left out
// along with the dot.
void TestJournalSource::runStats_data() {
    QTest::addColumn<std::optional<qint64>>("trades");
    QTest::addColumn<std::optional<double>>("pnl");
    QTest::addColumn<std::optional<QString>>("text");

    using N = std::optional<qint64>;
    using D = std::optional<double>;
    using S = std::optional<QString>;
    // A gain gets a plus sign, and a no-break space keeps the dollar sign on the same line as the
    // amount.
    QTest::newRow("trades and gain") << N(2) << D(37.5) << S("2 сделки · +37.50\u00a0$");
    // The sign is the typographic minus, not the ASCII hyphen, so the expected text must be copied
    // with care.
    QTest::newRow("loss alone") << N() << D(-12) << S("−12.00\u00a0$");
    // Zero trades are not mentioned, but a result of 0 is still shown, and without a sign.
    QTest::newRow("zero trades, flat") << N(0) << D(0) << S("0.00\u00a0$");
    QTest::newRow("one trade") << N(1) << D() << S("1 сделка");
    QTest::newRow("neither") << N() << D() << S();
    // A count of zero adds no text of its own, so there is no line at all.
    QTest::newRow("no trades, no money") << N(0) << D() << S();
}

void TestJournalSource::runStats() {
    QFETCH(std::optional<qint64>, trades);
    QFETCH(std::optional<double>, pnl);
    QFETCH(std::optional<QString>, text);
    CsvFile f = csvFile(runA, std::nullopt);
    f.trades = trades;
    f.pnl = pnl;
    QCOMPARE(JournalSource::runStats(f), text);
}

// Russian has three plural forms: one for 1 and 21, one for 2 to 4 and 22, and one for 5 to 20.
// The numbers here hit all three.
void TestJournalSource::dayTradesText_data() {
    QTest::addColumn<std::optional<qint64>>("trades");
    QTest::addColumn<std::optional<QString>>("text");

    using N = std::optional<qint64>;
    using S = std::optional<QString>;
    QTest::newRow("1") << N(1) << S("1 сделка");
    QTest::newRow("3") << N(3) << S("3 сделки");
    QTest::newRow("5") << N(5) << S("5 сделок");
    // Ends in 1 but takes the form of 5; choosing by the last digit alone would go wrong here.
    QTest::newRow("11") << N(11) << S("11 сделок");
    QTest::newRow("22") << N(22) << S("22 сделки");
    QTest::newRow("0") << N(0) << S();
    QTest::newRow("absent") << N() << S();
}

void TestJournalSource::dayTradesText() {
    QFETCH(std::optional<qint64>, trades);
    QFETCH(std::optional<QString>, text);
    CsvDay day;
    day.trades = trades;
    QCOMPARE(JournalSource::dayTradesText(day), text);
}

// A run counts as hidden for its account if the reason contains "liveAccounts" or "счёт не из
// списка". Runs left out for other reasons are not counted.
void TestJournalSource::hiddenRuns_data() {
    QTest::addColumn<std::optional<std::vector<QString>>>("excluded");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<std::optional<QString>>("text");

    using L = std::optional<std::vector<QString>>;
    // The first and third entries contain the marker and the second does not. Its place in the
    // text does not matter.
    QTest::newRow("two of three") << L(std::vector<QString>{"a.csv: liveAccounts mismatch",
                                                            "b.csv: empty", "c.csv (liveAccounts)"})
                                  << qint64(2)
                                  << std::optional<QString>("Ещё 2 запуска с другого счёта скрыты");
    // The first entry alone matches: the second differs in the case of one letter inside the
    // marker, the third in its capital letter.
    QTest::newRow("Russian reason and exact case")
        << L(std::vector<QString>{"a.csv: счёт не из списка", "b.csv: liveaccounts",
                                  "c.csv: Счёт не из списка"})
        << qint64(1) << std::optional<QString>("Ещё 1 запуск с другого счёта скрыты");
    // The round brackets matter, as they make 21 copies of the text. 21 takes the same form of the
    // noun as 1, while the rest of the sentence stays the same for any number.
    QTest::newRow("21") << L(std::vector<QString>(21, "liveAccounts")) << qint64(21)
                        << std::optional<QString>("Ещё 21 запуск с другого счёта скрыты");
    QTest::newRow("5") << L(std::vector<QString>(5, "liveAccounts")) << qint64(5)
                       << std::optional<QString>("Ещё 5 запусков с другого счёта скрыты");
    QTest::newRow("none") << L(std::vector<QString>{"x.csv"}) << qint64(0)
                          << std::optional<QString>();
    QTest::newRow("absent") << L() << qint64(0) << std::optional<QString>();
}

void TestJournalSource::hiddenRuns() {
    QFETCH(std::optional<std::vector<QString>>, excluded);
    QFETCH(qint64, count);
    QFETCH(std::optional<QString>, text);
    // The count serves as the expected result here and as the input of the text below, so a wrong
    // count does not also change the text check.
    QCOMPARE(JournalSource::hiddenRunCount(excluded), count);
    QCOMPARE(JournalSource::hiddenRunsText(count), text);
}

// The time is cut out of a text that may start with a full date, a short date or nothing, and
// seconds are dropped. The kind of exit adds the closing words.
void TestJournalSource::lastTradeLine_data() {
    QTest::addColumn<std::optional<QString>>("dir");
    QTest::addColumn<std::optional<QString>>("closeTk");
    QTest::addColumn<CloseKind>("kind");
    QTest::addColumn<QString>("line");

    using S = std::optional<QString>;
    QTest::newRow("short at stop") << S("SHORT") << S("12-13 10:05:31") << CloseKind::sl
                                   << "Последняя: SHORT, закрыта 10:05 по стопу";
    QTest::newRow("no direction") << S() << S("10:05") << CloseKind::sl
                                  << "Последняя, закрыта 10:05 по стопу";
    // An empty direction must behave like a missing one, or a colon with nothing after it would
    // remain.
    QTest::newRow("empty direction")
        << S("") << S("10:05") << CloseKind::tp << "Последняя, закрыта 10:05 по цели";
    QTest::newRow("target") << S("LONG") << S("2026-12-13 14:32") << CloseKind::tp
                            << "Последняя: LONG, закрыта 14:32 по цели";
    QTest::newRow("break-even") << S("LONG") << S("14:32") << CloseKind::be
                                << "Последняя: LONG, закрыта 14:32 в безубыток";
    // Both break-even kinds share one wording, so the line does not tell them apart.
    QTest::newRow("break-even plus") << S("LONG") << S("14:32") << CloseKind::bePlus
                                     << "Последняя: LONG, закрыта 14:32 в безубыток";
    // No closing words are added when the exit was neither stop, target nor break-even.
    QTest::newRow("other exit") << S("LONG") << S("14:32") << CloseKind::other
                                << "Последняя: LONG, закрыта 14:32";
    // "9:5" lacks the two digits for hour and minute, so a dash takes the place of the time and
    // the rest of the line stays.
    QTest::newRow("no readable time")
        << S("LONG") << S("9:5") << CloseKind::other << "Последняя: LONG, закрыта —";
}

void TestJournalSource::lastTradeLine() {
    QFETCH(std::optional<QString>, dir);
    QFETCH(std::optional<QString>, closeTk);
    QFETCH(CloseKind, kind);
    QFETCH(QString, line);
    Insights::DayTrade t;
    t.trade.dir = dir;
    t.trade.closeTk = closeTk;
    // The kind is set directly and not worked out from the trade, so the wording is tested apart
    // from how exits are classified.
    t.kind = kind;
    QCOMPARE(JournalSource::lastTradeLine(t), line);
}

// This main makes the file a program of its own, so the locale changed in initTestCase does not
// reach the tests in the other files.
QTEST_APPLESS_MAIN(TestJournalSource)
#include "tst_journalsource.moc"
