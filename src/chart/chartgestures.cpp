/*
 * Stateless arithmetic behind the chart's gestures: pinch and drag work from the base values
 * passed in and return nothing once a manual view already matches the result, while the crosshair
 * is read back through the laid-out frame.
 */
#include "chart/chartgestures.h"

#include "chart/chartscale.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ChartGestures {

QString scaleKey(const QString& instrument, int window, int offset, bool showAll,
                 const std::set<ChartLevelKind>& forced, ChartPanelMode panel, bool expanded) {
    QStringList forcedRaw;
    for (const ChartLevelKind kind : forced)
        forcedRaw << raw(kind);
    // Ordered by raw name, so the key does not depend on the enum order the set iterates in.
    forcedRaw.sort();
    return QStringList{instrument,
                       QString::number(window),
                       QString::number(offset),
                       showAll ? QStringLiteral("all") : QString(),
                       forcedRaw.join(QLatin1Char(',')),
                       raw(panel),
                       expanded ? QStringLiteral("x") : QString()}
        .join(QLatin1Char('|'));
}

std::optional<ChartCross> crossHit(const ChartFrame& frame, const std::optional<QPointF>& cross) {
    if (!cross)
        return std::nullopt;
    const std::optional<int> i = frame.indexAtX(cross->x());
    if (!i)
        return std::nullopt;
    const double bottom = frame.priceBottom();
    const double y = std::clamp(cross->y(), frame.top, bottom);
    // Inverse of the frame's yOf: with top 0, bottom 200 and a range of 100 to 110, y = 50 gives
    // 107.5. The clamp above keeps the result within lo and hi.
    const double price = frame.hi - (y - frame.top) / (bottom - frame.top) * (frame.hi - frame.lo);
    return ChartCross{*i, frame.bars[std::size_t(*i)], price};
}

std::optional<ViewChange> pinch(int barCount, int baseWindow, int baseOffset, double scale,
                                std::optional<int> count, int offset, bool manual) {
    // NaN needs its own test because std::max would return it unchanged.
    const auto [window, newOffset] = ChartLayout::zoom(
        barCount, baseWindow, baseOffset, std::isnan(scale) ? 0.05 : std::max(scale, 0.05));
    // Without manual set, even an unchanged view is returned.
    if (count == window && offset == newOffset && manual)
        return std::nullopt;
    return ViewChange{window, newOffset};
}

// A tie, including no movement, does not start a pan.
bool panStarts(double dx, double dy) {
    return !(std::abs(dy) >= std::abs(dx));
}

std::optional<ViewChange> panStep(int barCount, int window, int baseOffset, double dx, double pitch,
                                  std::optional<int> count, int offset, bool manual) {
    const int newOffset = ChartLayout::pan(barCount, window, baseOffset, dx, pitch);
    if (newOffset == offset && manual)
        return std::nullopt;
    // An unset count becomes the current window.
    return ViewChange{count ? count : std::optional<int>(window), newOffset};
}

} // namespace ChartGestures
