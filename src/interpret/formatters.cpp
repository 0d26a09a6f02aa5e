/*
 * Turns numbers, moments and the bot's own texts into the wording shown on screen. The money and
 * number functions check for missing or non-finite input, settle the sign, and leave the digits to
 * DecimalText, so the device's locale has no part in them. Date functions first move the moment
 * into the requested zone and only then read its calendar day. The functions keep no state between
 * calls apart from constant tables and regular expressions compiled once.
 */
#include "interpret/formatters.h"

#include "interpret/decimaltext.h"
#include "model/blanks.h"
#include "model/servertime.h"
#include "model/wellformedtext.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A true minus sign and two no-break spaces: with these a grouped amount and its "$" cannot be
// split across two lines.
const QChar kMinus(0x2212);
const QChar kGroupSeparator(0x202F);
const QChar kNoBreakSpace(0x00A0);
const QString kDash = QStringLiteral("—");

// Genitive, because the name follows a day number: "13 декабря".
const std::array<const char*, 12> kMonthsGenitive = {"января",   "февраля", "марта",  "апреля",
                                                     "мая",      "июня",    "июля",   "августа",
                                                     "сентября", "октября", "ноября", "декабря"};
const std::array<const char*, 12> kMonthsShort = {"янв", "фев", "мар", "апр", "мая", "июн",
                                                  "июл", "авг", "сен", "окт", "ноя", "дек"};
// Sunday first, as the weekday numbering of the texts (Sunday = 1).
const std::array<const char*, 7> kWeekdaysShort = {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};

// QDate reports month 0 for an invalid date; the clamp keeps the index inside the table.
QString monthName(const std::array<const char*, 12>& names, int month) {
    return QString::fromUtf8(names[std::clamp(month - 1, 0, 11)]);
}

// Gives an empty text when nothing matches, which the clock functions test for before they fall
// back.
QString firstMatch(const QRegularExpression& re, const QString& text) {
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(0) : QString();
}

// Bot texts may carry any script; digits are matched as Unicode decimal digits.
constexpr auto kUnicode = QRegularExpression::UseUnicodePropertiesOption;

} // namespace

namespace Insights {

QString formatNumber(int decimals, double value) {
    if (!std::isfinite(value))
        return kDash;
    // The recursion goes one level deep, since -value is positive. The minus is set aside first so
    // that the grouping below counts digits only.
    if (value < 0)
        return kMinus + formatNumber(decimals, -value);
    const QString text = DecimalText::fixed(decimals, value);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    QString groups;
    // Moves groups of three from the right end of `whole` to the front of `groups`: 1234567 gives
    // "567", then "234", and leaves "1". The test is > 3, so a three-digit number gets no leading
    // separator.
    while (whole.size() > 3) {
        groups.prepend(kGroupSeparator + whole.right(3));
        whole.chop(3);
    }
    QString result = whole + groups;
    if (point >= 0)
        result += text.mid(point);
    return result;
}

QString formatMoney(std::optional<double> amount, bool plus, bool wholeCents) {
    if (!amount || !std::isfinite(*amount))
        return kDash;
    const double a = *amount;
    // 12.004 is 0.004 past 12, under half a cent, and prints as "12 $"; 12.01 keeps both decimals.
    const int decimals = wholeCents && std::fabs(a - std::trunc(a)) < 0.005 ? 0 : 2;
    QString sign;
    if (a < 0)
        sign = kMinus;
    else if (plus && a > 0)
        sign = QStringLiteral("+");
    // The magnitude is passed on because the sign is already chosen; a negative argument would get
    // a second minus from formatNumber.
    return sign + formatNumber(decimals, std::fabs(a)) + kNoBreakSpace + QLatin1Char('$');
}

QString formatSigned(std::optional<double> value, int decimals) {
    if (!value || !std::isfinite(*value))
        return kDash;
    return (*value < 0 ? QString(kMinus) : QString()) + formatNumber(decimals, std::fabs(*value));
}

QString formatR(std::optional<double> r) {
    if (!r || !std::isfinite(*r))
        return QString();
    return signedFixedText(2, *r) + QStringLiteral(" R");
}

QString formatDuration(double seconds) {
    // Whole seconds beyond the 64-bit range never come from a difference of two clocks.
    if (std::isnan(seconds) || seconds >= 9.2e18)
        return kDash;
    // Zero and past moments, negative infinity included, become 0 and read "0 мин". The limit
    // above keeps the cast within 64 bits, and truncation means 119 seconds still read "1 мин".
    const std::int64_t s = seconds <= 0 ? 0 : static_cast<std::int64_t>(std::trunc(seconds));
    if (s >= 86400)
        return QStringLiteral("%1 д %2 ч").arg(s / 86400).arg((s % 86400) / 3600);
    // Minutes are padded to two digits here: 7500 s is 2 h and 300 s, so "2 ч 05 мин".
    if (s >= 3600)
        return QStringLiteral("%1 ч %2 мин")
            .arg(s / 3600)
            .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1 мин").arg(s / 60);
}

QString formatFileSize(std::optional<std::int64_t> bytes) {
    if (!bytes)
        return kDash;
    const std::int64_t n = *bytes;
    // 1023 and 1048575 are the last byte counts below 1024 and 1024 × 1024, where the next unit
    // begins; 1572864 bytes give "1.5 МБ".
    if (n <= 1023)
        return QString::number(n) + QStringLiteral(" Б");
    if (n <= 1048575)
        return DecimalText::fixed(0, static_cast<double>(n) / 1024.0) + QStringLiteral(" КБ");
    return DecimalText::fixed(1, static_cast<double>(n) / 1048576.0) + QStringLiteral(" МБ");
}

// The zone decides the day: 21:00 UTC on the 13th is already the 14th in a zone five hours ahead.
QString dayMonthText(const QDateTime& moment, const QTimeZone& zone) {
    const QDate d = moment.toTimeZone(zone).date();
    return QString::number(d.day()) + QLatin1Char(' ') + monthName(kMonthsGenitive, d.month());
}

QString dayShortMonthText(const QDateTime& moment, const QTimeZone& zone) {
    const QDate d = moment.toTimeZone(zone).date();
    return QString::number(d.day()) + QLatin1Char(' ') + monthName(kMonthsShort, d.month());
}

QString whenText(std::optional<std::int64_t> ms, const QDateTime& now) {
    if (!ms)
        return kDash;
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(*ms, QTimeZone::utc());
    const QDateTime local = moment.toTimeZone(tashkentZone());
    const QString clock = QLocale::c().toString(local.time(), QStringLiteral("HH:mm"));
    // Both moments are compared as Tashkent dates; comparing UTC dates would switch to the longer
    // form at the wrong hour.
    if (local.date() == now.toTimeZone(tashkentZone()).date())
        return clock;
    return dayMonthText(moment, tashkentZone()) + QLatin1Char(' ') + clock;
}

QString clockHHMM(const std::optional<QString>& text) {
    static const QRegularExpression re(QStringLiteral("\\d{2}:\\d{2}"), kUnicode);
    if (!text)
        return kDash;
    const QString found = firstMatch(re, *text);
    return found.isEmpty() ? kDash : found;
}

QString clockHHMMSS(const std::optional<QString>& text) {
    static const QRegularExpression re(QStringLiteral("\\d{2}:\\d{2}:\\d{2}"), kUnicode);
    if (!text)
        return kDash;
    const QString found = firstMatch(re, *text);
    // The fallback also supplies the dash when the text holds no "HH:mm" either.
    return found.isEmpty() ? clockHHMM(text) : found;
}

QString redact(const std::optional<QString>& text) {
    // At least three digits are dropped and the last four captured, so "12345678" becomes "••5678"
    // and six digits stay as they are. The guards on both sides make a run match whole or not at
    // all, and the dot in them leaves decimals such as 1234567.5 readable.
    static const QRegularExpression longDigits(
        QStringLiteral("(?<![\\d.])\\d{3,}(\\d{4})(?![\\d.])"), kUnicode);
    // A path ends at a blank, comma, semicolon or closing bracket, which stays in the text:
    // "C:\logs\a.txt, ok" becomes "…, ok".
    static const QRegularExpression windowsPath(QStringLiteral("[A-Za-z]:\\\\[^\\s,;)]*"),
                                                kUnicode);
    if (!text)
        return QString();
    if (text->isEmpty())
        return *text;
    // A lone surrogate would make the patterns skip the whole text.
    QString out = wellFormedText(*text);
    out.replace(longDigits, QStringLiteral("••\\1"));
    out.replace(windowsPath, QStringLiteral("…"));
    return out;
}

QString plural(std::int64_t count, const QString& one, const QString& few, const QString& many) {
    // |count| mod 100 without negating count (INT64_MIN has no positive counterpart).
    const int m = static_cast<int>(count % 100 < 0 ? -(count % 100) : count % 100);
    // Must come before the last-digit rules: 112 gives m = 12 and takes `many`, although its last
    // digit 2 alone would select `few`.
    if (m >= 11 && m <= 19)
        return many;
    const int r = m % 10;
    if (r == 1)
        return one;
    if (r >= 2 && r <= 4)
        return few;
    return many;
}

} // namespace Insights

QString signedFixedText(int decimals, double value) {
    QString sign;
    if (value > 0)
        sign = QStringLiteral("+");
    else if (value < 0)
        sign = kMinus;
    return sign + DecimalText::fixed(decimals, std::fabs(value));
}

QString priceText(std::optional<double> value) {
    if (!value || !std::isfinite(*value))
        return kDash;
    return DecimalText::fixed(2, *value);
}

QString durationText(std::optional<double> seconds) {
    // The range check must precede the cast below, since converting a double beyond the 64-bit
    // range is undefined.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0 || *seconds >= 9.2e18)
        return kDash;
    // Rounds to the nearest second before choosing units, unlike formatDuration, which truncates:
    // 59.6 becomes 60 and reads "1 мин", not "60 с". From an hour up the seconds are dropped.
    const auto s = static_cast<std::int64_t>(std::round(*seconds));
    if (s >= 3600)
        return QStringLiteral("%1 ч %2 мин").arg(s / 3600).arg((s % 3600) / 60);
    if (s < 60)
        return QStringLiteral("%1 с").arg(s);
    if (s % 60 == 0)
        return QStringLiteral("%1 мин").arg(s / 60);
    return QStringLiteral("%1 мин %2 с").arg(s / 60).arg(s % 60);
}

QString ageText(std::optional<std::int64_t> seconds) {
    if (!seconds)
        return kDash;
    const std::int64_t n = *seconds;
    // Each unit is kept until two of the next have passed: 119 stays in seconds and 120 reads "2
    // мин назад". The same holds at 7200 for hours and 172800 for days; divisions round down.
    if (n <= 119)
        return QString::number(n) + QStringLiteral(" с назад");
    if (n <= 7199)
        return QString::number(n / 60) + QStringLiteral(" мин назад");
    if (n <= 172799)
        return QString::number(n / 3600) + QStringLiteral(" ч назад");
    return QString::number(n / 86400) + QStringLiteral(" дн назад");
}

QString weekdayShortText(const QDateTime& moment, const QTimeZone& zone) {
    // Qt numbers Monday = 1 … Sunday = 7; the table starts with Sunday.
    const int qtDay = moment.toTimeZone(zone).date().dayOfWeek();
    // The remainder moves Qt's Sunday, 7, to index 0 and leaves Monday to Saturday at 1 to 6.
    return QString::fromUtf8(kWeekdaysShort[static_cast<std::size_t>(qtDay % 7)]);
}

QString weekdayDateText(const QDateTime& moment, const QTimeZone& zone) {
    const QDate d = moment.toTimeZone(zone).date();
    return weekdayShortText(moment, zone) + QLatin1Char(' ') +
           QStringLiteral("%1.%2")
               .arg(d.day(), 2, 10, QLatin1Char('0'))
               .arg(d.month(), 2, 10, QLatin1Char('0'));
}

QString sideText(const std::optional<QString>& direction) {
    if (!direction)
        return QString();
    const QString upper = direction->toUpper();
    if (upper == QLatin1String("LONG"))
        return QStringLiteral("лонг");
    if (upper == QLatin1String("SHORT"))
        return QStringLiteral("шорт");
    // Unknown directions return in their original case, not as the upper-cased copy used for
    // comparing.
    return *direction;
}

QString trendSourceText(const std::optional<QString>& source) {
    if (!source)
        return QString();
    const QString trimmed = Blanks::trimmed(*source).toString();
    if (trimmed.toLower() == QLatin1String("fallback"))
        return QStringLiteral("Тренд (запасной)");
    return trimmed;
}
