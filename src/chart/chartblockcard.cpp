/*
 * Adds a freshness verdict and an expanded flag to the chart session. Both the tick and the extras
 * refresh judge freshness again from the last bar's time, the store's clock and its stale-price
 * flag. Verdict and flag each signal only when their value changes.
 */
#include "chart/chartblockcard.h"

#include "store/dashboardstore.h"

ChartBlockCardModel::ChartBlockCardModel(QObject* parent)
    : ChartSession(ownerKey, std::nullopt, Clock::follow, parent) {}

void ChartBlockCardModel::tick() {
    // The input follows the tick on its own; the header's age is judged again here.
    refreshFreshness();
}

QString ChartBlockCardModel::instrumentLine() const {
    return instrument() + QStringLiteral(" · 1м");
}

void ChartBlockCardModel::setExpanded(bool expanded) {
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    emit expandedChanged();
}

void ChartBlockCardModel::openExpanded() {
    if (hasBars())
        setExpanded(true);
}

void ChartBlockCardModel::openFromTutorial() {
    if (store() && !ChartInput::fromStore(*store()).bars.empty())
        setExpanded(true);
}

void ChartBlockCardModel::refreshExtras() {
    refreshFreshness();
}

void ChartBlockCardModel::refreshFreshness() {
    std::optional<double> lastT;
    if (!input().bars.empty())
        lastT = input().bars.back().t;
    const DashboardStore* s = store();
    // Without a store the system's UTC time stands in and the price counts as not stale; without
    // bars `lastT` stays empty.
    ChartStatus::Freshness freshness = ChartStatus::freshness(
        lastT, s ? s->now() : QDateTime::currentDateTimeUtc(), s && s->livePriceStale());
    if (freshness == m_freshness)
        return;
    m_freshness = std::move(freshness);
    emit freshnessChanged();
}
