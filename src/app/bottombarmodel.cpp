/*
 * Connects the tab bar's rules to the store. The selected tab is read from and written to the
 * store directly, while the badge is a cached copy that `update` recomputes whenever a connected
 * store or clock signal arrives. The count, the red mark and the spoken labels all come from that
 * copy, so one signal covers them.
 */
#include "app/bottombarmodel.h"

#include "store/dashboardstore.h"

#include <QFontMetricsF>

#include <algorithm>

BottomBarModel::BottomBarModel(DashboardStore& store, QObject* parent)
    : QObject(parent), m_store(store) {
    connect(&m_store, &DashboardStore::tabChanged, this, &BottomBarModel::tabChanged);
    connect(m_store.clock(), &UIClock::tickChanged, this, &BottomBarModel::update);
    connect(&m_store, &DashboardStore::alarmInboxChanged, this, &BottomBarModel::update);
    connect(&m_store, &DashboardStore::dataChanged, this, &BottomBarModel::update);
    connect(&m_store, &DashboardStore::positionChanged, this, &BottomBarModel::update);
    // Fills the badge at once, so the first reader need not wait for a tick.
    update();
}

int BottomBarModel::tab() const {
    return m_store.tab();
}

void BottomBarModel::select(int index) {
    m_store.setTab(index);
}

void BottomBarModel::update() {
    const BottomBar::Badge next =
        BottomBar::badge(m_store.computeAlarms(), m_store.alarmInbox(), m_store.now());
    // Most ticks leave the badge as it was; stopping here spares the bindings a needless
    // re-evaluation.
    if (next == m_badge)
        return;
    m_badge = next;
    emit badgeChanged();
}

QString BottomBarModel::title(int index) const {
    // The table is a plain array, so an index from QML is checked before it is used.
    return index >= 0 && index < MainTab::count ? BottomBar::tabs()[index].title : QString();
}

QString BottomBarModel::symbol(int index) const {
    return index >= 0 && index < MainTab::count ? BottomBar::tabs()[index].symbol : QString();
}

QStringList BottomBarModel::accessibilityLabels() const {
    QStringList labels;
    for (int i = 0; i < MainTab::count; ++i)
        labels << BottomBar::accessibilityLabel(i, m_badge.count);
    return labels;
}

double BottomBarModel::titlePointSize(const QFont& font, double cellWidth) const {
    const QFontMetricsF metrics(font);
    // Widths are measured at the font's own size, the same size passed below as the base of the
    // scaling.
    double widest = 0;
    for (const BottomBar::Tab& tab : BottomBar::tabs())
        widest = std::max(widest, metrics.horizontalAdvance(tab.title));
    return BottomBar::titlePointSize(font.pointSizeF(), widest, cellWidth);
}
