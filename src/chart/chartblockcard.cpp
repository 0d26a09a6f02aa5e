#include "chart/chartblockcard.h"

#include "store/dashboardstore.h"

ChartBlockCardModel::ChartBlockCardModel(QObject* parent)
    : ChartSession(ownerKey, std::nullopt, parent) {}

void ChartBlockCardModel::setTick(int tick) {
    if (tick == m_tick)
        return;
    m_tick = tick;
    emit tickChanged();
    // A hidden tab (−1) keeps what it showed last.
    if (tick >= 0)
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
    ChartStatus::Freshness freshness = ChartStatus::freshness(
        lastT, s ? s->now() : QDateTime::currentDateTimeUtc(), s && s->livePriceStale());
    if (freshness == m_freshness)
        return;
    m_freshness = std::move(freshness);
    emit freshnessChanged();
}
