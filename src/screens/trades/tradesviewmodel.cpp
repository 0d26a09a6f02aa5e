#include "screens/trades/tradesviewmodel.h"

#include "screens/trades/tradechart.h"
#include "store/dashboardstore.h"
#include "ui/spoken.h"

namespace {

template <typename T, typename Signal>
void publish(TradesViewModel* model, T& field, T value, Signal signal) {
    if (field == value)
        return;
    field = std::move(value);
    emit(model->*signal)();
}

} // namespace

void TradesViewModel::setStore(DashboardStore* store) {
    if (store == m_store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        for (const auto signal :
             {&DashboardStore::dataChanged, &DashboardStore::positionChanged,
              &DashboardStore::instrumentChanged, &DashboardStore::altDataChanged})
            connect(m_store, signal, this, &TradesViewModel::refresh);
    }
    emit storeChanged();
    refresh();
}

void TradesViewModel::setTick(int tick) {
    if (tick == m_tick)
        return;
    m_tick = tick;
    emit tickChanged();
    refresh();
}

void TradesViewModel::setSeg(int seg) {
    if (seg == m_seg)
        return;
    m_seg = seg;
    emit segChanged();
    refresh();
}

void TradesViewModel::setDirFilter(int dirFilter) {
    if (dirFilter == m_dirFilter)
        return;
    m_dirFilter = dirFilter;
    emit dirFilterChanged();
    refresh();
}

QString TradesViewModel::chartHelp() const {
    return QStringLiteral("Зажмите график, чтобы увидеть сделку. Список — ниже");
}

QVariant TradesViewModel::chartTrades() const {
    return QVariant::fromValue(TradeChartTrades{m_day});
}

void TradesViewModel::scrubTo(int index) {
    std::optional<Insights::DayTrade> next;
    if (index >= 0 && size_t(index) < m_day.size())
        next = m_day[size_t(index)];
    if (next == m_scrub)
        return;
    m_scrub = std::move(next);
    emit scrubChanged();
    refresh();
}

void TradesViewModel::openTrade(const QString& tradeId) {
    if (m_store && !tradeId.isEmpty())
        m_store->setTradeSheet(SheetID{tradeId});
}

void TradesViewModel::refresh() {
    const std::optional<DashboardData> none;
    const std::optional<DashboardData>& data = m_store ? m_store->data() : none;
    const TradesView::Content content = TradesView::content(data);
    const std::optional<QString> sub = TradesView::subtitle(data);
    publish(this, m_subtitle, sub ? QVariant(*sub) : QVariant(), &TradesViewModel::subtitleChanged);
    if (content != m_content || !(TradesView::emptyState(data) == m_empty)) {
        m_content = content;
        m_empty = TradesView::emptyState(data);
        emit contentChanged();
    }

    std::vector<Insights::DayTrade> day;
    if (data && content == TradesView::Content::trades)
        day = Insights::dayTrades(*data);
    if (day != m_day) {
        m_day = std::move(day);
        m_chartSpoken = spokenTradesChart(m_day);
        emit chartChanged();
    }
    if (m_day.empty())
        return;

    const Insights::Summary summary = Insights::summary(*data, m_store->now());
    const std::optional<Calc::Position> position =
        Calc::position(*data, m_store->now(), m_store->dataAt(), m_store->position(),
                       m_store->positionAt(), std::nullopt, std::nullopt, false);
    publish(this, m_summary,
            TradesView::summaryCard(summary, TradesView::openPnl(position, summary)),
            &TradesViewModel::summaryChanged);
    publish(this, m_showBreakdown,
            m_store->instrument() == InstrumentChoice::all && !m_store->instrumentParts().empty(),
            &TradesViewModel::showBreakdownChanged);

    const std::optional<Insights::DayTrade> shown = m_scrub ? m_scrub : m_day.back();
    publish(this, m_readout, TradesView::curveReadout(shown, m_scrub.has_value()),
            &TradesViewModel::readoutChanged);
    publish(this, m_filters, TradesView::filters(m_day, m_seg, m_dirFilter, data->tradingDay),
            &TradesViewModel::filtersChanged);
    std::vector<TradeRow> rows = TradesView::listRows(m_day, m_seg, m_dirFilter);
    if (rows != m_rowValues) {
        m_rowValues = std::move(rows);
        m_rows.clear();
        for (const TradeRow& row : m_rowValues)
            m_rows.append(QVariant::fromValue(row));
        emit rowsChanged();
    }
}
