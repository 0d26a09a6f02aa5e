/*
 * Derives the placeholder from the endpoint states and publishes it again when they change; clock
 * ticks are ignored, as nothing here depends on time.
 */
#include "ui/offlineorloading.h"

#include "ui/linktexts.h"

namespace OfflineOrLoading {

View view(const EndpointStates& states) {
    const auto found = states.find(APIEndpoint::data);
    if (found == states.end() || !found->second.error)
        return {};
    return {true, isUnreadable(states) ? LinkTexts::unreadable : offlineTitle,
            *found->second.error};
}

} // namespace OfflineOrLoading

OfflineOrLoadingModel::OfflineOrLoadingModel(QObject* parent)
    : StoreFollower({&DashboardStore::stateChanged}, Clock::ignore, parent) {}

void OfflineOrLoadingModel::refresh() {
    publish(m_view, OfflineOrLoading::view(store()->state()), &OfflineOrLoadingModel::changed);
}

void OfflineOrLoadingModel::storeReplaced() {
    // The default view is the loading face, so the previous store's error does not stay on show.
    publish(m_view, OfflineOrLoading::View{}, &OfflineOrLoadingModel::changed);
}

void OfflineOrLoadingModel::retry() {
    // Without a store the tap does nothing.
    if (store())
        store()->refreshAll();
}
