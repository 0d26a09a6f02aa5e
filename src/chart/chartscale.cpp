/*
 * Turns bar counts, prices and gestures into a run of bars, a vertical range, grid ticks and a new
 * window or offset. An offset counts the bars scrolled out on the newest side, so visibleRange,
 * zoom and pan all clamp it between 0 and the bars that do not fit the window. yRange takes in
 * bars and price first, then orders, then levels, and returns a hold. No state is kept here: the
 * caller passes that hold to the next call to keep the range steady.
 */
#include "chart/chartscale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ChartLayout {

namespace {
constexpr double maxInt = static_cast<double>(std::numeric_limits<int>::max());
constexpr double minInt = static_cast<double>(std::numeric_limits<int>::min());
} // namespace

// Casting NaN or an out-of-range double to int is undefined behaviour, so those cases return
// before the cast.
int truncToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= maxInt)
        return std::numeric_limits<int>::max();
    if (value <= minInt)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int roundToInt(double value) {
    return truncToInt(std::round(value));
}

int autoWindow(std::optional<double> entryT, std::optional<double> lastT, bool noBars) {
    if (!entryT || !lastT || noBars || !std::isfinite(*entryT) || !std::isfinite(*lastT))
        return 60;
    // The entry is floored to its minute: entry 630 and last 1800 give (1800 − 600) / 60 = 20
    // minutes, plus 16, so 36 bars.
    const double minutes = (*lastT - std::floor(*entryT / 60) * 60) / 60;
    // Clamped in floating point first, so a far-off time never reaches the int conversion.
    const double m = std::clamp(std::round(minutes) + 16, 30.0, 60.0);
    return static_cast<int>(m);
}

std::pair<int, int> visibleRange(int count, int window, int offset) {
    if (count < 1)
        return {0, 0};
    const int w = window >= 1 ? std::min(count, window) : 1;
    // With 100 bars, a window of 30 and an offset of 80, the offset stops at 70 and the result is
    // {0, 30}, so the view stays full.
    const int o = std::clamp(offset, 0, count - w);
    const int end = count - o;
    return {end - w, end};
}

std::optional<YRange> yRange(const std::vector<double>& lows, const std::vector<double>& highs,
                             std::optional<double> price, const std::vector<ChartOrder>& orders,
                             const std::vector<ChartLevel>& levels, bool showAll,
                             const std::set<ChartLevelKind>& forced,
                             const std::optional<YHold>& hold) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    double lo = inf;
    double hi = -inf;
    for (const double v : lows) {
        if (std::isfinite(v))
            lo = std::min(lo, v);
    }
    for (const double v : highs) {
        if (std::isfinite(v))
            hi = std::max(hi, v);
    }
    if (price && std::isfinite(*price)) {
        lo = std::min(lo, *price);
        hi = std::max(hi, *price);
    }
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return std::nullopt;

    // Orders: measured against the bars and price alone.
    const double baseLo = lo;
    const double baseHi = hi;
    const double a = std::max((baseHi - baseLo) * 0.8, 2.0);
    const double b = a * 1.35;
    QSet<QString> included;
    for (const ChartOrder& order : orders) {
        if (!std::isfinite(order.price))
            continue;
        const QString key = lineKey(order.kind);
        // A line kept last time gets the wider allowance, so it does not flicker at the limit. For
        // bars from 100 to 110, a is 8 and b is 10.8: an order at 119 stays if held but cannot
        // join anew. Entry orders are taken at any distance.
        const double allowance = hold && hold->lines.contains(key) ? b : a;
        double d = 0;
        if (order.price < baseLo)
            d = baseLo - order.price;
        else if (order.price > baseHi)
            d = order.price - baseHi;
        if (order.kind == ChartOrderKind::entry || d <= allowance) {
            lo = std::min(lo, order.price);
            hi = std::max(hi, order.price);
            included.insert(key);
        }
    }

    // Levels: a band around the range so far.
    double m = (hi - lo) * 0.35;
    if (m <= 8)
        m = 8;
    YRange out;
    // The band is tested before any level widens the range, so the order of the levels does not
    // decide which ones get in.
    for (const ChartLevel& level : levels) {
        if (!std::isfinite(level.price))
            continue;
        const bool inBand = level.price >= lo - m && level.price <= hi + m;
        if (showAll || forced.count(level.kind) || inBand)
            out.inside.push_back(level);
        else
            out.off.push_back(level);
    }
    for (const ChartLevel& level : out.inside) {
        lo = std::min(lo, level.price);
        hi = std::max(hi, level.price);
    }

    double lo0 = lo;
    double hi0 = hi;
    if (hi - lo < 6) {
        const double mid = (lo + hi) / 2;
        lo0 = mid - 3;
        hi0 = mid + 3;
    }
    const double pad = (hi0 - lo0) * 0.08;
    lo = lo0 - pad;
    hi = hi0 + pad;
    // While the held span is at most 2.5 times the new one, an edge moves only when the content
    // passes it: content 100 to 112 with a hold of 99 to 111 gives 99 to 112.96. A wider hold is
    // dropped, so the chart can tighten again.
    if (hold && hold->lo < hold->hi && (hold->hi - hold->lo) * 0.4 <= hi - lo) {
        lo = lo0 < hold->lo ? lo0 - pad : hold->lo;
        hi = hi0 > hold->hi ? hi0 + pad : hold->hi;
    }
    out.lo = lo;
    out.hi = hi;
    out.hold = YHold{lo, hi, included};
    return out;
}

double priceStep(double span, double divisions) {
    static constexpr std::array steps{1.0, 2.0, 2.5, 5.0, 10.0, 20.0, 25.0, 50.0, 100.0};
    const double raw = span / divisions;
    if (std::isnan(raw))
        return 200;
    if (raw <= 0.5)
        return 0.5;
    for (const double step : steps) {
        if (step >= raw)
            return step;
    }
    return 200;
}

std::vector<double> priceTicks(double lo, double hi, double divisions) {
    std::vector<double> out;
    if (!(lo < hi))
        return out;
    const double step = priceStep(hi - lo, divisions);
    const double first = step * std::ceil(lo / step);
    // Multiplying from the first tick keeps rounding errors from adding up: 99 to 111 in 5
    // divisions has step 2.5 and ticks from 100 to 110. The cap bounds the loop when even the
    // largest step is small for the span.
    for (int i = 0; i < 40; ++i) {
        const double v = first + step * i;
        if (!(v <= hi))
            break;
        out.push_back(v);
    }
    return out;
}

std::pair<int, int> zoom(int count, int baseWindow, int baseOffset, double scale) {
    const double b = std::max(baseWindow, 1);
    const double s = std::isnan(scale) ? 0.05 : std::max(scale, 0.05);
    const double w = std::clamp(std::round(b / s), double(minWindow), double(maxWindow));
    const int window = static_cast<int>(w);
    const auto [start, end] = visibleRange(count, baseWindow, baseOffset);
    (void)start;
    // The right edge stays put where it can: 200 bars, window 60, offset 20 and scale 2 give {30,
    // 20}. At scale 0.25 the window of 240 exceeds the bars, so the offset becomes 0.
    const int largest = std::max(count - std::min(window, count), 0);
    const int offset = std::clamp(count - end, 0, largest);
    return {window, offset};
}

int pan(int count, int window, int baseOffset, double dx, double pitch) {
    const int w = std::min(window, count);
    const int largest = std::max(count - w, 0);
    if (!(pitch > 0) || !std::isfinite(dx))
        return std::clamp(baseOffset, 0, largest);
    // Summed in floating point and clamped there, so a wild dx never overflows an int.
    const double raw = double(baseOffset) + std::round(dx / pitch);
    return static_cast<int>(std::clamp(raw, 0.0, double(largest)));
}

} // namespace ChartLayout
