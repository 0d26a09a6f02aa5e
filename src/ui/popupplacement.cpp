#include "ui/popupplacement.h"

#include <algorithm>

namespace PopupPlacement {

QRectF room(const QRectF& window, const QList<QRectF>& bars) {
    QRectF free = window;
    for (const QRectF& bar : bars) {
        if (!bar.intersects(window))
            continue;
        // A bar in the window's lower half closes it from below, one in the upper from above.
        if (bar.center().y() >= window.center().y())
            free.setBottom(std::min(free.bottom(), bar.top()));
        else
            free.setTop(std::max(free.top(), bar.bottom()));
    }
    return free.adjusted(margin, margin, -margin, -margin);
}

QPointF place(const QRectF& opener, const QSizeF& size, const QRectF& window,
              const QList<QRectF>& bars) {
    const QRectF free = room(window, bars);
    // Its leading edge under the opener's, shifted left as far as the right edge needs, but
    // never past the left one.
    const double x = std::max(free.left(), std::min(opener.left(), free.right() - size.width()));
    const double below = opener.bottom() + gap;
    const double above = opener.top() - gap - size.height();
    double y = below;
    if (below + size.height() > free.bottom()) {
        if (above >= free.top())
            y = above;
        else
            // Taller than either side: on the roomier one, pushed in; its top stays inside.
            y = std::max(free.top(),
                         std::min(free.bottom() - opener.bottom() >= opener.top() - free.top()
                                      ? below
                                      : above,
                                  free.bottom() - size.height()));
    }
    return {x, y};
}

} // namespace PopupPlacement
