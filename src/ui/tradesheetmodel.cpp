#include "ui/tradesheetmodel.h"

#include "store/dashboardstore.h"

TradeSheetModel::TradeSheetModel(QObject* parent)
    : StoreFollower({&DashboardStore::tradeSheetChanged, &DashboardStore::dataChanged},
                    Clock::ignore, parent) {}

void TradeSheetModel::dismissed() {
    // The sheet is gone now, not at the next refresh: a request that comes before that refresh
    // must read as a change, or the sheet would stay shut while the store asks for it.
    m_tradeId.clear();
    publish(m_requested, false, &TradeSheetModel::requestedChanged);
    if (store())
        store()->setTradeSheet(std::nullopt);
}

void TradeSheetModel::storeReplaced() {
    m_tradeId.clear();
    publish(m_requested, false, &TradeSheetModel::requestedChanged);
}

void TradeSheetModel::refresh() {
    const std::optional<SheetID>& sheet = store()->tradeSheet();
    // While no sheet is asked for, the last values stay so a closing sheet keeps its content.
    if (sheet)
        publish(m_view, TradeSheet::view(store()->data(), sheet->id),
                &TradeSheetModel::viewChanged);
    const QString id = sheet ? sheet->id : QString();
    if (sheet.has_value() == m_requested && id == m_tradeId)
        return;
    m_requested = sheet.has_value();
    m_tradeId = id;
    emit requestedChanged();
}
