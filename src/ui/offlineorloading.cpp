#include "ui/offlineorloading.h"

namespace OfflineOrLoading {

View view(const EndpointStates& states) {
    const auto found = states.find(APIEndpoint::data);
    if (found == states.end() || !found->second.error)
        return {};
    return {true, *found->second.error};
}

} // namespace OfflineOrLoading

void OfflineOrLoadingModel::setStore(DashboardStore* store) {
    if (store == m_store)
        return;
    disconnect(m_connection);
    m_store = store;
    if (store)
        m_connection =
            connect(store, &DashboardStore::stateChanged, this, &OfflineOrLoadingModel::changed);
    emit storeChanged();
    emit changed();
}

OfflineOrLoading::View OfflineOrLoadingModel::view() const {
    return m_store ? OfflineOrLoading::view(m_store->state()) : OfflineOrLoading::View{};
}

void OfflineOrLoadingModel::retry() {
    if (m_store)
        m_store->refreshAll();
}
