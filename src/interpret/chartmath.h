#pragma once

#include "model/bar.h"
#include "model/barspayload.h"
#include "model/levelsinfo.h"

#include <optional>
#include <vector>

// Where the chart draws the LONG and SHORT trend-away borders, and the average true range
// they may depend on.
namespace ChartMath {

enum class LineSource {
    server,    // lines or threshold stated by the server
    computed,  // value area ± max(floor, k × ATR) with an ATR known
    floorOnly, // value area ± the floor, no ATR known
};

struct TrendLines {
    double up = 0;
    double down = 0;
    std::optional<double> thr;
    LineSource source = LineSource::server;

    bool operator==(const TrendLines&) const = default;
};

// Average true range: the mean of the first `period` true ranges, then Wilder's smoothing.
// None with fewer candles than the period.
std::optional<double> atr(const std::vector<Bar>& bars, int period);

// The trend-away lines from the server's own lines, its settings and the value area; none when
// they are switched off or cannot be placed.
std::optional<TrendLines> trendLines(const std::optional<LevelsInfo>& levels,
                                     const std::optional<BarsPayload>& bars,
                                     const std::vector<Bar>& candles,
                                     std::optional<double> longLevel,
                                     std::optional<double> shortLevel, std::optional<double> atr14,
                                     std::optional<double> trendAwayThr, bool hasTrendLevels);

} // namespace ChartMath
