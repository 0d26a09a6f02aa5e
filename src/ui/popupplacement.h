#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where a pop-up opened from a control (a menu under a chip) stands: whole inside the window and
// clear of the bars along its edges (the tab bar), so every item can be reached without
// scrolling the page first. Under its opener where there is room, else above it, else on the
// side with more room, pushed in from the edge; shifted sideways to stay inside.
namespace PopupPlacement {

// Between the pop-up and its opener.
inline constexpr double gap = 4;
// Between the pop-up and the window's edges or a bar.
inline constexpr double margin = 8;

// The part of `window` (its safe area) a pop-up may cover: less each bar that lies along its top
// or bottom, and the margin.
QRectF room(const QRectF& window, const QList<QRectF>& bars);

// The pop-up's top-left corner for `size`, opened from `opener`; all in the window's
// coordinates.
QPointF place(const QRectF& opener, const QSizeF& size, const QRectF& window,
              const QList<QRectF>& bars);

} // namespace PopupPlacement
