/*
 * Checks how a list of log files turns into days of runs: a start time is read from the file name,
 * runs are grouped by the Tashkent calendar day of that start, and a day gets a key, a title and
 * its files. Helpers build the inputs in UTC and cut a day down to its file names, so that order
 * can be compared in one line. One test skips name parsing and hands ready groups to makeCsvDay,
 * which lets it cover runs that have no start.
 */
#include "interpret/csvdays.h"

#include <QtTest>

#include <clocale>

using Insights::CsvDay;
using Insights::CsvFile;

namespace {

QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

// A null name stands for a listing entry without one. The modification time stays raw text here,
// so reading it is left to the code under test.
LogFile entry(std::optional<QString> name, std::optional<qint64> size = std::nullopt,
              std::optional<QString> modified = std::nullopt) {
    LogFile f;
    f.name = std::move(name);
    f.size = size;
    f.modifiedUtc = std::move(modified);
    return f;
}

QStringList names(const CsvDay& day) {
    QStringList out;
    for (const CsvFile& f : day.files)
        out.append(f.name);
    return out;
}

} // namespace

class TestCsvDays : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fileDateReadsOnlyJournalNames_data();
    void fileDateReadsOnlyJournalNames();
    void groupsRunsByTashkentDay();
    void noDays_data();
    void noDays();
    void dayWithoutStartsKeepsKeyAsTitle();
};

void TestCsvDays::initTestCase() {
    // Dates and digits must not follow the process locale.
    std::setlocale(LC_ALL, "ru_RU.UTF-8");
    // setlocale covers the C library's formatting, this line covers Qt's; date text could depend
    // on either. Qt Test runs initTestCase before the other slots, so both settings hold for them.
    QLocale::setDefault(QLocale(QLocale::Russian));
}

void TestCsvDays::fileDateReadsOnlyJournalNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<QDateTime>>("start");

    const std::optional<QDateTime> none;
    QTest::newRow("journal name") << "decisions_20261213_093015.csv"
                                  << std::optional<QDateTime>(utc(2026, 12, 13, 9, 30, 15));
    QTest::newRow("capital extension") << "decisions_20261213_093015.CSV" << none;
    QTest::newRow("seven-digit date") << "decisions_2026121_093015.csv" << none;
    QTest::newRow("other prefix") << "decision_20261213_093015.csv" << none;
    QTest::newRow("capital prefix") << "Decisions_20261213_093015.csv" << none;
    QTest::newRow("further extension") << "decisions_20261213_093015.csv.bak" << none;
    // In a regular expression a plain $ also matches just before a final line break, so a pattern
    // anchored that way would accept this name.
    QTest::newRow("line break after") << "decisions_20261213_093015.csv\n" << none;
    QTest::newRow("path in front") << "logs/decisions_20261213_093015.csv" << none;
    // From here to 30 February the digits have the right shape, so the rejection has to come from
    // checking the date and time values themselves.
    QTest::newRow("month 13") << "decisions_20261313_093015.csv" << none;
    QTest::newRow("hour 25") << "decisions_20261213_253015.csv" << none;
    QTest::newRow("30 February") << "decisions_20260230_093015.csv" << none;
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("decisions_٢٠٢٦١٢١٣_093015.csv") << none;
    QTest::newRow("empty") << "" << none;
}

void TestCsvDays::fileDateReadsOnlyJournalNames() {
    QFETCH(QString, name);
    QFETCH(std::optional<QDateTime>, start);
    QCOMPARE(fileDate(name), start);
}

void TestCsvDays::groupsRunsByTashkentDay() {
    const QString current = QStringLiteral("decisions_20261213_193000.csv");
    // The order is mixed on purpose, since days and the runs within them must come out newest
    // first. With Tashkent at UTC+5, 22:00 on the 13th becomes 03:00 on the 14th, while 09:30 on
    // the 13th stays on that day.
    const std::vector<LogFile> files{
        entry("decisions_20261212_080000.csv", 100, "2026-12-12 12:00:00"),
        entry("notes.txt", 5),
        entry(std::nullopt, 7),
        // 19:30 UTC is 00:30 of the next day in Tashkent.
        entry(current, 2048, "2026-12-13T21:00:00Z"),
        entry("decisions_20261213_220000.csv", 300, "yesterday"),
        entry("decisions_20261213_093015.csv", 400),
    };

    const std::vector<CsvDay> days = Insights::csvDays(files, current);
    // QCOMPARE leaves the test on a mismatch, so the indexing below is not reached with fewer
    // days.
    QCOMPARE(days.size(), 3u);

    QCOMPARE(days[0].key, QStringLiteral("2026-12-14"));
    QCOMPARE(days[0].title, QStringLiteral("14 декабря"));
    QCOMPARE(names(days[0]),
             (QStringList{"decisions_20261213_220000.csv", "decisions_20261213_193000.csv"}));

    QCOMPARE(days[1].key, QStringLiteral("2026-12-13"));
    QCOMPARE(days[1].title, QStringLiteral("13 декабря"));
    QCOMPARE(days[2].key, QStringLiteral("2026-12-12"));

    CsvFile expectedCurrent;
    expectedCurrent.name = current;
    expectedCurrent.size = 2048;
    expectedCurrent.modified = utc(2026, 12, 13, 21, 0);
    expectedCurrent.started = utc(2026, 12, 13, 19, 30);
    expectedCurrent.isCurrent = true;
    QCOMPARE(days[0].files[1], expectedCurrent);

    // An unreadable modification time still lists the run.
    const CsvFile& late = days[0].files[0];
    QVERIFY(!late.modified);
    QVERIFY(!late.isCurrent);
    QCOMPARE(late.size, 300);
    // A file listing carries names, sizes and times but no trading results, so totals must stay
    // absent instead of turning into zeros.
    for (const CsvDay& day : days) {
        QVERIFY(!day.signals_ && !day.trades && !day.pnl);
        for (const CsvFile& f : day.files) {
            QVERIFY(!f.ended && !f.endsNow && !f.trades && !f.pnl);
            QCOMPARE(f.isCurrent, f.name == current);
        }
    }

    // Without a current name no run is current.
    for (const CsvDay& day : Insights::csvDays(files, std::nullopt)) {
        for (const CsvFile& f : day.files)
            QVERIFY(!f.isCurrent);
    }
}

void TestCsvDays::noDays_data() {
    QTest::addColumn<std::optional<std::vector<LogFile>>>("files");
    QTest::newRow("absent") << std::optional<std::vector<LogFile>>();
    QTest::newRow("empty") << std::optional<std::vector<LogFile>>(std::vector<LogFile>{});
    QTest::newRow("no journal names") << std::optional<std::vector<LogFile>>(
        std::vector<LogFile>{entry("a.csv"), entry("decisions_x.csv"), entry(std::nullopt)});
}

void TestCsvDays::noDays() {
    QFETCH(std::optional<std::vector<LogFile>>, files);
    // The current name also occurs in the last row's list: being current does not let a file in
    // when its name holds no start.
    QVERIFY(Insights::csvDays(files, QStringLiteral("a.csv")).empty());
}

void TestCsvDays::dayWithoutStartsKeepsKeyAsTitle() {
    // Covers the order within a day: latest start first, equal starts in their input order ("late"
    // before "late too"), runs without a start last. The title comes from a known start, 01:00 or
    // 02:00 UTC both being 13 December in Tashkent, and falls back to the key when there is none.
    CsvFile noStart;
    noStart.name = QStringLiteral("b");
    CsvFile early;
    early.name = QStringLiteral("early");
    early.started = utc(2026, 12, 13, 1, 0);
    CsvFile late = early;
    late.name = QStringLiteral("late");
    late.started = utc(2026, 12, 13, 2, 0);
    CsvFile sameAsLate = late;
    sameAsLate.name = QStringLiteral("late too");

    const std::map<QString, std::vector<CsvFile>> groups{
        {QStringLiteral("k1"), {noStart}},
        {QStringLiteral("k2"), {noStart, early, late, sameAsLate}},
    };
    QCOMPARE(Insights::makeCsvDay(QStringLiteral("k1"), groups).title, QStringLiteral("k1"));

    const CsvDay day = Insights::makeCsvDay(QStringLiteral("k2"), groups);
    QCOMPARE(names(day), (QStringList{"late", "late too", "early", "b"}));
    QCOMPARE(day.title, QStringLiteral("13 декабря"));
}

QTEST_APPLESS_MAIN(TestCsvDays)
#include "tst_csvdays.moc"
