#include "ui/livepillmodel.h"

#include "store/dashboardstore.h"

LivePillModel::LivePillModel(QObject* parent)
    // The age moves every second anyway: an answer is shown with the next one.
    : StoreFollower({&DashboardStore::dataChanged, &DashboardStore::stateChanged}, Clock::pace,
                    parent) {}

void LivePillModel::refresh() {
    show(LivePill::make(*store()));
}

void LivePillModel::storeReplaced() {
    show(LivePill::make(LivePill::Inputs{}));
}

void LivePillModel::show(const LivePill& pill) {
    publish(m_pill.tone, pill.tone, &LivePillModel::toneChanged);
    publish(m_pill.text, pill.text, &LivePillModel::textChanged);
    publish(m_pill.accessibilityLabel, pill.accessibilityLabel,
            &LivePillModel::accessibilityLabelChanged);
}
