#include "chart/chartprobe.h"

#include "store/dashboardstore.h"
#include "ui/shownprobe.h"

#include <QQuickWindow>

ChartVisibilityProbe::ChartVisibilityProbe(QQuickItem* parent) : QQuickItem(parent) {}

ChartVisibilityProbe::~ChartVisibilityProbe() {
    withdraw();
}

bool ChartVisibilityProbe::isVisible(const QRectF& frame, double screenHeight) {
    return frame.height() > 0 && frame.bottom() > 0 && frame.top() < screenHeight;
}

void ChartVisibilityProbe::setOwner(const QString& owner) {
    if (owner == m_owner)
        return;
    withdraw();
    m_owner = owner;
    emit ownerChanged();
    report();
}

void ChartVisibilityProbe::setStore(DashboardStore* store) {
    if (store == m_store)
        return;
    withdraw();
    m_store = store;
    emit storeChanged();
    report();
}

void ChartVisibilityProbe::componentComplete() {
    QQuickItem::componentComplete();
    report();
}

void ChartVisibilityProbe::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        track(value.window);
        if (value.window)
            report();
        else
            withdraw(); // left the screen
    } else if (change == ItemVisibleHasChanged) {
        report();
    }
}

void ChartVisibilityProbe::track(QQuickWindow* window) {
    if (window == m_window)
        return;
    QObject::disconnect(m_frameConnection);
    m_window = window;
    m_lastTop.reset();
    // The frame moves with every scroll of what holds it, and what holds it fades out with its
    // tab, which no property of this item announces; each frame the window draws tells whether
    // the top edge moved or the chart was hidden or shown.
    if (window)
        m_frameConnection =
            connect(window, &QQuickWindow::afterAnimating, this, &ChartVisibilityProbe::checkTop);
}

void ChartVisibilityProbe::checkTop() {
    if (!isComponentComplete())
        return;
    const double top = mapToScene(QPointF(0, 0)).y();
    if (m_lastTop && *m_lastTop == top && m_lastShown == ShownProbe::isShown(this))
        return;
    report();
}

void ChartVisibilityProbe::report() {
    track(window());
    if (!isComponentComplete() || !m_store || m_owner.isEmpty() || !window())
        return;
    const QRectF frame = mapRectToScene(QRectF(0, 0, width(), height()));
    m_lastTop = frame.top();
    m_lastShown = ShownProbe::isShown(this);
    // The window is the phone's screen.
    const bool visible = m_lastShown && isVisible(frame, window()->height());
    m_store->setChartOnScreen(m_owner, visible);
    setOnScreen(visible);
}

void ChartVisibilityProbe::withdraw() {
    if (m_store && !m_owner.isEmpty())
        m_store->setChartOnScreen(m_owner, false);
    m_lastTop.reset();
    setOnScreen(false);
}

void ChartVisibilityProbe::setOnScreen(bool value) {
    if (value == m_onScreen)
        return;
    m_onScreen = value;
    emit onScreenChanged();
}
