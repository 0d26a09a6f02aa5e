#pragma once

// How every screen judges a closed trade: win, loss or scratch, how it ended, and whether it
// belongs to the current trading day. One set of rules so that a trade is classed alike
// everywhere.

#include "model/dashboarddata.h"

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <vector>

#include <optional>

// How a closed trade ended.
enum class CloseKind { tp, sl, be, bePlus, other };

QString raw(CloseKind kind);
// Exactly the raw texts "tp", "sl", "be", "be+", "other"; anything else gives none.
std::optional<CloseKind> closeKindFromRaw(QStringView text);

// Reads the trade's exit code (`via`, else `exitReason`); total.
CloseKind classifyClose(const Trade& trade);

namespace TradeOutcome {

// Dollars a trade's net must exceed to count as a win (or fall below the negative of to count
// as a loss): the fees when they are at least one dollar, else one dollar.
double threshold(const Trade& trade);

// Strict comparisons: a net of exactly ± the threshold is a scratch. A trade without net is
// neither a win nor a loss.
bool isWin(const Trade& trade);
bool isLoss(const Trade& trade);

// The trades by close time, earliest first; a missing or unreadable close time counts as the
// distant past. Stable: equal times keep the list order.
std::vector<Trade> sortedByCloseTime(std::vector<Trade> trades);

} // namespace TradeOutcome

namespace Calc {

// The bot's trading day runs from 18:00 New York time on the evening before its date up to
// 18:00 New York time on its date, the start of the next one: half-open, so that every moment
// belongs to exactly one trading day in winter and summer alike.
struct TradingDayWindow {
    QDateTime start;
    QDateTime end;

    bool contains(const QDateTime& moment) const { return start <= moment && moment < end; }
    bool operator==(const TradingDayWindow&) const = default;
};

// The window of the trading day whose first ten characters name its date; none when the text
// is missing, shorter or not a date.
std::optional<TradingDayWindow> tradingDayWindow(const std::optional<QString>& tradingDay);

// The day data's trades that closed (else opened) within the trading day, in list order; the
// whole list when the trading day is unknown.
std::vector<Trade> tradingDayTrades(const DashboardData& data);

} // namespace Calc
