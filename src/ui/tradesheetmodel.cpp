#include "ui/tradesheetmodel.h"

#include "store/dashboardstore.h"

void TradeSheetModel::setStore(DashboardStore* store) {
    if (store == m_store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        connect(m_store, &DashboardStore::tradeSheetChanged, this,
                &TradeSheetModel::requestedChanged);
        connect(m_store, &DashboardStore::tradeSheetChanged, this, &TradeSheetModel::refresh);
        connect(m_store, &DashboardStore::dataChanged, this, &TradeSheetModel::refresh);
    }
    emit storeChanged();
    emit requestedChanged();
    refresh();
}

bool TradeSheetModel::requested() const {
    return m_store && m_store->tradeSheet().has_value();
}

QString TradeSheetModel::tradeId() const {
    return requested() ? m_store->tradeSheet()->id : QString();
}

void TradeSheetModel::dismissed() {
    if (m_store)
        m_store->setTradeSheet(std::nullopt);
}

void TradeSheetModel::refresh() {
    // While no sheet is asked for, the last values stay so a closing sheet keeps its content.
    if (!requested())
        return;
    TradeSheet::View next = TradeSheet::view(m_store->data(), m_store->tradeSheet()->id);
    if (next == m_view)
        return;
    m_view = std::move(next);
    emit viewChanged();
}
