#pragma once

// The chart's scale: which bars a window shows, the price range that holds them and the bot's
// lines, the grid, and the window and offset after a pinch or a drag. Pure functions.

#include "chart/chartlevel.h"

#include <QSet>
#include <QString>

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace ChartLayout {

inline constexpr int minWindow = 15;
inline constexpr int maxWindow = 1440;

// The price range of the previous render of the same configuration, with the keys of the
// order lines that were kept inside it.
struct YHold {
    double lo = 0;
    double hi = 0;
    QSet<QString> lines;
    bool operator==(const YHold&) const = default;
};

struct YRange {
    double lo = 0;
    double hi = 0;
    std::vector<ChartLevel> inside;
    std::vector<ChartLevel> off;
    YHold hold;
    bool operator==(const YRange&) const = default;
};

// 60 bars, or 30…60 growing with the open position's age.
int autoWindow(std::optional<double> entryT, std::optional<double> lastT, bool noBars);

// [start, end) of the bars a window shows, `offset` newest bars scrolled out at the right.
std::pair<int, int> visibleRange(int count, int window, int offset);

// None when nothing finite is there to scale.
std::optional<YRange> yRange(const std::vector<double>& lows, const std::vector<double>& highs,
                             std::optional<double> price, const std::vector<ChartOrder>& orders,
                             const std::vector<ChartLevel>& levels, bool showAll,
                             const std::set<ChartLevelKind>& forced,
                             const std::optional<YHold>& hold);

double priceStep(double span, double divisions);
std::vector<double> priceTicks(double lo, double hi, double divisions);

// (window, offset) after a pinch of `scale` from the base window and offset.
std::pair<int, int> zoom(int count, int baseWindow, int baseOffset, double scale);
// The offset after a horizontal drag of dx points from the base offset.
int pan(int count, int window, int baseOffset, double dx, double pitch);

// A double used as an integer: rounded half away from zero, never converted when it is not
// finite or lies outside the int range (clamped to the nearest bound instead; NaN gives 0).
int roundToInt(double value);
// The same without rounding (towards zero).
int truncToInt(double value);

} // namespace ChartLayout
