/*
 * Builds phrases from numbers that are checked first: roundedMagnitude() strips the sign and
 * refuses what 64 bits cannot hold, and its callers have their own words for that case. Money goes
 * from spokenPnl() through pnlWords() to spokenDollars(), the sign becoming a word on the way.
 * counted() joins a number to its noun and leaves the plural form to Insights::plural.
 */
#include "ui/spoken.h"

#include "interpret/formatters.h"

#include <cmath>
#include <cstdint>

namespace {

const QString noData = QStringLiteral("нет данных");

// |x| rounded to a whole number, halves away from zero; none when not finite or beyond the
// 64-bit range, so the conversion never overflows.
std::optional<std::int64_t> roundedMagnitude(double x) {
    const double r = std::round(std::fabs(x));
    // The limit is 2^63, the first double too large for the result. The largest 64-bit integer has
    // no exact double of its own, hence >= against this one.
    if (!std::isfinite(r) || r >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<std::int64_t>(r);
}

// The P&L words without the absent case.
QString pnlWords(double amount) {
    if (!std::isfinite(amount))
        return noData;
    // Less than half a cent would round to 0 cents, so -0.004 is spoken as zero and not as a loss
    // of 0 dollars.
    if (std::fabs(amount) < 0.005)
        return QStringLiteral("ноль");
    return (amount > 0 ? QStringLiteral("прибыль ") : QStringLiteral("убыток ")) +
           spokenDollars(amount);
}

QString counted(std::int64_t n, const QString& one, const QString& few, const QString& many) {
    return QString::number(n) + QLatin1Char(' ') + Insights::plural(n, one, few, many);
}

} // namespace

QString spokenDollars(double amount) {
    // Only reachable by a direct call: the P&L words answer "нет данных" first.
    const std::optional<std::int64_t> cents = roundedMagnitude(amount * 100);
    if (!cents)
        return noData;
    // 1205 cents split into 12 and 5, which the zero padding below turns into "12,05"; unpadded it
    // would read as 50 cents.
    const std::int64_t whole = *cents / 100;
    const std::int64_t rest = *cents % 100;
    if (rest != 0) // the genitive singular serves every fractional amount
        return QStringLiteral("%1,%2 доллара").arg(whole).arg(rest, 2, 10, QLatin1Char('0'));
    return counted(whole, QStringLiteral("доллар"), QStringLiteral("доллара"),
                   QStringLiteral("долларов"));
}

QString spokenPnl(std::optional<double> amount) {
    return amount ? pnlWords(*amount) : noData;
}

QString spokenAge(std::optional<double> seconds) {
    const QString unknown = QStringLiteral("возраст неизвестен");
    if (!seconds)
        return unknown;
    const std::optional<std::int64_t> magnitude = roundedMagnitude(*seconds);
    if (!magnitude)
        return unknown;
    // The sign returns after rounding, so a negative age keeps its minus and stays in seconds.
    const std::int64_t r = *seconds < 0 ? -*magnitude : *magnitude;
    const QString ago = QStringLiteral(" назад");
    // Compared after rounding: 119.4 is spoken as 119 seconds, while 119.5 becomes 120 and gives 2
    // minutes. Minutes are cut down, so 179 seconds is also 2.
    if (r > 119)
        return counted(r / 60, QStringLiteral("минуту"), QStringLiteral("минуты"),
                       QStringLiteral("минут")) +
               ago;
    return counted(r, QStringLiteral("секунду"), QStringLiteral("секунды"),
                   QStringLiteral("секунд")) +
           ago;
}

QString spokenPosition(const Calc::Position& position) {
    QString text = QStringLiteral("Позиция: ");
    text += position.isLong ? QStringLiteral("Лонг") : QStringLiteral("Шорт");
    if (position.qty)
        text += QStringLiteral(", ") + counted(*position.qty, QStringLiteral("контракт"),
                                               QStringLiteral("контракта"),
                                               QStringLiteral("контрактов"));
    text += QStringLiteral(". Нереализованный P&L: ") + spokenPnl(position.unreal);
    // QString::number writes a dot whatever the locale, so the comma is put in here: 2345.62
    // becomes 2345,6.
    if (position.price)
        text +=
            QStringLiteral(", цена ") +
            QString::number(*position.price, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
    return text + QLatin1Char('.');
}

QString spokenTradesChart(const std::vector<Insights::DayTrade>& trades) {
    // This return also keeps trades.back() below valid, since an empty vector has no last element.
    if (trades.empty())
        return QStringLiteral("График сделок: сделок нет");
    const auto n = static_cast<std::int64_t>(trades.size());
    // The total is the last trade's cum rather than a sum made here, so the order of the trades
    // decides which figure is spoken.
    return QStringLiteral("График сделок дня: ") +
           counted(n, QStringLiteral("сделка"), QStringLiteral("сделки"),
                   QStringLiteral("сделок")) +
           QStringLiteral(", прибыльных %1, убыточных %2. Итог ")
               .arg(static_cast<qint64>(Insights::winCount(trades)))
               .arg(static_cast<qint64>(Insights::lossCount(trades))) +
           pnlWords(trades.back().cum) + QLatin1Char('.');
}

QString importanceWord(int level) {
    switch (level) {
    case 1:
        return QStringLiteral("слабо");
    case 2:
        return QStringLiteral("средне");
    case 3:
        return QStringLiteral("сильно");
    default:
        return QStringLiteral(" ");
    }
}

// The colon joins only two non-empty texts: with a blank label, "120 $" is read without one.
QString spokenFigure(const QString& label, const QString& value, const QString& sub) {
    QString spoken = label.trimmed();
    const QString shown = value.trimmed();
    if (!spoken.isEmpty() && !shown.isEmpty())
        spoken += QStringLiteral(": ");
    spoken += shown;
    if (!sub.trimmed().isEmpty())
        spoken += QStringLiteral(", ") + sub.trimmed();
    return spoken;
}
