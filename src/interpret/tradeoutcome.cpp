/*
 * Judges closed trades by one dollar band, the fees or one dollar, whichever is larger. The kind
 * of close, the win test and the loss test share that band, so a net inside it is neither win nor
 * loss, and an SL code inside it reads as break-even. Separate helpers order trades by close time
 * and cut a day's list to the trading-day window, reading stamps through parseStamp and working
 * out the window in New York wall-clock time.
 */
#include "interpret/tradeoutcome.h"

#include "model/servertime.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The exit codes may carry Russian words, so \b and \s follow Unicode.
QRegularExpression exitPattern(const char* pattern) {
    return QRegularExpression(QString::fromLatin1(pattern),
                              QRegularExpression::UseUnicodePropertiesOption);
}

const QRegularExpression kBePlusStart = exitPattern("^BE\\+");
const QRegularExpression kBePlusAnywhere = exitPattern("BE\\s*\\+");
const QRegularExpression kBeStart = exitPattern("^BE\\b");
const QRegularExpression kSlStart = exitPattern("^SL\\b");
const QRegularExpression kTpStart = exitPattern("^TP\\b");
const QRegularExpression kTargetStart = exitPattern("^TARGET\\b");

// Finds the pattern at whatever place it occurs, so only a leading ^ ties it to the start.
// Matching is case-sensitive and relies on the caller passing upper-cased text.
bool matches(const QRegularExpression& re, const QString& text) {
    return re.match(text).hasMatch();
}

// |net| ≤ threshold; a missing or not-a-number net never qualifies.
bool withinThreshold(const Trade& trade) {
    return trade.net && std::fabs(*trade.net) <= TradeOutcome::threshold(trade);
}

} // namespace

QString raw(CloseKind kind) {
    switch (kind) {
    case CloseKind::tp:
        return QStringLiteral("tp");
    case CloseKind::sl:
        return QStringLiteral("sl");
    case CloseKind::be:
        return QStringLiteral("be");
    case CloseKind::bePlus:
        return QStringLiteral("be+");
    case CloseKind::other:
        break;
    }
    return QStringLiteral("other");
}

// Compares against raw() itself, so the two directions cannot drift apart. A new kind must be
// added to this list too, or its text will not read back.
std::optional<CloseKind> closeKindFromRaw(QStringView text) {
    for (CloseKind kind :
         {CloseKind::tp, CloseKind::sl, CloseKind::be, CloseKind::bePlus, CloseKind::other}) {
        if (text == raw(kind))
            return kind;
    }
    return std::nullopt;
}

CloseKind classifyClose(const Trade& trade) {
    // A `via` that is present wins even when it is empty; `exitReason` is then not looked at.
    const QString exitText = trade.via ? *trade.via : trade.exitReason.value_or(QString());
    const QString upper = exitText.toUpper();

    // Must come before the plain break-even test: "BE+" also satisfies ^BE\b, and "б/у+" contains
    // "б/у". The Cyrillic marks are sought in the untouched text because upper-casing would change
    // them.
    if (matches(kBePlusStart, upper) || matches(kBePlusAnywhere, upper) ||
        exitText.contains(QStringLiteral("б/у+")))
        return CloseKind::bePlus;

    const bool slCode = matches(kSlStart, upper);
    // A break-even mark holds only while the net is missing or within the threshold; otherwise the
    // code decides below. With result "be", code "SL", net −5 and no fees, the close ends as sl.
    // An SL code without that mark needs a known net: −0.8 gives be, a missing net stays sl.
    if (trade.result == QStringLiteral("be") || matches(kBeStart, upper) ||
        exitText.contains(QStringLiteral("б/у"))) {
        if (!trade.net || withinThreshold(trade))
            return CloseKind::be;
    } else if (slCode && withinThreshold(trade)) {
        // A stop that had been moved to entry.
        return CloseKind::be;
    }

    if (matches(kTpStart, upper) || matches(kTargetStart, upper))
        return CloseKind::tp;
    if (slCode)
        return CloseKind::sl;
    return CloseKind::other;
}

namespace TradeOutcome {

double threshold(const Trade& trade) {
    // The sign of the fees is ignored: −2.5 gives 2.5, while 0.4 or missing fees give 1.0.
    if (trade.feesUsd && std::fabs(*trade.feesUsd) >= 1.0)
        return std::fabs(*trade.feesUsd);
    return 1.0;
}

bool isWin(const Trade& trade) {
    return trade.net && *trade.net > threshold(trade);
}

bool isLoss(const Trade& trade) {
    return trade.net && *trade.net < -threshold(trade);
}

std::vector<Trade> sortedByCloseTime(std::vector<Trade> trades) {
    // Each stamp is parsed once here, and the sort then moves small key and index pairs instead of
    // whole trades.
    std::vector<std::pair<std::optional<QDateTime>, std::size_t>> keys;
    keys.reserve(trades.size());
    for (std::size_t i = 0; i < trades.size(); ++i)
        keys.emplace_back(parseStamp(trades[i].closeUtc), i);
    // Two missing times compare as equal, which keeps the ordering consistent and leaves them in
    // list order.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        return a.first.has_value() && b.first.has_value() ? *a.first < *b.first
                                                          : !a.first && b.first;
    });
    std::vector<Trade> sorted;
    sorted.reserve(trades.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(trades[key.second]));
    return sorted;
}

} // namespace TradeOutcome

namespace Calc {

std::optional<TradingDayWindow> tradingDayWindow(const std::optional<QString>& tradingDay) {
    if (!tradingDay || tradingDay->size() < 10)
        return std::nullopt;
    const std::optional<QDateTime> midnight =
        parseStamp(tradingDay->left(10) + QStringLiteral(" 00:00:00"));
    if (!midnight)
        return std::nullopt;
    // The day opens at 18:00 New York time the evening before its date; under standard time
    // that is 23:00 UTC, under summer time 22:00 UTC.
    const QDate date = midnight->toTimeZone(QTimeZone::utc()).date();
    const QTime opening(18, 0);
    // Both ends are built as New York wall-clock times, so a window that spans a clock change
    // lasts 23 or 25 hours.
    return TradingDayWindow{QDateTime(date.addDays(-1), opening, newYorkZone()),
                            QDateTime(date, opening, newYorkZone())};
}

std::vector<Trade> tradingDayTrades(const DashboardData& data) {
    if (!data.trades || data.trades->empty())
        return {};
    const std::vector<Trade>& trades = *data.trades;
    const std::optional<TradingDayWindow> window = tradingDayWindow(data.tradingDay);
    if (!window)
        return trades;
    std::vector<Trade> kept;
    for (const Trade& trade : trades) {
        std::optional<QDateTime> moment = parseStamp(trade.closeUtc);
        if (!moment)
            moment = parseStamp(trade.openUtc);
        // With a known window, a trade whose close and open times are both unreadable is dropped.
        if (moment && window->contains(*moment))
            kept.push_back(trade);
    }
    return kept;
}

} // namespace Calc
