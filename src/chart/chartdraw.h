#pragma once

// Paints one render of the chart from its laid-out frame: grid and time axis, gap breaks,
// trend zones and position bands, level lines, candles (or density columns), the lower pane,
// trade marks, order lines, the live price, the price axis and the crosshair. QPainter only;
// the plot item decides which layer gets which part.

#include "chart/chartframe.h"
#include "chart/chartgestures.h"
#include "chart/chartinput.h"
#include "ui/themeid.h"

#include <QRectF>

#include <optional>

class QPainter;

struct ChartDrawContext {
    const ChartFrame& frame;
    const ChartInput& input;
    // The theme every colour is taken from: the canvas's own input, never a global.
    ThemeID theme;
    bool showTrades = true;
    std::optional<ChartCross> cross;
    bool compact = true;
};

namespace ChartDraw {

// Everything, in order (tests and one-shot images).
void drawCanvas(QPainter& p, const ChartDrawContext& c);

// The layers of the plot item. The body is everything except the newest bar's candle (or
// density column), the live price line with its dot, the price axis, and the crosshair.
// Without `background` the image is expected to be filled with backgroundColor(theme) already (a
// plain fill costs far less than blending a rectangle over the whole layer).
void drawBody(QPainter& p, const ChartDrawContext& c, bool background = true);
QColor backgroundColor(ThemeID theme);
// The newest candle's column: the rectangle it occupies in the price area, and what is drawn
// there above the candles (trade marks, order lines), painted again over it.
QRectF liveColumn(const ChartFrame& f);
void drawLiveColumn(QPainter& p, const ChartDrawContext& c);
// The price axis column and the lines' names beside it: tick labels, tags, their leaders and
// the names (tags follow the price; the names follow their tags).
QRectF axisColumn(const ChartFrame& f);
// The strip of the live price: its line and the dot on the newest bar.
std::optional<QRectF> liveStrip(const ChartFrame& f);
void drawLiveStrip(QPainter& p, const ChartDrawContext& c);
void drawCrosshairLayer(QPainter& p, const ChartDrawContext& c);

void drawBackground(QPainter& p, const ChartDrawContext& c);
void drawGrid(QPainter& p, const ChartDrawContext& c);
void drawBreaks(QPainter& p, const ChartDrawContext& c);
void drawZones(QPainter& p, const ChartDrawContext& c);
void drawLevels(QPainter& p, const ChartDrawContext& c);
// Candles of bars [from, to); density columns when the bars are too narrow.
void drawCandles(QPainter& p, const ChartDrawContext& c, int from, int to);
void drawDensityColumns(QPainter& p, const ChartDrawContext& c, int fromColumn, int toColumn);
void drawPanel(QPainter& p, const ChartDrawContext& c);
// Only those reaching into `within` when it is given.
void drawTradeMarks(QPainter& p, const ChartDrawContext& c,
                    std::optional<QRectF> within = std::nullopt);
void drawOrders(QPainter& p, const ChartDrawContext& c);
// The lines' names where the frame placed them, each on a backing of the chart's colour.
void drawCaptions(QPainter& p, const ChartDrawContext& c);
void drawLivePrice(QPainter& p, const ChartDrawContext& c);
// Tick labels and tags; `priceTag` whether the price tag is drawn too.
void drawAxisTags(QPainter& p, const ChartDrawContext& c, bool priceTag);
void drawPriceTag(QPainter& p, const ChartDrawContext& c);
void drawCrosshair(QPainter& p, const ChartDrawContext& c);

// A level or order line as drawn: from `from` to `to` at `y`, or not at all when `drawn` is false
// (an order off the price area) or `to` ≤ `from`.
struct PriceLine {
    double y = 0;
    double from = 0;
    double to = 0;
    bool drawn = true;
};
// Lines closer than this read as one line.
inline constexpr double lineMergeDistance = 3;
// The frame's level lines, then the input's order lines, in drawing order. A dashed line (a
// level, the trail, the initial stop) ends where a later line closer than lineMergeDistance
// starts: two dash patterns a point apart would interleave into one garbled stripe, so the later
// line stands for both there.
std::vector<PriceLine> priceLines(const ChartFrame& f, const std::vector<ChartOrder>& orders);

// Candles are drawn when pitch × 0.68 is at least 1.5; otherwise density columns.
bool candleMode(const ChartFrame& f);
// A price-axis tick's label: whole numbers for steps of 1 and more, else one decimal.
QString tickLabel(double v, double step);
// The tick labels the drawing shows: those clear of every drawn tag by half the tag and half
// the label's line, 15 pt from the tag's centre (11 pt let a label touch a tag).
std::vector<bool> tickLabelsShown(const ChartFrame& f);

} // namespace ChartDraw
