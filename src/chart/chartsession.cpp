/*
 * Joins a view state and an input source into what one chart's controls show. User actions change
 * only the view state; its change signal, like the source's, leads to refreshView, which
 * recomputes each cached value and signals just those that differ. The window takes one more step:
 * once the chart has appeared, each change of it is also written to the store as the owner's need.
 * The source must get the view state before the session connects to either of them.
 */
#include "chart/chartsession.h"

#include "chart/chartpanelmode.h"
#include "chart/chartsource.h"
#include "chart/chartviewstate.h"
#include "store/dashboardstore.h"

#include <QFontMetricsF>

#include <algorithm>
#include <utility>

ChartSession::ChartSession(QString owner, std::optional<int> initialWindow, Clock clock,
                           QObject* parent)
    : StoreFollower({&DashboardStore::barsStatusChanged}, clock, parent), m_owner(std::move(owner)),
      m_state(new ChartViewState(initialWindow, this)), m_source(new ChartSource(this)) {
    // This connects the source to the state's change signal ahead of the session. Qt calls slots
    // in connection order, so the source's derived values are already up to date when the
    // session's own refreshView reads them.
    m_source->setViewState(m_state);
    // A hidden chart's input waits too.
    connect(this, &StoreFollower::activeChanged, m_source,
            [this] { m_source->setActive(isActive()); });
    connect(m_source, &ChartSource::inputChanged, this, &ChartSession::inputChanged);
    // The source emits inputChanged before it recomputes its derived values, so this pass may
    // still read the old window and off-scale levels. The derivedChanged connection below runs the
    // refresh again once they are new.
    connect(m_source, &ChartSource::inputChanged, this, &ChartSession::refreshView);
    connect(m_source, &ChartSource::derivedChanged, this, &ChartSession::refreshView);
    connect(m_state, &ChartViewState::changed, this, &ChartSession::refreshView);
    // Fills the cached values before anyone reads them. Virtual calls do not reach a subclass
    // during construction, so an overridden refreshExtras does not run here.
    refreshView();
}

ChartSession::~ChartSession() = default;

const ChartInput& ChartSession::input() const {
    return m_source->input();
}

void ChartSession::storeReplaced() {
    m_source->setStore(store());
}

void ChartSession::refresh() {
    refreshView();
}

int ChartSession::selectedWindow() const {
    return ChartControls::windowIndex(m_window).value_or(-1);
}

QStringList ChartSession::windowLabels() const {
    QStringList labels;
    for (const auto& choice : ChartControls::windows())
        labels << choice.label;
    return labels;
}

QStringList ChartSession::panelTitles() const {
    QStringList titles;
    for (ChartPanelMode mode : allChartPanelModes)
        titles << title(mode);
    return titles;
}

void ChartSession::pickWindow(int index) {
    const auto& table = ChartControls::windows();
    // The negative test comes first, because a negative index cast to size_t would become a huge
    // number. An index outside the table leaves the window as it was.
    if (index < 0 || std::size_t(index) >= table.size())
        return;
    m_state->setWindow(table[std::size_t(index)].bars);
}

void ChartSession::resetView() {
    m_state->reset();
}

void ChartSession::toggleShowAll() {
    m_state->toggleShowAll();
}

void ChartSession::toggleTrades() {
    m_state->toggleShowTrades();
}

void ChartSession::forceLevel(const QString& kind) {
    m_state->forceLevel(kind);
}

QVariant ChartSession::fit(double width, double textRatio) const {
    return QVariant::fromValue(
        ChartControls::fit(int(ChartControls::windows().size()), width, textRatio));
}

QVariant ChartSession::landscapeRow(double room, double backWidth, double backIconWidth,
                                    double title, double autoWidth, double levelsWidth,
                                    double tradesWidth, const QFont& windowFont) const {
    return QVariant::fromValue(
        ChartControls::landscapeRow({room, backWidth, backIconWidth, title, autoWidth, levelsWidth,
                                     tradesWidth, widestWindowLabel(windowFont)}));
}

QVariant ChartSession::chipLook(bool on, int theme) const {
    return QVariant::fromValue(ChartControls::chipLook(on, themeIDFromIndex(theme)));
}

double ChartSession::panelDefaultWidth(int index) const {
    return ChartControls::panelDefaultSegmentWidth(title(chartPanelModeAt(index)));
}

// Measured with the given font rather than a constant, so both the landscape row and the window
// segments are sized from the same widest label.
double ChartSession::widestWindowLabel(const QFont& font) {
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const auto& window : ChartControls::windows())
        widest = std::max(widest, metrics.horizontalAdvance(window.label));
    return widest;
}

QVariant ChartSession::windowSegment(double width, const QFont& font) const {
    return QVariant::fromValue(ChartControls::windowSegment(width, widestWindowLabel(font)));
}

QString ChartSession::windowAccessibleName(int index) const {
    return ChartControls::windowAccessibleName(index);
}

QString ChartSession::panelAccessibleName(int index) const {
    return ChartControls::panelAccessibleName(title(chartPanelModeAt(index)));
}

void ChartSession::appear() {
    // The flag has to be set first, since writeNeed does nothing without it.
    m_appeared = true;
    writeNeed();
}

void ChartSession::writeNeed() {
    if (store() && m_appeared)
        store()->setBarsNeed(m_owner, m_window);
}

void ChartSession::refreshPlaceholder() {
    // Without a store the chart reads as loading rather than as failed or empty.
    const BarsStatus status = store() ? store()->barsStatus() : BarsStatus::loading();
    ChartStatus::Placeholder placeholder =
        ChartStatus::placeholder(status, input().levels, input().trend);
    if (placeholder == m_placeholder)
        return;
    m_placeholder = std::move(placeholder);
    emit placeholderChanged();
}

void ChartSession::refreshView() {
    refreshPlaceholder();

    const int window = m_source->effectiveWindow();
    if (window != m_window) {
        // Stored before the signal and the write, because selectedWindow and writeNeed both read
        // m_window.
        m_window = window;
        emit windowChanged();
        writeNeed();
    }

    std::vector<ChartLevel> off;
    // The source lists levels by raw kind for QML; here they are turned back into enum values, and
    // an item whose kind is not recognised is dropped.
    for (const ChartLevelItem& item : m_source->offScale())
        if (const auto kind = chartLevelKindFromRaw(item.kind))
            off.push_back({*kind, item.price});
    ChartStatus::OffScaleStrip strip = ChartStatus::offScaleStrip(off, input().price);
    if (!(strip == m_strip)) {
        m_strip = std::move(strip);
        emit stripChanged();
    }

    if (m_source->panelNote() != m_note) {
        m_note = m_source->panelNote();
        emit noteChanged();
    }
    // Runs on every pass, even when none of the values above changed, so an override has to do its
    // own comparison.
    refreshExtras();
}
