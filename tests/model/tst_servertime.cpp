/*
 * Checks the reading of time text into UTC moments, the shared formatters and the addition of
 * elapsed milliseconds to a server time. Full stamps are read as UTC, while short stamps carry no
 * year and are read as Tashkent time, with the year taken from a source text or from a given
 * "now". In the parsing rows an invalid QDateTime stands for "no value expected", and the test
 * slots turn it into a has_value check. Formatters come from a cache, so their identity and their
 * use from several threads are tested as well as their results.
 */
#include "model/advancedserverms.h"
#include "model/servertime.h"

#include <QTest>

#include <atomic>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

namespace {

// An impossible date or time gives an invalid QDateTime, which the rows read as "no value
// expected", so a mistyped argument here would silently turn a row into a refusal test.
QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

} // namespace

class TestServerTime : public QObject {
    Q_OBJECT

private slots:
    void parseStamp_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: no value
        const QDateTime at = utc(2025, 3, 14, 9, 30, 5);
        QTest::newRow("T and Z") << "2025-03-14T09:30:05Z" << at;
        QTest::newRow("blank") << "2025-03-14 09:30:05" << at;
        // Blanks, tabs and U+00A0 are dropped at both ends, but a line break is not: the row with
        // a trailing \n expects no value.
        QTest::newRow("blanks, tabs, no-break space around")
            << u"\t 2025-03-14 09:30:05\u00a0 "_qs << at;
        QTest::newRow("minutes") << "2025-03-14T09:30Z" << utc(2025, 3, 14, 9, 30);
        // Fractions and numeric offsets are refused outright, even +00:00, which would mean the
        // same moment as Z.
        QTest::newRow("fraction") << "2025-03-14T09:30:05.123Z" << QDateTime();
        QTest::newRow("offset") << "2025-03-14T09:30:05+00:00" << QDateTime();
        QTest::newRow("date only") << "2025-03-14" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        QTest::newRow("blank only") << "  \t" << QDateTime();
        QTest::newRow("line break after") << "2025-03-14 09:30:05\n" << QDateTime();
        QTest::newRow("lower-case t") << "2025-03-14t09:30:05" << QDateTime();
        QTest::newRow("lower-case z") << "2025-03-14T09:30:05z" << QDateTime();
        QTest::newRow("two Z") << "2025-03-14T09:30:05ZZ" << QDateTime();
        QTest::newRow("hour 24") << "2025-03-14 24:00:00" << QDateTime();
        // The shape is right but the day does not exist; it must be refused, not carried over into
        // March.
        QTest::newRow("day 30 of February") << "2025-02-30 10:00" << QDateTime();
        QTest::newRow("short fields") << "2025-3-4 9:30" << QDateTime();
    }

    void parseStamp() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        // The leading :: is needed because this slot has the same name and would hide the free
        // function.
        const auto moment = ::parseStamp(text);
        QCOMPARE(moment.has_value(), expected.isValid());
        if (moment)
            QCOMPARE(*moment, expected);
    }

    void parseStampWithoutText() { QVERIFY(!::parseStamp(std::nullopt)); }

    void parseShortStamp_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("yearSource"); // null: none
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime mid2025 = utc(2025, 6, 15, 12, 0);
        // The stamp is found in the middle of the text, and 09:30 in Tashkent, five hours ahead of
        // UTC, is 04:30 UTC.
        QTest::newRow("inside text, year from source")
            << "exit 03-14 09:30"
            << "2025-03-14 10:00:00" << mid2025 << utc(2025, 3, 14, 4, 30);
        QTest::newRow("seconds kept") << "03-14 09:30:05 done"
                                      << "2025-03-14" << mid2025 << utc(2025, 3, 14, 4, 30, 5);
        QTest::newRow("first of two") << "03-14 09:30 then 03-15 10:00"
                                      << "2025-03-14" << mid2025 << utc(2025, 3, 14, 4, 30);
        QTest::newRow("current Tashkent year without source")
            << "03-14 09:30" << QString() << mid2025 << utc(2025, 3, 14, 4, 30);
        // 2025-12-31 20:00 UTC is already 2026 in Tashkent.
        QTest::newRow("minutes after the Tashkent New Year")
            << "12-31 23:30" << QString() << utc(2025, 12, 31, 20, 0) << utc(2025, 12, 31, 18, 30);
        QTest::newRow("late December read in early January is last year")
            << "12-31 23:59" << QString() << utc(2025, 1, 2, 6, 0) << utc(2024, 12, 31, 18, 59);
        // The source decides, not now: 12-31 seen from 2 January 2025 belongs to 2024, although
        // now lies in June 2025.
        QTest::newRow("same with the trading day as source")
            << "12-31 23:59"
            << "2025-01-02" << mid2025 << utc(2024, 12, 31, 18, 59);
        // The shift also works forward: the stamp becomes 1 January 2025 00:30 in Tashkent, which
        // is still 31 December 2024 19:30 in UTC.
        QTest::newRow("early January read in late December is next year")
            << "01-01 00:30"
            << "2024-12-31 22:00:00" << mid2025 << utc(2024, 12, 31, 19, 30);
        // A bare year has no month to measure the distance from, so it is taken as it stands, even
        // with now in early January.
        QTest::newRow("bare year source keeps its year")
            << "12-31 23:59"
            << "2025" << utc(2025, 1, 2, 6, 0) << utc(2025, 12, 31, 18, 59);
        QTest::newRow("source without year falls back to now")
            << "03-14 09:30"
            << "today" << mid2025 << utc(2025, 3, 14, 4, 30);
        // The result is no value; the neighbouring leap year 2024 is not tried instead.
        QTest::newRow("29 February missing from the source's year")
            << "02-29 10:00"
            << "2025-03-01 12:00:00" << mid2025 << QDateTime();
        QTest::newRow("29 February missing from the current year")
            << "02-29 10:00" << QString() << utc(2025, 3, 2, 6, 0) << QDateTime();
        QTest::newRow("29 February of a leap source year")
            << "02-29 10:00"
            << "2024-03-01 12:00:00" << mid2025 << utc(2024, 2, 29, 5, 0);
        QTest::newRow("no stamp") << "no time here"
                                  << "2025-03-14" << mid2025 << QDateTime();
        QTest::newRow("impossible stamp") << "13-40 25:99"
                                          << "2025-03-14" << mid2025 << QDateTime();
        QTest::newRow("one digit too few") << "3-14 09:30"
                                           << "2025-03-14" << mid2025 << QDateTime();
    }

    void parseShortStamp() {
        QFETCH(QString, text);
        QFETCH(QString, yearSource);
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, expected);
        // A null QString stands for a missing source, because a test column cannot be left out of
        // a row.
        const std::optional<QString> source =
            yearSource.isNull() ? std::nullopt : std::optional<QString>(yearSource);
        // The current time is passed in, so the year rules can be tested without depending on the
        // machine's clock.
        const auto moment = ::parseShortStamp(text, source, now);
        QCOMPARE(moment.has_value(), expected.isValid());
        if (moment)
            QCOMPARE(*moment, expected);
    }

    void zones() {
        const QDateTime at = utc(2025, 7, 1, 12, 0);
        QCOMPARE(tashkentZone().offsetFromUtc(at), 5 * 3600);
        // The July date matters: in winter New York is five hours behind UTC, which the December
        // formatter check below relies on.
        QCOMPARE(newYorkZone().offsetFromUtc(at), -4 * 3600); // daylight saving
        QCOMPARE(utcZone().offsetFromUtc(at), 0);
    }

    void cachedFormatterIsShared() {
        const QString pattern = QStringLiteral("dd.MM HH:mm");
        const DateFormatter& a = cachedFormatter(pattern, tashkentZone(), posixLocale());
        const DateFormatter& b = cachedFormatter(pattern, tashkentZone(), posixLocale());
        const DateFormatter& ny = cachedFormatter(pattern, newYorkZone(), posixLocale());
        // Addresses are compared, not contents: the same pattern, zone and locale must give the
        // same object. Since a is used again after ny was requested, a new cache entry must not
        // move or destroy an older one.
        QCOMPARE(&a, &b);
        QVERIFY(&a != &ny);
        QCOMPARE(a.format(utc(2025, 12, 14, 4, 25)), QStringLiteral("14.12 09:25"));
        // 04:25 UTC less five hours is 23:25 on the day before, so the date changes along with the
        // hour.
        QCOMPARE(ny.format(utc(2025, 12, 14, 4, 25)), QStringLiteral("13.12 23:25"));
    }

    void cachedFormatterFromManyThreads() {
        const QString pattern = QStringLiteral("yyyyMMdd_HHmmss");
        std::atomic<const DateFormatter*> first{nullptr};
        std::atomic<int> mismatches{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            // The lambda captures locals by reference, which holds only because every thread is
            // joined before the slot ends. Mismatches are counted, since a failing QCOMPARE in
            // here would return from the lambda only.
            threads.emplace_back([&] {
                for (int i = 0; i < 200; ++i) {
                    const DateFormatter& f = cachedFormatter(pattern, utcZone(), posixLocale());
                    const DateFormatter* expected = nullptr;
                    // The first thread to arrive stores its address and leaves expected null. For
                    // later calls the exchange fails and loads the stored address into expected,
                    // which must then equal this one.
                    if (!first.compare_exchange_strong(expected, &f) && expected != &f)
                        ++mismatches;
                    // Parsing through the shared object at the same time must also stay correct;
                    // an empty result differs from the date and counts as a mismatch.
                    if (f.parse(u"20251214_092500") != utc(2025, 12, 14, 9, 25))
                        ++mismatches;
                }
            });
        }
        for (auto& t : threads)
            t.join();
        QCOMPARE(mismatches.load(), 0);
    }

    void formatterParse_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("file name") << "yyyyMMdd_HHmmss"
                                   << "20251214_092500" << utc(2025, 12, 14, 9, 25);
        // A pattern without time fields gives midnight in the formatter's zone.
        QTest::newRow("date only") << "yyyy-MM-dd"
                                   << "2025-12-13" << utc(2025, 12, 13, 0, 0);
        QTest::newRow("quoted literal") << "yyyy-MM-dd'T'HH:mm"
                                        << "2025-12-13T10:05" << utc(2025, 12, 13, 10, 5);
        // The pattern has to cover the whole text; one extra character means no value, not a
        // partial read.
        QTest::newRow("trailing text") << "yyyy-MM-dd"
                                       << "2025-12-13x" << QDateTime();
        QTest::newRow("month 13") << "yyyyMMdd_HHmmss"
                                  << "20251314_092500" << QDateTime();
        QTest::newRow("hour 25") << "yyyyMMdd_HHmmss"
                                 << "20251214_252500" << QDateTime();
        // Even a correctly spelled month name gives no value, so a pattern with names is of no use
        // for parsing.
        QTest::newRow("names cannot be read") << "dd MMMM yyyy"
                                              << "13 December 2025" << QDateTime();
    }

    void formatterParse() {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        // With the UTC zone the digits in the text are the expected moment itself, so no offset
        // enters these rows.
        const auto moment = cachedFormatter(pattern, utcZone(), posixLocale()).parse(text);
        QCOMPARE(moment.has_value(), expected.isValid());
        if (moment)
            QCOMPARE(*moment, expected);
    }

    void advancedServerMs_data() {
        using Limits = std::numeric_limits<std::int64_t>;
        QTest::addColumn<qint64>("server");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<qint64>("result");
        QTest::newRow("forward") << qint64(1'700'000'000'000) << qint64(3'500)
                                 << qint64(1'700'000'003'500);
        // Negative results are allowed: the sum is not cut off at zero.
        QTest::newRow("back") << qint64(1'000) << qint64(-3'000) << qint64(-2'000);
        // The exact sum would be one past the maximum, where plain signed addition is undefined;
        // the result has to stop at the limit, and likewise at the minimum in the next row.
        QTest::newRow("past the end")
            << qint64(Limits::max() - 10) << qint64(11) << qint64(Limits::max());
        QTest::newRow("before the start")
            << qint64(Limits::min() + 10) << qint64(-11) << qint64(Limits::min());
    }
    void advancedServerMs() {
        QFETCH(qint64, server);
        QFETCH(qint64, elapsed);
        QFETCH(qint64, result);
        // The cast gives QCOMPARE the same type on both sides, as std::int64_t and qint64 can be
        // different types of equal width.
        QCOMPARE(qint64(::advancedServerMs(server, elapsed)), result);
    }
};

QTEST_GUILESS_MAIN(TestServerTime)
#include "tst_servertime.moc"
