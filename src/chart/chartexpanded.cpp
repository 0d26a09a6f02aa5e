/*
 * Allows landscape while the full-screen chart is open and withdraws its claims on the store when
 * it goes. The back button calls close before disappear, and disappear resets the orientation
 * again, so leaving without close still ends in portrait.
 */
#include "chart/chartexpanded.h"

#include "platform/orientationwindow.h"
#include "store/dashboardstore.h"

#include <QQuickWindow>

#include <cmath>

ChartExpandedModel::ChartExpandedModel(QObject* parent)
    : ChartSession(ownerKey, initialWindow, Clock::ignore, parent) {}

bool ChartExpandedModel::isLandscape(double width, double height) {
    return height < width;
}

QString ChartExpandedModel::subtitleIn(double room, double wholeWidth, double periodWidth) {
    // A text item takes its width in whole points.
    if (std::ceil(wholeWidth) <= room)
        return subtitle();
    // With 80.5 of room a whole width of 80.2 counts as 81 and is refused, so the shorter text is
    // tried.
    if (std::ceil(periodWidth) <= room)
        return period();
    return {};
}

QString ChartExpandedModel::hint() const {
    return ChartStatus::gestureHint(effectiveWindow());
}

void ChartExpandedModel::open(QQuickWindow* window) {
    OrientationWindow::setLandscapeAllowed(window, true);
    appear();
}

void ChartExpandedModel::close(QQuickWindow* window) {
    OrientationWindow::setLandscapeAllowed(window, false);
}

void ChartExpandedModel::disappear(QQuickWindow* window) {
    OrientationWindow::setLandscapeAllowed(window, false);
    forgetAppearance();
    // Without a store there is nothing to withdraw.
    if (DashboardStore* s = store()) {
        s->setBarsNeed(ownerKey, std::nullopt); // recomputes the limit
        s->setChartOnScreen(ownerKey, false);
    }
}
