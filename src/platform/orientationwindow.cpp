#include "platform/orientationwindow.h"

#include "platform/orientationlock.h"

#include <QVariant>
#include <QWindow>

#include <algorithm>

namespace OrientationWindow {

namespace {

// Where a window keeps its own minimum size while landscape is allowed.
const char* const ownMinimumKey = "_qm_ownMinimumSize";

} // namespace

std::optional<QSize> turnedSize(const QSize& current, bool landscapeAllowed) {
    if (current.isEmpty() || std::min(current.width(), current.height()) >= tabletSide)
        return std::nullopt;
    const bool landscape = current.width() > current.height();
    if (landscape == landscapeAllowed)
        return std::nullopt;
    return current.transposed();
}

void setLandscapeAllowed(QWindow* window, bool allowed) {
    OrientationLock::setLandscapeAllowed(allowed);
    if (!window)
        return;
    // The window's own minimum is kept while landscape is allowed and given back when it is
    // forbidden again, whatever shape the window has by then: one the user turned back by hand
    // is not turned again, and would otherwise keep landscape's minimum.
    QVariant own = window->property(ownMinimumKey);
    if (!own.isValid())
        own = window->minimumSize();
    window->setProperty(ownMinimumKey, allowed ? own : QVariant());
    const QSize minimum = own.toSize();
    const QSize landscape(std::max(minimum.width(), minimum.height()),
                          std::min(minimum.width(), minimum.height()));
    if (const auto turned = turnedSize(window->size(), allowed)) {
        // The minimum turns first, so the new size is not clipped to the old one.
        window->setMinimumSize(QSize(landscape.height(), landscape.height()));
        window->resize(*turned);
    }
    window->setMinimumSize(allowed ? landscape : minimum);
}

} // namespace OrientationWindow
