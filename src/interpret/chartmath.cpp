/*
 * Measures the average true range of candles and places an upper and a lower line from the best
 * source at hand. trendLines works down a ladder: lines passed in, lines found in the settings or
 * levels, the value area widened by a stated threshold, and last the value area widened by a floor
 * or a multiple of the range. It calls atr only when no ready-made range exists. Nothing is stored
 * between calls.
 */
#include "interpret/chartmath.h"

#include <algorithm>
#include <cmath>

namespace ChartMath {

namespace {

constexpr int atrPeriod = 14;
constexpr double defaultFloorPts = 40;
constexpr double defaultAtrK = 2;

// Equal, zero, negative, missing and non-finite borders all fail.
bool ordered(std::optional<double> down, std::optional<double> up) {
    return down && up && std::isfinite(*down) && std::isfinite(*up) && 0 < *down && *down < *up;
}

// The earliest present value wins, even if it is zero or not finite; the callers check afterwards.
template <typename T> std::optional<T> firstOf(std::initializer_list<std::optional<T>> candidates) {
    for (const auto& c : candidates) {
        if (c)
            return c;
    }
    return std::nullopt;
}

} // namespace

std::optional<double> atr(const std::vector<Bar>& bars, int period) {
    if (period < 1 || bars.size() < static_cast<std::size_t>(period))
        return std::nullopt;
    const auto p = static_cast<double>(period);
    // The first candle has no previous close, so its range is just high minus low.
    double a = bars.front().h - bars.front().l;
    for (std::size_t i = 1; i < bars.size(); ++i) {
        const Bar& b = bars[i];
        const double prevClose = bars[i - 1].c;
        const double tr =
            std::max({b.h - b.l, std::abs(b.h - prevClose), std::abs(b.l - prevClose)});
        const auto n = static_cast<double>(i);
        // With period 2 and true ranges 4, 6, 8, the mean gives (4 + 6) / 2 = 5, then smoothing
        // gives (5 × 1 + 8) / 2 = 6.5.
        if (n < p)
            a = (a * n + tr) / (n + 1);
        else
            a = (a * (p - 1) + tr) / p;
    }
    if (!std::isfinite(a))
        return std::nullopt;
    return a;
}

std::optional<TrendLines> trendLines(const std::optional<LevelsInfo>& levels,
                                     const std::optional<BarsPayload>& bars,
                                     const std::vector<Bar>& candles,
                                     std::optional<double> longLevel,
                                     std::optional<double> shortLevel, std::optional<double> atr14,
                                     std::optional<double> trendAwayThr, bool hasTrendLevels) {
    // One settings block is taken whole; fields missing from the levels' block are not filled from
    // the bars' block.
    std::optional<TrendAwayInfo> info;
    if (levels && levels->trendAway)
        info = levels->trendAway;
    else if (bars)
        info = bars->trendAway;

    if (info && info->on == false)
        return std::nullopt;

    const std::optional<double> statedThr = trendAwayThr ? trendAwayThr
                                            : info       ? info->thr
                                                         : std::nullopt;

    // Lines the day data states outright are taken or refused as they are: a broken pair from
    // the server must not be replaced by lines of our own.
    if (hasTrendLevels) {
        if (!ordered(shortLevel, longLevel))
            return std::nullopt;
        return TrendLines{*longLevel, *shortLevel, statedThr, LineSource::server};
    }

    // Each side is resolved on its own, so the pair may mix sources and has to pass the order test
    // below.
    const std::optional<double> up = firstOf<double>(
        {longLevel, info ? info->up : std::nullopt, levels ? levels->long_ : std::nullopt});
    const std::optional<double> down = firstOf<double>(
        {shortLevel, info ? info->down : std::nullopt, levels ? levels->short_ : std::nullopt});
    if (ordered(down, up))
        return TrendLines{*up, *down, statedThr, LineSource::server};

    if (!levels || levels->ok == false)
        return std::nullopt;
    const std::optional<double> val = levels->val;
    const std::optional<double> vah = levels->vah;
    if (!val || !vah || !std::isfinite(*val) || !std::isfinite(*vah) || *val <= 0 || *val > *vah)
        return std::nullopt;

    // A value area of 1990–2010 with a threshold of 30 gives lines at 1960 and 2040.
    if (statedThr && std::isfinite(*statedThr) && *statedThr > 0)
        return TrendLines{*vah + *statedThr, *val - *statedThr, statedThr, LineSource::server};

    const double floor = info && info->minPts ? *info->minPts : defaultFloorPts;
    const double k = info && info->atrK ? *info->atrK : defaultAtrK;
    std::optional<double> range = firstOf<double>(
        {atr14, info ? info->atr : std::nullopt, levels->atr, bars ? bars->atr : std::nullopt});
    // Ranges that came ready-made take precedence over one worked out from the candles.
    if (!range)
        range = atr(candles, atrPeriod);
    const LineSource source = range ? LineSource::computed : LineSource::floorOnly;
    // With the defaults, a range of 15 gives 30 and the floor of 40 wins, while a range of 25
    // gives 50. A missing range counts as 0.
    const double d = std::max(floor, k * range.value_or(0));
    return TrendLines{*vah + d, *val - d, d, source};
}

} // namespace ChartMath
