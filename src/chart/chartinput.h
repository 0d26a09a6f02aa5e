#pragma once

// Everything one plot draws, taken from the store in one go: the bars (fetched plus the minutes
// formed on the device), the current price, the bot's levels, the open position's orders and
// the day's trades.

#include "chart/chartlevel.h"
#include "interpret/calc.h"
#include "interpret/chartmath.h"
#include "model/bar.h"

#include <QString>

#include <optional>
#include <vector>

class DashboardStore;

struct ChartInput {
    std::vector<Bar> bars; // oldest first, as DashboardStore::chartBars gives them
    std::optional<double> price;
    std::vector<ChartLevel> levels; // VAH, POC, VAL, then LONG, SHORT
    std::vector<ChartOrder> orders; // entry, stop, target, trail, initial stop
    std::vector<ChartTradeMark> trades;
    QString instrument = QStringLiteral("—");
    std::optional<double> entryT;
    std::optional<ChartMath::TrendLines> trend;
    bool priceStale = false;

    static ChartInput fromStore(const DashboardStore& store);
    // The same with the marks of the store's day data made already: they change only with
    // the day data, and reading their times is most of the work.
    static ChartInput fromStore(const DashboardStore& store, std::vector<ChartTradeMark> marks);
    // The day's trades with an entry and a readable open time, as marks.
    static std::vector<ChartTradeMark> tradeMarks(const DashboardData& data);
    // The open position as the chart shows it; none without one.
    static std::optional<Calc::Position> chartPosition(const DashboardStore& store);

    // Whether a rebuilt input would draw anything different (the chart skips the rest).
    bool operator==(const ChartInput&) const = default;
};
