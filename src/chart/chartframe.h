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
    bool shown = true; // false: a market level's tag that gave way to the position's
    bool operator==(const ChartTag&) const = default;
};

// The name of a level or order line, drawn at the plot's right edge beside its own tag: above
// the tag's centre (below it for SHORT), or on the other side, or not at all when both would
// cover another name. A line whose tag gave way, or stands pinned at an end of the price area,
// keeps its name at the line itself.
struct ChartCaption {
    ChartTagRole role;
    QString text;
    double y = 0;     // the text's vertical centre
    double shift = 0; // how far left of the plot's right edge it ends: names beside it in the way
    bool operator==(const ChartCaption&) const = default;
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

// The bars of a frame. Two are equal when they agree in all the body draws of them: every bar
// but the newest, and of the newest its minute, volume and delta. The newest bar's prices move
// with each tick and are the live part's.
struct ChartBars : std::vector<Bar> {
    using std::vector<Bar>::vector;
    ChartBars() = default;
    ChartBars(std::vector<Bar> bars) : std::vector<Bar>(std::move(bars)) {}
    bool operator==(const ChartBars& other) const;
};

// What the body layer draws: a change here repaints it.
struct ChartFrameBody {
    ChartBars bars;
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
    std::vector<double> priceTicks;
    double tickStep = 0;
    int timeStep = 60;
    std::vector<ChartLayout::TimeTick> timeMarks;
    std::optional<QString> startDayLabel;
    ChartPanelMode panel = ChartPanelMode::off;
    double paneH = 0;
    std::optional<ChartPanel::Series> series;
    ChartPanel::State panelState;
    std::vector<double> timeSlots;
    std::vector<double> breaks;
    bool operator==(const ChartFrameBody&) const = default;
};

// What moves with each tick: the newest bar, the price, and the tags at the axis (the price
// tag pushes its neighbours) with the lines' names beside them. Only the live layers draw it.
struct ChartFrameLive {
    Bar newest;
    std::optional<double> price;
    std::vector<ChartTag> tags;
    std::vector<ChartCaption> captions; // in drawing order, the ones left out omitted
    // The held price range the next layout starts from; drawn by neither part.
    std::optional<ChartLayout::YHold> hold;
    bool operator==(const ChartFrameLive&) const = default;
};

struct ChartFrame : ChartFrameBody, ChartFrameLive {
    const ChartFrameBody& body() const { return *this; }
    const ChartFrameLive& live() const { return *this; }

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
// Whether a time-axis label centred at x keeps clear of the start label (drawn from x = 6).
bool timeLabelClearOfStart(double x, const QString& label, const QString& startLabel);
TimeMarks timeMarks(const std::vector<Bar>& bars, const std::vector<double>& slotList, double pitch,
                    double minSpacing);

std::vector<double> spreadTags(const std::vector<double>& ys, std::optional<double> anchor,
                               double tagH, double gap, double anchorH, double top, double bottom);
int tagCapacity(double span, double spacing);
// Whether `count` tags find room with this gap: beside the price tag at `anchor` (the nearest
// of a full side crossing it), or between top and bottom without it.
bool tagsFit(std::size_t count, std::optional<double> anchor, double tagH, double gap,
             double anchorH, double top, double bottom);

// Which tags are laid out and drawn, and how close they stand. Where they do not all fit beside
// the price tag they close up first; then the market levels give way, the farthest from `ref`
// (the price's height) first. The price tag and the position's own tags always stay: where
// even they do not fit they overlap at the ends of the price area rather than go.
struct TagPlan {
    std::vector<bool> kept;
    double gap = 2;
    bool operator==(const TagPlan&) const = default;
};
TagPlan planTags(const std::vector<ChartTag>& tags, std::optional<double> anchor, double ref,
                 double top, double bottom);

// A line's name as it would like to stand; captions are anchored at the same right edge, so
// two overlap whenever their heights do.
struct CaptionWish {
    double lineY = 0;
    bool below = false; // its own side is below the line
    double width = 0;   // with its backing
    bool keep = false;  // a level's: never left out
};
// A name's font size, and its width with its backing (a generous estimate).
double captionSize(const ChartCaption& caption);
double captionWidth(const ChartCaption& caption);
struct CaptionSpot {
    double y = 0;
    double shift = 0;
    bool operator==(const CaptionSpot&) const = default;
};
inline constexpr double captionOffset = 8; // from the line to the caption's centre
inline constexpr double captionHeight = 11;
inline constexpr double captionGap = 4; // between two names side by side
// Each caption's place, or none when it is left out. Wishes come in priority order (orders
// before levels, as they are drawn over them); each takes its own side of its line, else the
// other side, at the right edge, as long as it stays within [top, bottom] and clear of those
// placed before it. A wish to keep that finds neither stands on its own side, moved left past
// the names in its way, so every level line keeps its name at the line.
std::vector<std::optional<CaptionSpot>> placeCaptions(const std::vector<CaptionWish>& wishes,
                                                      double top, double bottom);

// An estimate needing no text layout: 0.32 × size for "." and ",", 0.62 × size otherwise.
double textWidth(const QString& text, double size);
// "%.2f" with one trailing "0" dropped.
QString priceLabel(double price);
double axisWidth(const QStringList& labels, double size);
double priceTagAxisWidth(std::optional<double> price);

} // namespace ChartLayout
