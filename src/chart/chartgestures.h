#pragma once

// What the plot's gestures decide, apart from the handlers that report them: the identity of
// the held price range, the bar under the crosshair, and the new window and offset of a pinch
// or a pan. Pure.

#include "chart/chartframe.h"
#include "chart/chartlevel.h"
#include "chart/chartpanelmode.h"

#include <QPointF>
#include <QString>

#include <optional>
#include <set>

// The bar and price under the crosshair.
struct ChartCross {
    int index = 0;
    Bar bar;
    double price = 0;
    bool operator==(const ChartCross&) const = default;
};

namespace ChartGestures {

// "GC|60|0||LONG,VAH|volume|": instrument, window, offset, show-all, forced levels, pane, form.
QString scaleKey(const QString& instrument, int window, int offset, bool showAll,
                 const std::set<ChartLevelKind>& forced, ChartPanelMode panel, bool expanded);

// None without a crosshair or a bar under it; a point outside the price area takes the price
// at its nearest edge.
std::optional<ChartCross> crossHit(const ChartFrame& frame, const std::optional<QPointF>& cross);

// The view state's fields a gesture step sets; none when nothing changes.
struct ViewChange {
    std::optional<int> count;
    int offset = 0;
    bool operator==(const ViewChange&) const = default;
};

// One step of a pinch of `scale` from the base window and offset, given the current state.
std::optional<ViewChange> pinch(int barCount, int baseWindow, int baseOffset, double scale,
                                std::optional<int> count, int offset, bool manual);

// Whether a drag step may start a pan: not while it is at least as vertical as horizontal.
bool panStarts(double dx, double dy);

// One step of a pan by dx from the base offset; the window is frozen into `count` when the
// state had none (Auto).
std::optional<ViewChange> panStep(int barCount, int window, int baseOffset, double dx, double pitch,
                                  std::optional<int> count, int offset, bool manual);

} // namespace ChartGestures
