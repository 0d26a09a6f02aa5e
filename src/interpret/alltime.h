#pragma once

// The Now tab's all-time block: which source to trust for each all-time figure (the server's
// statistics or the trade list), the cumulative equity curve and the block's short texts.

#include "model/dashboarddata.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace AllTime {

struct Totals {
    std::optional<double> net;
    std::optional<double> peak;
    std::optional<double> drawdown;
    std::optional<std::int64_t> trades;
    std::optional<std::int64_t> wins;
    std::optional<std::int64_t> losses;
    std::optional<std::int64_t> longs;
    std::optional<std::int64_t> shorts;
    std::optional<double> winRate;      // percent, one decimal
    std::optional<double> profitFactor; // two decimals
    std::optional<double> balance;
    bool balanceFromAtas = false;

    bool operator==(const Totals&) const = default;
};

struct Point {
    std::int64_t n = 0; // 1-based position in close-time order
    Trade trade;
    double cum = 0; // running net in cents after this trade
    QString dayKey;
    bool isPeak = false;
    bool isLast = false;

    // `n`, "|" and the trade's close time.
    QString id() const;
    bool operator==(const Point&) const = default;
};

struct Curve {
    std::vector<Point> points;
    std::optional<double> peakValue; // never below 0; none without points
    std::optional<Point> last;
    std::vector<std::size_t> dayStarts; // indexes where a new day key begins

    bool operator==(const Curve&) const = default;
};

// Today's pair row: the day's net and counts.
struct TodayCounts {
    std::optional<double> net;
    std::int64_t trades = 0;
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t longs = 0;
    std::int64_t shorts = 0;

    bool operator==(const TodayCounts&) const = default;
};

// Trades with a net or a close time, by close time (stable; unreadable times first).
std::vector<Trade> closedTrades(const DashboardData& data);

Curve curve(const DashboardData& data);

// The list decides while it holds what the server counts; otherwise the server's figures.
Totals build(const DashboardData& data, const QDateTime& now);
// The same, with the curve of `data` that the caller has built already.
Totals build(const DashboardData& data, const QDateTime& now, const Curve& curve);

// Gross win over gross loss, two decimals; none without a loss.
std::optional<double> profitFactor(const std::vector<Trade>& trades);

std::int64_t winCount(const std::vector<Trade>& trades);
std::int64_t lossCount(const std::vector<Trade>& trades);

TodayCounts todayCounts(const DashboardData& data);

// The trade's Tashkent calendar day "yyyy-MM-dd", else "tk:" and the "MM-dd" of its
// Tashkent close text, else empty.
QString dayKey(const Trade& trade);

// "13 дек" for a "tk:" key, "13 декабря" for a dated key, else "—".
QString dayTitle(const QString& key);

// "Сделка 3 · 13 декабря 14:05 · лонг".
QString pointCaption(const Point& point);

// "пик +850.00 $ · отдано 250.00 $".
QString peakLine(const Totals& totals);

// "21 сделка · 12/9".
QString tradeCountLine(std::int64_t count, std::int64_t wins, std::int64_t losses);

// "57%", "57.5%", "—".
QString winRateText(std::optional<double> rate);

// "PF 1.50", "PF —".
QString profitFactorText(std::optional<double> factor);

} // namespace AllTime
