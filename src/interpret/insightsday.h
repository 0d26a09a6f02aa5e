#pragma once

// The trading day's closed trades as the Now and Trades tabs list them, the day's summary and
// the statistics of any filtered list.

#include "interpret/tradeoutcome.h"
#include "model/dashboarddata.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace Insights {

// One closed trade of the day list.
struct DayTrade {
    std::int64_t n = 0; // 1-based position in time order
    Trade trade;
    std::optional<double> r; // from the day's signal that produced the trade
    double cum = 0;          // running net up to and including this trade
    CloseKind kind = CloseKind::other;

    // The list identity: the trade's own.
    QString id() const { return trade.id(); }
    bool operator==(const DayTrade&) const = default;
};

// Statistics of a list of trades, money in dollars.
struct Summary {
    std::optional<double> net;
    std::int64_t count = 0;
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t be = 0;
    std::optional<double> winRate;
    std::optional<double> profitFactor;
    std::optional<double> expectancy;
    double fees = 0;
    std::optional<DayTrade> best;
    std::optional<DayTrade> worst;
    std::int64_t longs = 0;
    std::int64_t shorts = 0;
    std::optional<double> peak;
    std::optional<double> drawdown;
    std::optional<double> balance;
    std::optional<double> balanceStart;
    bool balanceFromAtas = false;
    std::optional<double> openPnl;

    bool operator==(const Summary&) const = default;
};

struct PeakAndDrawdown {
    std::optional<double> peak;
    std::optional<double> drawdown;

    bool operator==(const PeakAndDrawdown&) const = default;
};

struct DayBalance {
    std::optional<double> balance;
    std::optional<double> balanceStart;
    bool fromAtas = false;

    bool operator==(const DayBalance&) const = default;
};

// The trading day's trades by close time (stable; unreadable times first), numbered from 1.
std::vector<DayTrade> dayTrades(const DashboardData& data);

// The whole day: the list's statistics plus fees (estimated where the server sent none),
// peak and drawdown, balance and the open position's result.
Summary summary(const DashboardData& data, const QDateTime& now);
// The same over the day's trades already listed by `dayTrades`.
Summary summary(const DashboardData& data, const std::vector<DayTrade>& trades,
                const QDateTime& now);

// Statistics of any list; no peak, drawdown, balance or open result.
Summary listSummary(const std::vector<DayTrade>& trades);

// Outcome 0 all, 1 wins, 2 losses (other values pass nothing); side 1 longs, 2 shorts (other
// values pass everything).
std::vector<DayTrade> filterTrades(const std::vector<DayTrade>& trades, int outcome, int side);
// Whether one trade passes that filter (for going over a large list without copying it).
bool passesFilter(const Trade& trade, int outcome, int side);

std::vector<DayTrade> winners(const std::vector<DayTrade>& trades);
std::vector<DayTrade> losers(const std::vector<DayTrade>& trades);
// How many winners and losers, without copying them out.
std::int64_t winCount(const std::vector<DayTrade>& trades);
std::int64_t lossCount(const std::vector<DayTrade>& trades);
// Trades without net or within the win/loss threshold.
std::vector<DayTrade> breakEvenTrades(const std::vector<DayTrade>& trades);
// Trades whose upper-cased direction equals `direction` exactly.
std::vector<DayTrade> tradesWithDir(const std::vector<DayTrade>& trades, const QString& direction);

// "13 декабря" for a key starting "yyyy-MM-dd"; "—" otherwise.
QString dayTitle(const std::optional<QString>& key);

// The server's day peak and drawdown, else those of the running sums.
PeakAndDrawdown peakAndDrawdown(const std::optional<Stats>& stats,
                                const std::vector<DayTrade>& trades, double sum);

// The platform's balance while fresh (at most 120 s old), else start + realised + unrealised.
DayBalance dayBalance(const DashboardData& data, const QDateTime& now);

// The unrealised result of a position that is really open.
std::optional<double> openPnl(const DashboardData& data);

} // namespace Insights
