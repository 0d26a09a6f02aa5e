#pragma once

// The sessions timeline's geometry: the day of the Tashkent clock on 24 hours, one row per
// session with its bars, the hour marks and the now line. Pure, so the item that draws it only
// paints what this returns.

#include "model/marketrow.h"

#include <QMetaType>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace SessionsTimeline {

inline constexpr double labelColumn = 96;    // left edge of the plot, unless names need more
inline constexpr double labelLeft = 15;      // names start here, after the dot
inline constexpr double labelGap = 4;        // between a name and the plot
inline constexpr double maxLabelShare = 0.5; // of the width, so the plot keeps the rest
inline constexpr double rightMargin = 4;
inline constexpr double topMargin = 22; // row 0 starts here
inline constexpr double rowPitch = 28;
inline constexpr double barHeight = 14;
inline constexpr double cornerRadius = 4;
inline constexpr double minBarWidth = 2;
inline constexpr std::int64_t dayMs = 86'400'000;
inline constexpr double runningOpacity = 0.95;
inline constexpr double idleOpacity = 0.45;

// What the timeline shows; equal inputs draw equal pictures.
struct Input {
    std::vector<MarketRow> rows;
    std::int64_t dayStartMs = 0;
    std::int64_t nowMs = 0;
    std::optional<QString> botSession;
    bool operator==(const Input&) const = default;
};

// rows × 28 + 26.
double height(std::size_t rowCount);

// The name as drawn: " (бот)" removed, "RTH профиль" written "RTH-профиль".
QString rowLabel(const std::optional<QString>& name);
// The bot's own session: the sent name begins with the bot's session name.
bool isBotRow(const std::optional<QString>& name, const std::optional<QString>& botSession);

// The plot's left edge for names whose widest is `widestName` wide: 96, or wider so that large
// text keeps the names whole, while the plot keeps at least half of the width.
double labelColumnFor(double widestName, double width);

struct HourMark {
    double x = 0;
    QString label;       // "06:00"
    QPointF labelCenter; // the 24:00 label is pulled in from the right edge
    bool operator==(const HourMark&) const = default;
};

struct Bar {
    QRectF rect;
    bool running = false;
    bool operator==(const Bar&) const = default;
};

struct Row {
    double centerY = 0;
    QRectF dot;
    QString label;
    bool bot = false;
    std::optional<QString> color; // the server's colour text
    QRectF band;
    std::vector<Bar> bars;
    bool operator==(const Row&) const = default;
};

struct Geometry {
    double labelColumn = SessionsTimeline::labelColumn;
    std::vector<HourMark> hours;
    double hourLineTop = 18;
    std::vector<Row> rows;
    double nowX = 0;
    double nowLineTop = 16;
    QPolygonF nowTriangle;
    double height = 0;
    bool operator==(const Geometry&) const = default;
};

Geometry geometry(const Input& input, double width,
                  double labelColumn = SessionsTimeline::labelColumn);

// Which hour labels (indexes into `hours`) are drawn when each is `labelWidth` wide: the 24:00
// label always, kept inside the canvas; going left, a label that would run into the one drawn
// after it is left out (its line stays).
struct HourLabel {
    std::size_t index = 0;
    double centerX = 0;
    bool operator==(const HourLabel&) const = default;
};
std::vector<HourLabel> hourLabels(const std::vector<HourMark>& hours,
                                  const std::vector<double>& labelWidths, double width);

} // namespace SessionsTimeline

Q_DECLARE_METATYPE(SessionsTimeline::Input)
