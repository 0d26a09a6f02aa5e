/*
 * Builds the chart's input from the store and derives from it the window, off-scale levels, pane
 * note and spoken text. Store changes arrive through refresh and setInput, view and pane changes
 * go straight to recomputeDerived, and both paths stop early when nothing differs. Without a view
 * state the window is 60 and there are no off-scale levels or note.
 */
#include "chart/chartsource.h"

#include "chart/chartpanel.h"
#include "chart/chartpanelpreference.h"
#include "chart/chartreadout.h"
#include "chart/chartviewstate.h"
#include "store/dashboardstore.h"

// Everything the input reads; the tick for the live minute and the price's staleness. Answers
// wait for the tick, so an answer and the tick within one second make one frame, not two.
ChartSource::ChartSource(QObject* parent)
    : StoreFollower({&DashboardStore::dataChanged, &DashboardStore::positionChanged,
                     &DashboardStore::barsChanged, &DashboardStore::chartLiveChanged},
                    Clock::pace, parent) {
    // A changed preference matters only while no pane mode has been set on this chart.
    connect(ChartPanelPreference::instance(), &ChartPanelPreference::changed, this, [this] {
        if (!m_panel) {
            emit panelChanged();
            recomputeDerived();
        }
    });
    recomputeDerived();
}

ChartViewState* ChartSource::viewState() const {
    return m_viewState;
}

void ChartSource::setViewState(ChartViewState* state) {
    if (state == m_viewState)
        return;
    // Otherwise the previous state would go on triggering recomputes here after being replaced.
    if (m_viewState)
        disconnect(m_viewState, nullptr, this, nullptr);
    m_viewState = state;
    if (m_viewState) {
        connect(m_viewState, &ChartViewState::changed, this, &ChartSource::recomputeDerived);
        // A window picked by the user shows what the store holds now, not a second later.
        connect(m_viewState, &ChartViewState::countChanged, this, &ChartSource::scheduleRefresh);
    }
    emit viewStateChanged();
    recomputeDerived();
}

void ChartSource::setPanel(int index) {
    const ChartPanelMode mode = chartPanelModeAt(index);
    // An unset mode equals no value, so picking the mode the preference already has still pins it;
    // later preference changes are then ignored until resetPanel.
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
    // Sent before the derived values are renewed: a listener that needs those must also follow
    // derivedChanged.
    emit inputChanged();
    recomputeDerived();
}

void ChartSource::refresh() {
    const DashboardStore& s = *store();
    // Trade marks depend only on the day data, so a tick or new bars reuse them while the revision
    // stands. A store must be set by now.
    if (m_marksRevision != s.dataRevision()) {
        m_marksRevision = s.dataRevision();
        m_marks = s.data() ? ChartInput::tradeMarks(*s.data()) : std::vector<ChartTradeMark>{};
    }
    setInput(ChartInput::fromStore(s, m_marks));
}

void ChartSource::storeReplaced() {
    // Another store may carry the same revision number, so the cached marks must not be matched
    // against it.
    m_marksRevision.reset();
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
            off.append({raw(level.kind), level.price});
        note = ChartPanel::state(m_viewState->visibleBars(m_input), mode).note.value_or(QString());
    }
    const QString spoken = ChartReadoutText::accessibilityText(m_input, mode);
    // One signal covers all four values, so it is sent if at least one of them differs.
    if (window == m_effectiveWindow && off == m_offScale && note == m_panelNote &&
        spoken == m_accessibilityText)
        return;
    m_effectiveWindow = window;
    m_offScale = off;
    m_panelNote = note;
    m_accessibilityText = spoken;
    emit derivedChanged();
}
