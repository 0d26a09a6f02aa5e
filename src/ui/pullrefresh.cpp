/*
 * Turns a released pull into a store refresh, counted as running until the store calls back.
 */
#include "ui/pullrefresh.h"

#include <algorithm>
#include <cmath>

void PullRefresh::setStore(DashboardStore* store) {
    if (store == m_store)
        return;
    m_store = store;
    emit storeChanged();
}

double PullRefresh::progress(double overshoot) {
    if (!std::isfinite(overshoot))
        return 0;
    // An overshoot of -32 gives 0.5; a positive one gives 0.
    return std::clamp(-overshoot / threshold, 0.0, 1.0);
}

bool PullRefresh::release(double overshoot) {
    if (!m_store || refreshing() || progress(overshoot) < 1)
        return false;
    // Raised before the store is called, so a callback that runs at once still balances it.
    ++m_running;
    emit refreshingChanged();
    QPointer<PullRefresh> self(this);
    const auto finish = [self] {
        if (!self)
            return;
        --self->m_running;
        emit self->refreshingChanged();
    };
    if (!m_journalDays) {
        m_store->refreshAll(finish);
        return true;
    }
    QPointer<DashboardStore> store(m_store);
    // One finish covers both fetches, and still runs if the store is gone.
    m_store->refreshAll([store, finish] {
        if (store)
            store->fetchJournalDays(finish);
        else
            finish();
    });
    return true;
}
