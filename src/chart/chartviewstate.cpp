/*
 * Keeps one chart's window, scroll offset and display flags, and works out from them and a chart
 * input which bars are on screen and which levels fall off the scale. Each setter returns early on
 * an equal value; otherwise it stores the value, emits its own signal and then changed(). The
 * gesture and chip actions are built on those setters, while the const queries derive their answer
 * from the input on each call and keep nothing.
 */
#include "chart/chartviewstate.h"

#include "chart/chartscale.h"

#include <algorithm>

ChartViewState::ChartViewState(QObject* parent) : QObject(parent) {}

ChartViewState::ChartViewState(std::optional<int> initial, QObject* parent)
    : QObject(parent), m_count(initial), m_initial(initial) {}

void ChartViewState::setCount(std::optional<int> count) {
    if (count == m_count)
        return;
    m_count = count;
    emit countChanged();
    emit changed();
}

void ChartViewState::setOffset(int offset) {
    if (offset == m_offset)
        return;
    m_offset = offset;
    emit offsetChanged();
    emit changed();
}

void ChartViewState::setManual(bool manual) {
    if (manual == m_manual)
        return;
    m_manual = manual;
    emit manualChanged();
    emit changed();
}

void ChartViewState::setShowTrades(bool show) {
    if (show == m_showTrades)
        return;
    m_showTrades = show;
    emit showTradesChanged();
    emit changed();
}

void ChartViewState::insertForced(ChartLevelKind kind) {
    if (!m_forced.insert(kind).second)
        return;
    emit forcedChanged();
    emit changed();
}

// Each step announces itself, so changed() can fire up to three times, and its first listener may
// see the new window with the old offset.
void ChartViewState::setWindow(int window) {
    setCount(window);
    setOffset(0);
    setManual(false);
}

void ChartViewState::reset() {
    setCount(m_initial);
    setOffset(0);
    setManual(false);
    // showAll and showTrades survive a reset; only the forced levels go.
    if (!m_forced.empty()) {
        m_forced.clear();
        emit forcedChanged();
        emit changed();
    }
}

void ChartViewState::toggleShowAll() {
    m_showAll = !m_showAll;
    emit showAllChanged();
    // Switching on keeps the forced levels. Both signals here share the one changed() below,
    // emitted after all fields are settled.
    if (!m_showAll && !m_forced.empty()) {
        m_forced.clear();
        emit forcedChanged();
    }
    emit changed();
}

void ChartViewState::forceLevel(const QString& kind) {
    if (const std::optional<ChartLevelKind> k = chartLevelKindFromRaw(kind))
        insertForced(*k);
}

void ChartViewState::toggleShowTrades() {
    setShowTrades(!m_showTrades);
}

int ChartViewState::effectiveWindow(const ChartInput& input) const {
    const int window =
        m_count
            ? *m_count
            : ChartLayout::autoWindow(
                  input.entryT,
                  input.bars.empty() ? std::nullopt : std::optional<double>(input.bars.back().t),
                  input.bars.empty());
    // The clamp touches only the result: a stored count of 5 stays 5 while the chart shows 15
    // bars.
    return std::clamp(window, ChartLayout::minWindow, ChartLayout::maxWindow);
}

std::vector<Bar> ChartViewState::visibleBars(const ChartInput& input) const {
    const auto [start, end] =
        ChartLayout::visibleRange(int(input.bars.size()), effectiveWindow(input), m_offset);
    // The range is half-open, so end equal to the bar count means the newest bar is included.
    return {input.bars.begin() + start, input.bars.begin() + end};
}

std::vector<ChartLevel> ChartViewState::offScaleLevels(const ChartInput& input) const {
    const int count = int(input.bars.size());
    const auto [start, end] = ChartLayout::visibleRange(count, effectiveWindow(input), m_offset);
    if (start == end)
        return {};
    std::vector<double> lows;
    std::vector<double> highs;
    for (int i = start; i < end; ++i) {
        lows.push_back(input.bars[std::size_t(i)].l);
        highs.push_back(input.bars[std::size_t(i)].h);
    }
    // The current price takes part only while the window reaches the newest bar; scrolled back, it
    // must not stretch the range of older bars.
    const std::optional<ChartLayout::YRange> range =
        ChartLayout::yRange(lows, highs, end == count ? input.price : std::nullopt, input.orders,
                            input.levels, m_showAll, m_forced, m_scale.hold);
    return range ? range->off : std::vector<ChartLevel>{};
}

QVariant ChartViewState::countValue() const {
    return m_count ? QVariant(*m_count) : QVariant();
}

QStringList ChartViewState::forcedRaw() const {
    QStringList out;
    for (const ChartLevelKind kind : m_forced)
        out << raw(kind);
    return out;
}

QVariant ChartViewState::initialValue() const {
    return m_initial ? QVariant(*m_initial) : QVariant();
}

void ChartViewState::setInitialValue(const QVariant& value) {
    bool ok = false;
    const int v = value.toInt(&ok);
    // Undefined, null and values that do not convert to a number all mean Auto.
    const std::optional<int> initial =
        value.isValid() && !value.isNull() && ok ? std::optional<int>(v) : std::nullopt;
    // Assigning the same initial again stops here, so a window chosen since then is kept.
    if (initial == m_initial)
        return;
    m_initial = initial;
    emit initialChanged();
    setCount(initial);
}
