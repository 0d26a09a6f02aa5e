/*
 * Flattens the store's day data, bars and open position into one value that the chart can draw and
 * compare. The one-argument fromStore builds the trade marks and passes them to the two-argument
 * form, which does the rest, so a caller can keep its marks between rebuilds. Prices are checked
 * one by one, so a missing level, stop or target drops just its own line.
 */
#include "chart/chartinput.h"

#include "model/servertime.h"
#include "store/dashboardstore.h"

#include <cmath>

namespace {

// Zero, negatives, NaN and infinity all count as no price.
bool usable(std::optional<double> v) {
    return v && std::isfinite(*v) && *v > 0;
}

std::optional<double> epochSeconds(const std::optional<QDateTime>& moment) {
    if (!moment)
        return std::nullopt;
    return double(moment->toMSecsSinceEpoch()) / 1000.0;
}

} // namespace

std::optional<Calc::Position> ChartInput::chartPosition(const DashboardStore& store) {
    return store.calcPosition();
}

ChartInput ChartInput::fromStore(const DashboardStore& store) {
    const std::optional<DashboardData>& d = store.data();
    return fromStore(store, d ? tradeMarks(*d) : std::vector<ChartTradeMark>{});
}

std::vector<ChartTradeMark> ChartInput::tradeMarks(const DashboardData& data) {
    std::vector<ChartTradeMark> marks;
    if (!data.trades)
        return marks;
    for (const Trade& trade : *data.trades) {
        // The negated comparison also skips a NaN entry, which `<= 0` would let through.
        if (!trade.entry || !(*trade.entry > 0))
            continue;
        const std::optional<double> openT = epochSeconds(parseStamp(trade.openUtc));
        if (!openT)
            continue;
        ChartTradeMark mark;
        // A missing direction leaves the mark short.
        mark.isLong = trade.dir && trade.dir->toUpper() == QLatin1String("LONG");
        mark.entry = *trade.entry;
        mark.exit = trade.exit;
        mark.openT = *openT;
        mark.closeT = epochSeconds(parseStamp(trade.closeUtc));
        mark.win = trade.net && *trade.net > 0;
        marks.push_back(mark);
    }
    return marks;
}

ChartInput ChartInput::fromStore(const DashboardStore& store, std::vector<ChartTradeMark> marks) {
    ChartInput in;
    const std::optional<DashboardData>& d = store.data();
    if (d)
        in.instrument = Calc::instrument(*d);
    // Filled before the price, whose last fallback reads the final bar's close.
    in.bars = store.chartBars();
    in.priceStale = store.livePriceStale();

    if (store.position() && usable(store.position()->price))
        in.price = store.position()->price;
    else if (d && d->live && usable(d->live->price))
        in.price = d->live->price;
    else if (!in.bars.empty())
        in.price = in.bars.back().c;

    // Levels marked not ok are left out here, but the trend lines below still receive their block.
    if (d && d->levels && d->levels->ok != false) {
        const LevelsInfo& lv = *d->levels;
        if (usable(lv.vah))
            in.levels.push_back({ChartLevelKind::vah, *lv.vah});
        if (usable(lv.poc))
            in.levels.push_back({ChartLevelKind::poc, *lv.poc});
        if (usable(lv.val))
            in.levels.push_back({ChartLevelKind::val, *lv.val});
    }

    const std::optional<LevelsInfo> levelsBlock =
        d && d->levels ? d->levels : std::optional<LevelsInfo>(LevelsInfo{});
    in.trend =
        ChartMath::trendLines(levelsBlock, store.bars(), in.bars, d ? d->longLevel : std::nullopt,
                              d ? d->shortLevel : std::nullopt, d ? d->atr14 : std::nullopt,
                              d ? d->trendAwayThr : std::nullopt, d ? d->hasTrendLevels : false);
    if (in.trend) {
        in.levels.push_back({ChartLevelKind::long_, in.trend->up});
        in.levels.push_back({ChartLevelKind::short_, in.trend->down});
    }

    // Orders need the trading day to read the opening time, so without day data the input ends
    // here, and the given marks are not used.
    if (!d)
        return in;
    // The entry gates the whole group: without a usable one, no stop, target or trail is drawn
    // either.
    if (const std::optional<Calc::Position> p = chartPosition(store); p && usable(p->entry)) {
        const std::optional<double> t = epochSeconds(parseShortStamp(p->openTk, d->tradingDay));
        in.orders.push_back({ChartOrderKind::entry, *p->entry, t});
        if (usable(p->sl))
            in.orders.push_back({ChartOrderKind::stop, *p->sl, t});
        if (usable(p->tp))
            in.orders.push_back({ChartOrderKind::target, *p->tp, t});
        // The arming price matters only until the trail becomes active.
        if (p->trailOn && !p->trailActive && usable(p->trailArm))
            in.orders.push_back({ChartOrderKind::trail, *p->trailArm, t});
        // The initial stop gets its own line once the stop has moved: 2400 against 2405 gives two
        // lines, equal prices just one.
        if (p->originSl && p->sl && usable(p->originSl) && std::abs(*p->originSl - *p->sl) > 1e-6)
            in.orders.push_back({ChartOrderKind::stopInit, *p->originSl, t});
        in.entryT = t;
    }

    in.trades = std::move(marks);
    return in;
}
