#include "platform/orientationwindow.h"

#include "platform/orientationlock.h"

#include <QWindow>

#include <algorithm>

namespace OrientationWindow {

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
    const auto turned = turnedSize(window->size(), allowed);
    if (!turned)
        return;
    // The minimum turns first, so the new size is not clipped to the old one.
    const QSize minimum = window->minimumSize();
    window->setMinimumSize(QSize(std::min(minimum.width(), minimum.height()),
                                 std::min(minimum.width(), minimum.height())));
    window->resize(*turned);
    window->setMinimumSize(allowed == (minimum.width() > minimum.height()) ? minimum
                                                                           : minimum.transposed());
}

} // namespace OrientationWindow
