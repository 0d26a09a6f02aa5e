#pragma once

// One render of the chart laid out: the visible bars and their time slots, the price range and
// grid, the tags at the price axis after their de-overlap, the time marks, and the lower pane.
// Built by ChartLayout::frame, then only read by the drawing and the gestures. Pure functions.

#include "chart/chartlevel.h"
#include "chart/chartpanel.h"
#include "chart/chartpanelmode.h"
#include "chart/chartscale.h"
#include "model/bar.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <set>
#include <vector>

enum class ChartTagStyle { outline, fill, price };

struct ChartTagRole {
    enum class Kind { level, order, price };
    Kind kind = Kind::price;
    ChartLevelKind level = ChartLevelKind::vah;   // for Kind::level
    ChartOrderKind order = ChartOrderKind::entry; // for Kind::order
    bool operator==(const ChartTagRole&) const = default;
};

struct ChartTag {
    ChartTagRole role;
    QString label;
    double price = 0;
    double y = 0;  // y of the price
    double ty = 0; // y of the tag's centre after de-overlap
    ChartTagStyle style = ChartTagStyle::outline;
    int edge = 0; // 1: pinned at the top (price above the range), −1: at the bottom, 0: in range
    bool operator==(const ChartTag&) const = default;
};

namespace ChartLayout {

struct TimeTick {
    int index = 0; // the bar the mark belongs to (for a minute in a gap, the bar before it)
    double t = 0;
    double x = 0;
    QString label;
    bool isDay = false;
    bool operator==(const TimeTick&) const = default;
};

struct TimeMarks {
    int timeStep = 60;
    std::vector<TimeTick> marks;
    std::optional<QString> startDayLabel;
    bool operator==(const TimeMarks&) const = default;
};

struct Slots {
    std::vector<double> timeSlots;
    double total = 0;
};

} // namespace ChartLayout

struct ChartFrame {
    std::vector<Bar> bars;
    double lo = 0;
    double hi = 1;
    std::vector<ChartLevel> inside;
    std::vector<ChartLevel> off;
    double width = 0;
    double height = 0;
    double axisW = 0;
    double axisH = 0;
    double top = 0;
    double pitch = 0;
    std::vector<ChartTag> tags;
    std::vector<double> priceTicks;
    double tickStep = 0;
    std::optional<double> price;
    int timeStep = 60;
    std::vector<ChartLayout::TimeTick> timeMarks;
    std::optional<QString> startDayLabel;
    ChartPanelMode panel = ChartPanelMode::off;
    double paneH = 0;
    std::optional<ChartPanel::Series> series;
    ChartPanel::State panelState;
    std::vector<double> timeSlots;
    std::vector<double> breaks;
    std::optional<ChartLayout::YHold> hold;

    // The bar nearest to x; none without bars or pitch.
    std::optional<int> indexAtX(double x) const;
    // The x of a moment; none without bars or before the first bar.
    std::optional<double> xForTime(double t) const;

    // Shorthands of the drawing.
    double plotRight() const { return width - axisW; }
    double timeTop() const { return height - axisH; }
    double priceBottom() const { return timeTop() - (paneH > 0 ? paneH + 1 : 0); }
    double yOf(double p) const { return top + (priceBottom() - top) * (hi - p) / (hi - lo); }
    double slotOf(int i) const;
    double xOf(int i) const { return pitch * (slotOf(i) + 0.5); }

    bool operator==(const ChartFrame&) const = default;
};

namespace ChartLayout {

std::optional<ChartFrame> frame(const std::vector<Bar>& bars, int window, int offset,
                                std::optional<double> price, const std::vector<ChartLevel>& levels,
                                const std::vector<ChartOrder>& orders, bool showAll, double width,
                                double height, double axisH, double top,
                                const std::set<ChartLevelKind>& forced, ChartPanelMode mode,
                                const std::optional<YHold>& hold);

Slots timeSlots(const std::vector<Bar>& bars);
std::vector<double> breaks(const std::vector<Bar>& bars, const std::vector<double>& slotList);

int timeStep(double pitch, double minSpacing);
TimeMarks timeMarks(const std::vector<Bar>& bars, const std::vector<double>& slotList, double pitch,
                    double minSpacing);

std::vector<double> spreadTags(const std::vector<double>& ys, std::optional<double> anchor,
                               double tagH, double gap, double anchorH, double top, double bottom);
int tagCapacity(double span, double spacing);

// An estimate needing no text layout: 0.32 × size for "." and ",", 0.62 × size otherwise.
double textWidth(const QString& text, double size);
// "%.2f" with one trailing "0" dropped.
QString priceLabel(double price);
double axisWidth(const QStringList& labels, double size);
double priceTagAxisWidth(std::optional<double> price);

} // namespace ChartLayout
