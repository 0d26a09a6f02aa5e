#pragma once

// The price labels of the trade scale and their placement: first row under the bar, a second
// row under it, or one line above it, so that labels never collide and stay inside the bar.
// All lengths are points along the bar from its left end.

#include <QString>
#include <QStringView>

#include <map>
#include <optional>
#include <utility>
#include <vector>

enum class TradeBarKind { stop, originStop, entry, be, trail, exit, target };

QString raw(TradeBarKind kind);
std::optional<TradeBarKind> tradeBarKindFromRaw(QStringView text);

// Width of a text at a font size, estimated from per-character factors without any font.
double estimateTextWidth(QStringView text, bool bold, double size);

// Left and right end of the distance caption "до стопа" (`side` stop) or "до цели" (`side`
// target) belonging to `unit`; pinned 7 pt from its own end without a unit or at that end.
std::pair<double, double> captionSpan(TradeBarKind side, std::optional<double> unit,
                                      double barWidth);

struct TradeBarLabel {
    TradeBarKind kind = TradeBarKind::entry;
    QString title;
    QString priceText;
    double unit = 0;    // 0 at the stop end, 1 at the target end
    double markerX = 0; // unit × bar width
    double center = 0;
    double width = 0;
    int row = 0; // -1 above the bar (one line), 0 and 1 the rows under it (two lines)
    bool operator==(const TradeBarLabel&) const = default;

    // The row each kind's label had in the previous layout.
    using PriorRows = std::map<TradeBarKind, int>;

    // The marker position held so that the label stays 4 pt inside both ends (a label wider
    // than the bar sticks to the left).
    double clampedMarker(double barWidth) const;

    static TradeBarLabel make(TradeBarKind kind, double price, double unit, bool beTriggered,
                              bool trailOn, bool stopLocked, double fontSize, double barWidth);

    static void placeRow(std::vector<TradeBarLabel>& labels, int row, double barWidth);
    static bool isCrowded(const std::vector<TradeBarLabel>& labels, double barWidth,
                          double tolerance);

    // The four placement steps, run in this order on labels sorted by unit.
    static void separate(std::vector<TradeBarLabel>& labels, const PriorRows& prior,
                         double barWidth);
    static void liftTrail(std::vector<TradeBarLabel>& labels, double barWidth);
    static void fitTopRow(std::vector<TradeBarLabel>& labels, double barWidth, double fontSize);
    static void dropBreakEven(std::vector<TradeBarLabel>& labels, bool stopCaption,
                              bool targetCaption, std::optional<double> targetUnit,
                              const PriorRows& prior, double barWidth);
};
