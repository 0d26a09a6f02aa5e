/*
 * Checks the functions that turn numbers, durations, times and codes into the texts a user reads,
 * down to the exact separator and minus characters. Most groups pair a data table with a slot that
 * makes one or two calls per row; small groups compare directly. A hostile locale is set first and
 * stays in force for the whole run. Rows cluster around the points where a text changes shape:
 * rounding into a new digit group or unit, zero, negative, missing and non-finite values.
 */
#include "interpret/formatters.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>

using std::nullopt;
using std::optional;

namespace {

// Test texts are written with ordinary blanks; the real separators are fixed characters.
QString typo(QString s) {
    // "_" stands for the narrow no-break group separator, "~" for the no-break space.
    s.replace(QLatin1Char('_'), QChar(0x202F));
    // The narrow space separates groups of three digits and this one stands before the currency
    // sign; both prevent a line break inside an amount.
    s.replace(QLatin1Char('~'), QChar(0x00A0));
    return s;
}

const double kInf = std::numeric_limits<double>::infinity();
// NaN is unequal even to itself and fails ordered comparisons, so a formatter has to ask for it
// explicitly instead of relying on range checks.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

} // namespace

class TestFormatters : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A comma-decimal locale must not leak into any number text.
        std::setlocale(LC_ALL, "ru_RU.UTF-8");
        QLocale::setDefault(QLocale(QLocale::Russian));
    }

    void formatNumber_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouped") << 2 << 1234567.891 << typo("1_234_567.89");
        // Grouping has to work on the rounded digits: 999.6 has three whole digits, but its text
        // is 1000 and needs a separator. The next row is the same case with decimals.
        QTest::newRow("round into new group") << 0 << 999.6 << typo("1_000");
        QTest::newRow("carry with decimals") << 2 << 999.999 << typo("1_000.00");
        QTest::newRow("one decimal") << 1 << 12.34 << "12.3";
        QTest::newRow("whole") << 0 << 5.0 << "5";
        QTest::newRow("padded") << 3 << 0.5 << "0.500";
        QTest::newRow("exact three digits") << 0 << 123.0 << "123";
        QTest::newRow("four digits") << 0 << 1000.0 << typo("1_000");
        // printf rounds the exact binary value: 2.675 is 2.67499999…
        QTest::newRow("binary half") << 2 << 2.675 << "2.67";
        // 2.5 is exactly representable, so this is a true tie, and it goes to the even digit 2.
        QTest::newRow("exact tie to even") << 0 << 2.5 << "2";
        // The sign is the typographic minus U+2212, not the ASCII hyphen, and it stays outside the
        // grouping.
        QTest::newRow("negative magnitude") << 2 << -1234.5 << QString("−") + typo("1_234.50");
        QTest::newRow("infinite") << 2 << kInf << "—";
    }
    void formatNumber() {
        QFETCH(int, decimals);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(Insights::formatNumber(decimals, value), expected);
    }

    void formatMoney_data() {
        QTest::addColumn<optional<double>>("amount");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<bool>("wholeCents");
        QTest::addColumn<QString>("expected");
        // plus asks for a sign on positive amounts; wholeCents lets whole amounts go without their
        // cents. A negative amount has its minus either way.
        QTest::newRow("negative") << optional(-1234.5) << true << false << typo("−1_234.50~$");
        QTest::newRow("whole drops cents") << optional(12.004) << false << true << typo("12~$");
        // 12.996 is as close to 13 as 12.004 is to 12, yet only the latter drops its cents. The
        // fractional part matters here, .996 against .004, not the distance to the nearest whole
        // number.
        QTest::newRow("near whole keeps cents")
            << optional(12.996) << false << true << typo("13.00~$");
        QTest::newRow("zero never signed") << optional(0.0) << true << false << typo("0.00~$");
        // The digits round to zero but the amount is below zero, so the minus remains. An exact
        // zero gets no sign even when plus is set.
        QTest::newRow("sign of amount not text")
            << optional(-0.001) << false << false << typo("−0.00~$");
        QTest::newRow("seven whole") << optional(7.0) << false << true << typo("7~$");
        QTest::newRow("seven cents") << optional(7.0) << false << false << typo("7.00~$");
        QTest::newRow("million plus") << optional(1e6) << true << false << typo("+1_000_000.00~$");
        QTest::newRow("no plus flag") << optional(5.5) << false << false << typo("5.50~$");
        QTest::newRow("negative whole") << optional(-40.0) << true << true << typo("−40~$");
        // Missing, infinite and NaN amounts share one dash, without sign or currency.
        QTest::newRow("missing") << optional<double>() << true << true << "—";
        QTest::newRow("infinite") << optional(kInf) << true << true << "—";
        QTest::newRow("nan") << optional(kNaN) << true << true << "—";
    }
    void formatMoney() {
        QFETCH(optional<double>, amount);
        QFETCH(bool, plus);
        QFETCH(bool, wholeCents);
        QFETCH(QString, expected);
        QCOMPARE(Insights::formatMoney(amount, plus, wholeCents), expected);
    }

    void signedTexts() {
        // A negative zero prints without a minus, so the sign must come from comparing with zero
        // and not from the sign bit.
        QCOMPARE(Insights::formatSigned(-0.0, 2), "0.00");
        // 2650.25 is exact in binary, so one decimal is a tie and rounds to the even 2.
        QCOMPARE(Insights::formatSigned(-2650.25, 1), typo("−2_650.2"));
        QCOMPARE(Insights::formatSigned(3.0, 1), "3.0");
        QCOMPARE(Insights::formatSigned(nullopt, 1), "—");
        QCOMPARE(Insights::formatSigned(kNaN, 1), "—");

        // Unlike formatSigned, this one puts a plus before positive values and does not group
        // digits: 12345.67 gives +12345.7.
        QCOMPARE(signedFixedText(1, 12345.67), "+12345.7");
        QCOMPARE(signedFixedText(2, -0.5), "−0.50");
        QCOMPARE(signedFixedText(0, 0.0), "0");

        QCOMPARE(priceText(2650.5), "2650.50");
        // Prices use the ASCII hyphen and no grouping, unlike the signed texts above.
        QCOMPARE(priceText(-3.456), "-3.46");
        QCOMPARE(priceText(nullopt), "—");
        QCOMPARE(priceText(kInf), "—");

        QCOMPARE(Insights::formatR(1.234), "+1.23 R");
        QCOMPARE(Insights::formatR(-0.5), "−0.50 R");
        QCOMPARE(Insights::formatR(0.0), "0.00 R");
        // A missing or infinite R value gives an empty text where the other formatters here give a
        // dash, so a caller can leave it out.
        QCOMPARE(Insights::formatR(kInf), QString());
        QCOMPARE(Insights::formatR(nullopt), QString());
    }

    void durationText_data() {
        QTest::addColumn<optional<double>>("seconds");
        QTest::addColumn<QString>("expected");
        // 3725 s is 1 h, 2 min and 5 s; from one hour up the seconds are dropped.
        QTest::newRow("hours") << optional(3725.0) << "1 ч 2 мин";
        QTest::newRow("hours zero minutes") << optional(7200.0) << "2 ч 0 мин";
        QTest::newRow("minutes seconds") << optional(125.0) << "2 мин 5 с";
        // Rounding to whole seconds comes before the split into units. 59.5 becomes 60 and reads
        // as one minute, and 3599.5 becomes 3600 and reads as one hour; splitting first could give
        // "60 с".
        QTest::newRow("half rounds up") << optional(59.5) << "1 мин";
        QTest::newRow("rounds into hour") << optional(3599.5) << "1 ч 0 мин";
        QTest::newRow("zero") << optional(0.0) << "0 с";
        QTest::newRow("one minute") << optional(60.0) << "1 мин";
        QTest::newRow("negative") << optional(-1.0) << "—";
        QTest::newRow("missing") << optional<double>() << "—";
        QTest::newRow("nan") << optional(kNaN) << "—";
        // Converting a double outside the target's range to an integer is undefined behaviour in
        // C++, so the size must be checked before the cast.
        QTest::newRow("beyond 64 bit") << optional(1e300) << "—";
    }
    void durationText() {
        QFETCH(optional<double>, seconds);
        QFETCH(QString, expected);
        // The leading :: is needed because this slot has the same name and would hide the free
        // function inside the class.
        QCOMPARE(::durationText(seconds), expected);
    }

    void formatDuration_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("expected");
        // 90061 s is one day, one hour and 61 s; from a day up, minutes are left out.
        QTest::newRow("days") << 90061.0 << "1 д 1 ч";
        // 3900 s is 65 minutes. Minutes after an hour are padded to two digits here, which
        // durationText does not do.
        QTest::newRow("padded minutes") << 3900.0 << "1 ч 05 мин";
        QTest::newRow("under a minute") << 59.0 << "0 мин";
        QTest::newRow("day boundary below") << 86399.0 << "23 ч 59 мин";
        QTest::newRow("day boundary") << 86400.0 << "1 д 0 ч";
        // Negative input is shown as zero minutes, whereas durationText answers with a dash.
        QTest::newRow("negative") << -30.0 << "0 мин";
        // This function cuts off instead of rounding: 119.9 s stays at one minute, while rounding
        // to 120 first would give two.
        QTest::newRow("truncates") << 119.9 << "1 мин";
    }
    void formatDuration() {
        QFETCH(double, seconds);
        QFETCH(QString, expected);
        QCOMPARE(Insights::formatDuration(seconds), expected);
    }

    // One number serves both functions, read as seconds for the age and as bytes for the size.
    // Ages switch unit at 120 s, 7200 s and 172800 s, sizes at 1024 and 1048576 bytes, and the
    // rows sit on both sides of the age limits.
    void ageAndSize_data() {
        QTest::addColumn<optional<qint64>>("n");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("size");
        QTest::newRow("missing") << optional<qint64>() << "—"
                                 << "—";
        // Negative values are passed through with an ASCII hyphen instead of being replaced by a
        // dash.
        QTest::newRow("negative") << optional<qint64>(-3) << "-3 с назад"
                                  << "-3 Б";
        QTest::newRow("zero") << optional<qint64>(0) << "0 с назад"
                              << "0 Б";
        QTest::newRow("119") << optional<qint64>(119) << "119 с назад"
                             << "119 Б";
        QTest::newRow("120") << optional<qint64>(120) << "2 мин назад"
                             << "120 Б";
        QTest::newRow("1023") << optional<qint64>(1023) << "17 мин назад"
                              << "1023 Б";
        // Ages truncate and sizes round: 1536 / 60 = 25.6 gives 25, but 1536 / 1024 = 1.5 gives 2.
        QTest::newRow("1536") << optional<qint64>(1536) << "25 мин назад"
                              << "2 КБ";
        QTest::newRow("7199") << optional<qint64>(7199) << "119 мин назад"
                              << "7 КБ";
        QTest::newRow("7200") << optional<qint64>(7200) << "2 ч назад"
                              << "7 КБ";
        QTest::newRow("172799") << optional<qint64>(172799) << "47 ч назад"
                                << "169 КБ";
        QTest::newRow("172800") << optional<qint64>(172800) << "2 дн назад"
                                << "169 КБ";
        // The unit is chosen from the byte count before rounding. 1048575 bytes is one short of a
        // megabyte, so it stays in kilobytes and rounds up to 1024.
        QTest::newRow("1048575") << optional<qint64>(1048575) << "12 дн назад"
                                 << "1024 КБ";
        QTest::newRow("1572864") << optional<qint64>(1572864) << "18 дн назад"
                                 << "1.5 МБ";
    }
    void ageAndSize() {
        QFETCH(optional<qint64>, n);
        QFETCH(QString, age);
        QFETCH(QString, size);
        QCOMPARE(ageText(n), age);
        QCOMPARE(Insights::formatFileSize(n), size);
    }

    void dates() {
        const QTimeZone tk("Asia/Tashkent");
        // 2025-12-13 20:30 UTC is already Sunday 14 December in Tashkent.
        const QDateTime m = utc(2025, 12, 13, 20, 30);
        // The same moment is passed with two zones: 20:30 UTC is 01:30 the next day in Tashkent,
        // so both the date and the weekday must be taken after conversion.
        QCOMPARE(Insights::dayMonthText(m, QTimeZone::utc()), "13 декабря");
        QCOMPARE(Insights::dayMonthText(m, tk), "14 декабря");
        QCOMPARE(Insights::dayShortMonthText(m, QTimeZone::utc()), "13 дек");
        QCOMPARE(Insights::dayShortMonthText(utc(2025, 5, 1, 0, 0), QTimeZone::utc()), "1 мая");
        QCOMPARE(weekdayShortText(m, QTimeZone::utc()), "Сб");
        QCOMPARE(weekdayShortText(m, tk), "Вс");
        QCOMPARE(weekdayShortText(utc(2025, 12, 15, 12, 0), tk), "Пн");
        // Day and month are padded to two digits here, while dayShortMonthText writes a bare "1".
        QCOMPARE(weekdayDateText(utc(2025, 12, 15, 12, 0), tk), "Пн 15.12");
        QCOMPARE(weekdayDateText(utc(2026, 3, 1, 12, 0), QTimeZone::utc()), "Вс 01.03");
    }

    void whenText() {
        QCOMPARE(Insights::whenText(nullopt, utc(2025, 12, 13, 9, 0)), "—");
        // 09:05 UTC = 14:05 Tashkent, same Tashkent day as now.
        const qint64 ms = utc(2025, 12, 13, 9, 5).toMSecsSinceEpoch();
        QCOMPARE(Insights::whenText(ms, utc(2025, 12, 13, 12, 0)), "14:05");
        // Now is 17:00 on the 14th in Tashkent, so the date is put before the time.
        QCOMPARE(Insights::whenText(ms, utc(2025, 12, 14, 12, 0)), "13 декабря 14:05");
        // Now 23:30 Tashkent, moment 00:10 Tashkent the next day: only 40 minutes apart,
        // but another calendar day.
        const qint64 next = utc(2025, 12, 13, 19, 10).toMSecsSinceEpoch();
        QCOMPARE(Insights::whenText(next, utc(2025, 12, 13, 18, 30)), "14 декабря 00:10");
    }

    // The clock is cut out of the text as written, with no zone conversion. An hour needs two
    // digits, so "9:30" yields a dash rather than a guess.
    void clocks_data() {
        QTest::addColumn<optional<QString>>("text");
        QTest::addColumn<QString>("hhmm");
        QTest::addColumn<QString>("hhmmss");
        QTest::newRow("stamp") << optional<QString>("2025-12-13 09:30:05") << "09:30"
                               << "09:30:05";
        // With no seconds in the text, the long form falls back to hours and minutes.
        QTest::newRow("short stamp") << optional<QString>("12-13 09:30") << "09:30"
                                     << "09:30";
        QTest::newRow("single digit hour") << optional<QString>("9:30") << "—"
                                           << "—";
        // The short form takes the first clock it finds, whereas the long form looks for a full
        // HH:MM:SS anywhere before it settles for less.
        QTest::newRow("later full group wins for seconds")
            << optional<QString>("at 10:15 then 11:20:33") << "10:15"
            << "11:20:33";
        QTest::newRow("missing") << optional<QString>() << "—"
                                 << "—";
        QTest::newRow("empty") << optional<QString>("") << "—"
                               << "—";
    }
    void clocks() {
        QFETCH(optional<QString>, text);
        QFETCH(QString, hhmm);
        QFETCH(QString, hhmmss);
        QCOMPARE(Insights::clockHHMM(text), hhmm);
        QCOMPARE(Insights::clockHHMMSS(text), hhmmss);
    }

    void words() {
        QCOMPARE(sideText(QString("long")), "лонг");
        // Known sides match in any case; an unknown one such as "flat" is returned untouched.
        QCOMPARE(sideText(QString("Short")), "шорт");
        QCOMPARE(sideText(QString("flat")), "flat");
        QCOMPARE(sideText(nullopt), QString());

        // Tabs and no-break spaces are stripped at both ends, and the match ignores case. An
        // unknown source comes back trimmed, as "vwap" does on the next line.
        QCOMPARE(trendSourceText(QString(" \tFallback\u00A0")), "Тренд (запасной)");
        QCOMPARE(trendSourceText(QString("  vwap ")), "vwap");
        // Line breaks are not blanks here.
        QCOMPARE(trendSourceText(QString("fallback\n")), "fallback\n");
        QCOMPARE(trendSourceText(QString("   ")), QString());
        QCOMPARE(trendSourceText(nullopt), QString());
    }

    // Runs of seven or more digits shrink to two dots and their last four digits, unless a decimal
    // point touches them, which marks a price. Windows paths shrink to an ellipsis. Regular
    // expressions do not match on invalid UTF-16, so the lone surrogate has to become the
    // replacement character before any pattern runs.
    void redact_data() {
        QTest::addColumn<optional<QString>>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("account") << optional<QString>("account 12345678 locked")
                                 << "account ••5678 locked";
        QTest::newRow("seven digits") << optional<QString>("1234567") << "••4567";
        QTest::newRow("six digits kept") << optional<QString>("id 123456") << "id 123456";
        QTest::newRow("decimal kept")
            << optional<QString>("price 2650.123456") << "price 2650.123456";
        QTest::newRow("fraction kept") << optional<QString>("0.12345678") << "0.12345678";
        // A dot right after the run also protects it, so the whole part of a long decimal number
        // stays readable.
        QTest::newRow("followed by dot kept") << optional<QString>("12345678.5") << "12345678.5";
        QTest::newRow("two runs") << optional<QString>("a 1111111 b 22222222")
                                  << "a ••1111 b ••2222";
        QTest::newRow("windows path")
            << optional<QString>("file C:\\Bot\\logs\\decisions.csv, retry") << "file …, retry";
        // A path ends before a closing parenthesis, comma or semicolon, so the punctuation of the
        // sentence around it survives.
        QTest::newRow("path in parentheses") << optional<QString>("(d:\\data\\x.csv)") << "(…)";
        QTest::newRow("digits in path") << optional<QString>("C:\\logs\\12345678.csv;") << "…;";
        QTest::newRow("cyrillic text")
            << optional<QString>("счёт 98765432 заблокирован") << "счёт ••5432 заблокирован";
        QTest::newRow("unicode digits")
            << optional<QString>(QString::fromUtf8("\u0661\u0662\u0663\u0664\u0665\u0666\u0667"))
            << QString::fromUtf8("••\u0664\u0665\u0666\u0667");
        // A lone surrogate once made the patterns skip the whole text.
        QTest::newRow("lone surrogate")
            << optional<QString>(QStringLiteral("acct=123456789 path C:\\Users\\bob\\logs end ") +
                                 QChar(0xD800))
            << QStringLiteral("acct=••6789 path … end ") + QChar(QChar::ReplacementCharacter);
        // QString treats null and empty as equal, so this row and the next require an empty text
        // without telling the two apart.
        QTest::newRow("missing") << optional<QString>() << QString();
        QTest::newRow("empty") << optional<QString>("") << QString("");
    }
    void redact() {
        QFETCH(optional<QString>, text);
        QFETCH(QString, expected);
        QCOMPARE(Insights::redact(text), expected);
    }

    // The word follows the last digit of the magnitude: 1 takes the first form, 3 the second, 5
    // the third. Endings such as 11 and 12 override that, so 111 and 112 take the third form while
    // 101 and 21 take the first. The smallest qint64 has no positive counterpart, so negating it
    // directly would overflow; it ends in 08 and takes the third form.
    void plural_data() {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("expected");
        const QList<std::pair<qint64, const char*>> cases = {
            {1, "сделка"},   {3, "сделки"},
            {5, "сделок"},   {11, "сделок"},
            {21, "сделка"},  {0, "сделок"},
            {111, "сделок"}, {112, "сделок"},
            {101, "сделка"}, {1001, "сделка"},
            {22, "сделки"},  {-2, "сделки"},
            {-11, "сделок"}, {std::numeric_limits<qint64>::min(), "сделок"}};
        for (const auto& [n, word] : cases)
            QTest::addRow("%lld", static_cast<long long>(n)) << n << QString::fromUtf8(word);
    }
    void plural() {
        QFETCH(qint64, n);
        QFETCH(QString, expected);
        QCOMPARE(Insights::plural(n, "сделка", "сделки", "сделок"), expected);
    }
};

// Runs the slots under a QCoreApplication, without any GUI, where the other test programs here
// create no application object.
QTEST_GUILESS_MAIN(TestFormatters)
#include "tst_formatters.moc"
