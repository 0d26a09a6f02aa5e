#pragma once

// The day's P&L chart laid out: the step curve of the running result over the closed trades,
// a bar per trade, the level lines, the peak and minimum tags, the end point, the trade numbers
// and the columns a tap picks a trade from. Pure geometry in canvas points (y down); the item
// only paints it and turns gestures into these look-ups.

#include "interpret/insightsday.h"
#include "ui/pricetag.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

struct TradeChartLayout {
    double left = 44;  // room for the value labels
    double width = 0;  // the plot's width; 8 pt kept on the right
    double lineH = 0;  // the curve band at the top
    double barTop = 0; // the bar band below it
    double barH = 0;
    double hi = 0; // the greatest value, never below the zero start
    double lo = 0; // the smallest, never above it
    int count = 1; // values: the zero start and one per trade

    static TradeChartLayout make(double w, double h, const std::vector<Insights::DayTrade>& trades);

    double step() const;
    // x of value index j (0 the start, i + 1 trade i).
    double x(int j) const;
    double plotH() const;
    double y(double value) const;

    bool operator==(const TradeChartLayout&) const = default;
};

struct TradeChartScene {
    struct Level {
        double y = 0;
        QString label; // "0", "+2.5k", "−340"
        bool zero = false;
        bool labelShown = true; // false where a tag would cover it
        bool operator==(const Level&) const = default;
    };
    // The point a tag or circle marks.
    struct Mark {
        QPointF point;
        bool negative = false; // the negative colour, else the positive (end) or highlight (peak)
        bool operator==(const Mark&) const = default;
    };
    enum class BarColor { positive, negative, breakEven };
    struct Bar {
        QRectF rect;
        BarColor color = BarColor::positive;
        bool operator==(const Bar&) const = default;
    };
    struct Number {
        QPointF bottomCentre;
        QString text;
        bool operator==(const Number&) const = default;
    };

    TradeChartLayout layout;
    double y0 = 0;
    std::vector<Level> levels;
    // The step line from the zero start; with more trades than pixel columns, each column's
    // first, highest, lowest and last point.
    std::vector<QPointF> curve;
    std::optional<Mark> peak;
    std::optional<ChartLayout::TagBox> peakTag;
    std::optional<ChartLayout::TagBox> minTag;
    std::optional<Mark> end;
    // One per trade; with more trades than pixel columns, one per column, colour and side.
    std::vector<Bar> bars;
    std::vector<Number> numbers;

    // `textScale`: the text-size ratio the tags are drawn at.
    static TradeChartScene make(double w, double h, const std::vector<Insights::DayTrade>& trades,
                                double textScale = 1);
};

namespace TradeChart {

// The first entry with the trade's identity.
std::optional<int> indexOfTrade(const std::vector<Insights::DayTrade>& trades,
                                const Insights::DayTrade& trade);

// The trade whose x is nearest to `fingerX`, the earlier one on a tie; none without trades or
// plot width.
std::optional<int> nearestTrade(double left, double width, double fingerX, int count);

// The tap column under `x`: each trade's column is one step wide, centred on its x.
std::optional<int> tappedTrade(const TradeChartLayout& layout, double x, int count);

// A tag never covers a level's label (the labels stand right-aligned, ending 6 pt left of
// `left`): a tag reaching into that column beside a label moves to start at `left` when it fits
// there before `right` − 4; otherwise the labels it would cover are left out, as the tag already
// names a value.
void keepLabelsClear(ChartLayout::TagBox& tag, std::vector<TradeChartScene::Level>& levels,
                     double left, double right);

// The trade numbers shown along the bottom: all below 13 trades, else 1, every fifth and the
// last.
std::vector<int> numberedTrades(int count);

} // namespace TradeChart
