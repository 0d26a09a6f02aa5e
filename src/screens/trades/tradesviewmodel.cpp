/*
 * Feeds the Trades tab: store changes and the user's choices lead to a refresh, which takes the
 * day's trade list from the store, has the TradesView functions turn it into display values and
 * signals those that changed. The list is held by shared pointer and is empty unless the content
 * state is trades, which the later steps rely on. The setters only record a choice and schedule a
 * refresh, while a clock tick republishes the summary alone.
 */
#include "screens/trades/tradesviewmodel.h"

#include "screens/trades/tradechart.h"
#include "store/dashboardstore.h"
#include "ui/spoken.h"

TradesViewModel::TradesViewModel(QObject* parent)
    : StoreFollower({&DashboardStore::dataChanged, &DashboardStore::positionChanged,
                     &DashboardStore::instrumentChanged, &DashboardStore::altDataChanged},
                    Clock::follow, parent),
      m_rows(new RowList<TradeRow>(this)) {}

void TradesViewModel::storeReplaced() {
    // Without a store the tab shows its placeholder, not the old store's day.
    if (!store())
        refresh();
}

// The signal goes out at once; the filters and rows follow with the scheduled refresh.
void TradesViewModel::setSeg(int seg) {
    if (seg == m_seg)
        return;
    m_seg = seg;
    emit segChanged();
    scheduleRefresh();
}

void TradesViewModel::setDirFilter(int dirFilter) {
    if (dirFilter == m_dirFilter)
        return;
    m_dirFilter = dirFilter;
    emit dirFilterChanged();
    scheduleRefresh();
}

QString TradesViewModel::chartHelp() const {
    return QStringLiteral("Зажмите график, чтобы увидеть сделку. Список — ниже");
}

// The trade is kept by value, and an index outside the list ends the scrub: with five trades, 4
// picks the last, while 5 or -1 clears it. Moving within one trade compares equal and stays
// silent.
void TradesViewModel::scrubTo(int index) {
    std::optional<Insights::DayTrade> next;
    if (index >= 0 && size_t(index) < day().size())
        next = day()[size_t(index)];
    if (next == m_scrub)
        return;
    m_scrub = std::move(next);
    emit scrubChanged();
    scheduleRefresh();
}

void TradesViewModel::openTrade(const QString& tradeId) {
    if (store() && !tradeId.isEmpty())
        store()->setTradeSheet(SheetID{tradeId});
}

void TradesViewModel::refresh() {
    const std::optional<DashboardData> none;
    const std::optional<DashboardData>& data = store() ? store()->data() : none;
    // The store works the day's list out once per answer (off the main thread); the position's
    // second-by-second updates find it unchanged.
    const auto list = store() ? store()->dayTrades() : nullptr;
    static const std::vector<Insights::DayTrade> noTrades;
    const std::vector<Insights::DayTrade>& all = list ? *list : noTrades;
    const TradesView::Content content = TradesView::content(data, all);
    const std::optional<QString> sub = TradesView::subtitle(data);
    publish(m_subtitle, sub ? QVariant(*sub) : QVariant(), &TradesViewModel::subtitleChanged);
    TradesView::EmptyState empty = TradesView::emptyState(data);
    // Both values share one signal, so both are stored before it is emitted.
    if (content != m_content || !(empty == m_empty)) {
        m_content = content;
        m_empty = std::move(empty);
        emit contentChanged();
    }

    // Any state but trades drops the list, which makes day() empty and ends the refresh at the
    // check below.
    const auto next = content == TradesView::Content::trades ? list : nullptr;
    // Equal pointers skip the comparison by value, and a new list with equal trades leaves the old
    // one in place. dayRows must run before m_day changes, because day() is still the previous
    // list that m_dayRows was made from.
    if (next != m_day && (next ? *next : noTrades) != day()) {
        // Only the trades this answer changed get new rows.
        m_dayRows = TradesView::dayRows(next ? *next : noTrades, day(), m_dayRows);
        // One list shared by the store, the chart, its QML value and the rows.
        m_day = next;
        m_chartTrades = QVariant::fromValue(TradeChartTrades{m_day});
        m_chartSpoken = spokenTradesChart(day());
        emit chartChanged();
    }
    // Past this point there is at least one trade, which day().back() and publishSummary need.
    if (day().empty())
        return;

    publishSummary();
    publish(m_showBreakdown,
            store()->instrument() == InstrumentChoice::all && !store()->instrumentParts().empty(),
            &TradesViewModel::showBreakdownChanged);

    const std::optional<Insights::DayTrade> shown = m_scrub ? m_scrub : day().back();
    publish(m_readout, TradesView::curveReadout(shown, m_scrub.has_value()),
            &TradesViewModel::readoutChanged);
    publish(m_filters, TradesView::filters(day(), m_seg, m_dirFilter, data->tradingDay),
            &TradesViewModel::filtersChanged);
    m_rows->setRows(TradesView::listRows(day(), m_dayRows, m_seg, m_dirFilter),
                    [](const TradeRow& row) { return row.tradeId; });
}

void TradesViewModel::tick() {
    // Only the summary reads the clock (the open position's result); the list, the curve and the
    // filters follow the data alone.
    if (!day().empty())
        publishSummary();
}

// Needs a store with data, so both callers first make sure day() is not empty.
void TradesViewModel::publishSummary() {
    const DashboardStore& s = *store();
    const DashboardData& data = *s.data();
    const Insights::Summary summary = Insights::summary(data, day(), s.now());
    const std::optional<Calc::Position> position = Calc::position(
        data, s.now(), s.dataAt(), s.position(), s.positionAt(), std::nullopt, std::nullopt, false);
    publish(m_summary, TradesView::summaryCard(summary, TradesView::openPnl(position, summary)),
            &TradesViewModel::summaryChanged);
}
