#include "ui/livepillmodel.h"

#include "store/dashboardstore.h"

LivePillModel::LivePillModel(QObject* parent)
    // The age moves every second anyway: an answer is shown with the next one.
    : StoreFollower({&DashboardStore::dataChanged, &DashboardStore::stateChanged}, Clock::pace,
                    parent) {}

void LivePillModel::refresh() {
    publish(m_pill, LivePill::make(*store()), &LivePillModel::changed);
}

void LivePillModel::storeReplaced() {
    publish(m_pill, LivePill::make(LivePill::Inputs{}), &LivePillModel::changed);
}
