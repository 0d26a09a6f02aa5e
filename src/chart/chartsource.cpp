#include "chart/chartsource.h"

#include "chart/chartcolors.h"
#include "chart/chartpanel.h"
#include "chart/chartpanelpreference.h"
#include "chart/chartreadout.h"
#include "chart/chartviewstate.h"
#include "store/dashboardstore.h"
#include "store/uiclock.h"

ChartSource::ChartSource(QObject* parent) : QObject(parent) {
    connect(ChartPanelPreference::instance(), &ChartPanelPreference::changed, this, [this] {
        if (!m_panel) {
            emit panelChanged();
            recomputeDerived();
        }
    });
    recomputeDerived();
}

DashboardStore* ChartSource::store() const {
    return m_store;
}

ChartViewState* ChartSource::viewState() const {
    return m_viewState;
}

void ChartSource::setStore(DashboardStore* store) {
    if (store == m_store)
        return;
    if (m_store) {
        disconnect(m_store, nullptr, this, nullptr);
        if (m_store->clock())
            disconnect(m_store->clock(), nullptr, this, nullptr);
    }
    m_store = store;
    if (m_store) {
        // Everything the input reads; the tick for the live minute and the price's staleness.
        for (const auto signal : {&DashboardStore::dataChanged, &DashboardStore::positionChanged,
                                  &DashboardStore::barsChanged, &DashboardStore::chartLiveChanged})
            connect(m_store, signal, this, &ChartSource::refresh);
        if (m_store->clock())
            connect(m_store->clock(), &UIClock::tickChanged, this, &ChartSource::refresh);
    }
    emit storeChanged();
    refresh();
}

void ChartSource::setViewState(ChartViewState* state) {
    if (state == m_viewState)
        return;
    if (m_viewState)
        disconnect(m_viewState, nullptr, this, nullptr);
    m_viewState = state;
    if (m_viewState)
        connect(m_viewState, &ChartViewState::changed, this, &ChartSource::recomputeDerived);
    emit viewStateChanged();
    recomputeDerived();
}

void ChartSource::setPanel(int index) {
    const ChartPanelMode mode = chartPanelModeAt(index);
    if (m_panel == mode)
        return;
    m_panel = mode;
    emit panelChanged();
    recomputeDerived();
}

void ChartSource::resetPanel() {
    if (!m_panel)
        return;
    m_panel.reset();
    emit panelChanged();
    recomputeDerived();
}

ChartPanelMode ChartSource::panelMode() const {
    return m_panel ? *m_panel : ChartPanelPreference::instance()->panelMode();
}

void ChartSource::setInput(const ChartInput& input) {
    if (input == m_input)
        return;
    m_input = input;
    emit inputChanged();
    recomputeDerived();
}

void ChartSource::refresh() {
    if (!m_store)
        return;
    setInput(ChartInput::fromStore(*m_store));
}

QVariant ChartSource::priceValue() const {
    return m_input.price ? QVariant(*m_input.price) : QVariant();
}

int ChartSource::effectiveWindow() const {
    return m_effectiveWindow;
}

void ChartSource::recomputeDerived() {
    const ChartPanelMode mode = panelMode();
    int window = 60;
    QList<ChartLevelItem> off;
    QString note;
    if (m_viewState) {
        window = m_viewState->effectiveWindow(m_input);
        for (const ChartLevel& level : m_viewState->offScaleLevels(m_input))
            off.append({raw(level.kind), level.price, color(level.kind)});
        note = ChartPanel::state(m_viewState->visibleBars(m_input), mode).note.value_or(QString());
    }
    const QString spoken = ChartReadoutText::accessibilityText(m_input, mode);
    if (window == m_effectiveWindow && off == m_offScale && note == m_panelNote &&
        spoken == m_accessibilityText)
        return;
    m_effectiveWindow = window;
    m_offScale = off;
    m_panelNote = note;
    m_accessibilityText = spoken;
    emit derivedChanged();
}
