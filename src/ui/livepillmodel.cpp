#include "ui/livepillmodel.h"

#include "store/dashboardstore.h"
#include "store/uiclock.h"

void LivePillModel::setStore(DashboardStore* store) {
    if (store == m_store)
        return;
    if (m_store) {
        disconnect(m_store, nullptr, this, nullptr);
        if (m_store->clock())
            disconnect(m_store->clock(), nullptr, this, nullptr);
    }
    m_store = store;
    if (m_store) {
        connect(m_store, &DashboardStore::dataChanged, this, &LivePillModel::refresh);
        connect(m_store, &DashboardStore::stateChanged, this, &LivePillModel::refresh);
        if (m_store->clock())
            connect(m_store->clock(), &UIClock::tickChanged, this, &LivePillModel::refresh);
    }
    emit storeChanged();
    refresh();
}

void LivePillModel::refresh() {
    const LivePill pill = m_store ? LivePill::make(*m_store) : LivePill::make(LivePill::Inputs{});
    if (pill == m_pill)
        return;
    m_pill = pill;
    emit changed();
}
