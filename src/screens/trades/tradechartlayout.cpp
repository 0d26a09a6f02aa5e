/*
 * Turns a day's closed trades and a canvas size into the positions, sizes and colours of the P&L
 * chart. TradeChartLayout::make fixes the bands and the value range; its x() and y() then place
 * what TradeChartScene::make builds from the trades. Value indexes run one ahead of trade indexes,
 * because value 0 is the start of the day, so trade i sits at x(i + 1). The look-ups at the end
 * map a finger's x back to a trade by the same spacing, so a change to that spacing has to be made
 * in both places.
 */
#include "screens/trades/tradechartlayout.h"

#include "interpret/formatters.h"
#include "screens/trades/tradesview.h"

#include <algorithm>
#include <cmath>

namespace {

// The leading 0 keeps the list non-empty, so a maximum and a minimum exist even without trades.
std::vector<double> values(const std::vector<Insights::DayTrade>& trades) {
    std::vector<double> v{0};
    for (const Insights::DayTrade& t : trades)
        v.push_back(t.cum);
    return v;
}

// More trades than pixel columns: each column keeps its first, highest, lowest and last point,
// in their order, which draws the same ink as every step inside it at a fraction of the cost.
std::vector<QPointF> thinnedCurve(const std::vector<QPointF>& points) {
    std::vector<QPointF> out;
    out.reserve(points.size());
    // Points must arrive in x order: a column ends at the first point whose floored x differs.
    for (std::size_t begin = 0; begin < points.size();) {
        const double column = std::floor(points[begin].x());
        std::size_t end = begin + 1;
        std::size_t top = begin;
        std::size_t bottom = begin;
        for (; end < points.size() && std::floor(points[end].x()) == column; ++end) {
            if (points[end].y() < points[top].y())
                top = end;
            if (points[end].y() > points[bottom].y())
                bottom = end;
        }
        // The four indexes already ascend, so comparing neighbours is enough to drop repeats: a
        // column holding a single point yields it once.
        std::size_t kept[] = {begin, std::min(top, bottom), std::max(top, bottom), end - 1};
        for (std::size_t i = 0; i < 4; ++i)
            if (i == 0 || kept[i] != kept[i - 1])
                out.push_back(points[kept[i]]);
        begin = end;
    }
    return out;
}

// Bars whose centres share a pixel column with others of the same colour and side become one
// bar over all of them: at that density they overlap anyway, and a day of thousands of trades
// draws a few hundred shapes.
std::vector<TradeChartScene::Bar> mergedBars(const std::vector<TradeChartScene::Bar>& bars,
                                             double mid) {
    std::vector<TradeChartScene::Bar> out;
    std::size_t columnStart = 0;
    // NaN equals nothing, so the first bar opens a column whatever its x.
    double column = std::nan("");
    for (const TradeChartScene::Bar& bar : bars) {
        const double at = std::floor(bar.rect.center().x());
        if (at != column) {
            column = at;
            // The search below starts here, so a bar merges only within its own column; this
            // relies on bars coming in x order.
            columnStart = out.size();
        }
        // A losing bar starts on the middle line and the others end on it, at least 2 pt tall, so
        // the top edge alone tells the side.
        const bool down = bar.rect.top() >= mid;
        const auto same = std::find_if(
            out.begin() + std::ptrdiff_t(columnStart), out.end(), [&](const auto& other) {
                return other.color == bar.color && (other.rect.top() >= mid) == down;
            });
        if (same == out.end())
            out.push_back(bar);
        else
            same->rect = same->rect.united(bar.rect);
    }
    return out;
}

} // namespace

// For a canvas of 360 by 300 the plot is 308 wide, the curve band 180 high, and the bars start at
// 202 and take 80, which leaves 18 below them for the trade numbers.
TradeChartLayout TradeChartLayout::make(double w, double h,
                                        const std::vector<Insights::DayTrade>& trades) {
    TradeChartLayout l;
    l.width = w - l.left - 8;
    l.lineH = 0.6 * h;
    l.barTop = l.lineH + 22;
    l.barH = h - l.barTop - 18;
    const std::vector<double> v = values(trades);
    l.hi = *std::max_element(v.begin(), v.end());
    l.lo = *std::min_element(v.begin(), v.end());
    l.count = static_cast<int>(v.size());
    return l;
}

// Four trades make five values and four steps. Without trades the divisor stays 1 and the step is
// the whole width.
double TradeChartLayout::step() const {
    return width / std::max(count - 1, 1);
}

double TradeChartLayout::x(int j) const {
    return left + step() * j;
}

double TradeChartLayout::plotH() const {
    return std::max(lineH - 30 - 24, 1.0);
}

// The greatest value lands 30 below the top and the smallest 24 above the band's end. With a band
// of 180, hi 300 and lo −100, zero falls at 30 + 126 · 300 / 400 = 124.5. A range of 1 or less is
// treated as 1, which avoids dividing by zero on a flat day.
double TradeChartLayout::y(double value) const {
    const double d = hi - lo <= 1 ? 1 : hi - lo;
    return 30 + plotH() * (hi - value) / d;
}

TradeChartScene TradeChartScene::make(double w, double h,
                                      const std::vector<Insights::DayTrade>& trades,
                                      double textScale) {
    TradeChartScene s;
    const TradeChartLayout& l = s.layout = TradeChartLayout::make(w, h, trades);
    const std::vector<double> v = values(trades);
    const int n = static_cast<int>(trades.size());
    s.y0 = l.y(0);

    for (const double level : {l.hi, 0.0, l.lo}) {
        if (level != 0 && std::abs(level) <= 1)
            continue;
        s.levels.push_back({l.y(level),
                            level == 0 ? QStringLiteral("0") : TradesView::compactMoney(level),
                            level == 0});
    }

    // Each trade adds two points at its own x, the old total and then the new one, so the line
    // runs level between trades and jumps at them.
    s.curve.push_back({l.left, s.y0});
    for (int j = 1; j <= n; ++j) {
        s.curve.push_back({l.x(j), l.y(v[size_t(j - 1)])});
        s.curve.push_back({l.x(j), l.y(v[size_t(j)])});
    }
    if (l.step() < 1)
        s.curve = thinnedCurve(s.curve);

    // Both searches return the first of equal values, and index 0 means the start of the day, not
    // a trade.
    const int peak = int(std::max_element(v.begin(), v.end()) - v.begin());
    const int minimum = int(std::min_element(v.begin(), v.end()) - v.begin());
    const auto tag = [&](const QString& prefix, int index, bool above) {
        const double px = l.x(index);
        return ChartLayout::tagRect(prefix + Insights::formatMoney(v[size_t(index)], true, false),
                                    above, px >= l.left + l.width - 18, px <= l.left + 18, px,
                                    l.y(v[size_t(index)]), w, 0, l.lineH, textScale);
    };
    // A day that never rose above zero has its peak at the start and gets neither circle nor tag;
    // the minimum is treated likewise below.
    if (v[size_t(peak)] > 0) {
        s.peak = Mark{{l.x(peak), l.y(v[size_t(peak)])}, false};
        s.peakTag = tag(QStringLiteral("пик "), peak, true);
    }
    if (v[size_t(minimum)] < 0)
        s.minTag = tag(QStringLiteral("мин. "), minimum, false);
    // The peak's tag goes first, so a label it hides no longer counts as an obstacle for the
    // minimum's tag.
    for (std::optional<ChartLayout::TagBox>* box : {&s.peakTag, &s.minTag})
        if (*box)
            TradeChart::keepLabelsClear(**box, s.levels, l.left, w);

    const int last = n;
    const double lastValue = v[size_t(last)];
    const QPointF lastPoint{l.x(last), l.y(lastValue)};
    // Running totals of 0, 100, 50 end on neither extreme and get an end point in the positive
    // colour. Without trades both extremes are the start itself, and the check for a negative
    // value leaves that unmarked.
    if (last == peak && last != minimum) {
        // The peak's circle marks it.
    } else if (last == minimum) {
        if (lastValue < 0)
            s.end = Mark{lastPoint, true};
    } else {
        s.end = Mark{lastPoint, lastValue < 0};
    }

    if (n >= 1) {
        // Starting at 1 keeps the division below valid when every net is zero or missing.
        double maxAbs = 1;
        for (const Insights::DayTrade& t : trades)
            maxAbs = std::max(maxAbs, std::abs(t.trade.net.value_or(0)));
        const double bw = std::clamp(l.step() * 0.6, 2.0, 10.0);
        const double mid = l.barTop + l.barH / 2;
        for (int i = 0; i < n; ++i) {
            const Insights::DayTrade& t = trades[size_t(i)];
            const double net = t.trade.net.value_or(0);
            // With a band of 80 and a largest result of 200, a net of 50 gives 40 · 50 / 200 = 10
            // pt. The floor of 2 keeps a zero or missing net visible, drawn above the middle.
            const double bh = std::max(l.barH / 2 * std::abs(net) / maxAbs, 2.0);
            const bool down = t.trade.net && *t.trade.net < 0;
            // Break-even decides the colour only; the side still follows the sign of the net.
            const bool be = t.kind == CloseKind::be || t.kind == CloseKind::bePlus;
            s.bars.push_back({QRectF(l.x(i + 1) - bw / 2, down ? mid : mid - bh, bw, bh),
                              be     ? BarColor::breakEven
                              : down ? BarColor::negative
                                     : BarColor::positive});
        }
        if (l.step() < 1)
            s.bars = mergedBars(s.bars, mid);
    }

    for (const int p : TradeChart::numberedTrades(n))
        s.numbers.push_back({{l.x(p), h - 3}, QString::number(p)});
    return s;
}

namespace TradeChart {

// Compares identities rather than whole trades, so a trade is still found after its figures have
// changed.
std::optional<int> indexOfTrade(const std::vector<Insights::DayTrade>& trades,
                                const Insights::DayTrade& trade) {
    const QString id = trade.id();
    for (size_t i = 0; i < trades.size(); ++i)
        if (trades[i].id() == id)
            return int(i);
    return std::nullopt;
}

// `count` is the number of trades, not of values. With left 44, width 300 and 3 trades the
// candidates are 144, 244 and 344.
std::optional<int> nearestTrade(double left, double width, double fingerX, int count) {
    if (count <= 0 || !(width > 0))
        return std::nullopt;
    int best = 0;
    double bestDistance = std::abs(left + width / count - fingerX);
    for (int i = 1; i < count; ++i) {
        const double distance = std::abs(left + width * (i + 1) / count - fingerX);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<int> tappedTrade(const TradeChartLayout& layout, double x, int count) {
    const double step = layout.step();
    if (count <= 0 || !(step > 0))
        return std::nullopt;
    // With left 44 and a step of 100 the first trade's column runs from 94 up to 194; a tap at 80
    // gives −1 and picks nothing. The range is checked before the conversion to int, so a far-off
    // x cannot overflow it.
    const double i = std::floor((x - layout.left - step / 2) / step);
    if (i < 0 || i >= count)
        return std::nullopt;
    return int(i);
}

void keepLabelsClear(ChartLayout::TagBox& tag, std::vector<TradeChartScene::Level>& levels,
                     double left, double right) {
    // A label's line is at most a tag's height at the largest text size.
    constexpr double labelHeight = ChartLayout::tagHeight;
    const double labelsEnd = left - 6;
    const auto covers = [&](const TradeChartScene::Level& level) {
        // Two boxes overlap vertically when their centres are closer than half their summed
        // heights.
        return level.labelShown && tag.x < labelsEnd &&
               std::abs(tag.y + tag.height / 2 - level.y) < (tag.height + labelHeight) / 2;
    };
    if (std::none_of(levels.begin(), levels.end(), covers))
        return;
    if (left + tag.width <= right - 4) {
        tag.x = left;
        return;
    }
    for (TradeChartScene::Level& level : levels)
        if (covers(level))
            level.labelShown = false;
}

// 17 trades show 1, 5, 10, 15 and 17.
std::vector<int> numberedTrades(int count) {
    std::vector<int> shown;
    for (int p = 1; p <= count; ++p)
        if (count < 13 || p == 1 || p % 5 == 0 || p == count)
            shown.push_back(p);
    return shown;
}

} // namespace TradeChart
