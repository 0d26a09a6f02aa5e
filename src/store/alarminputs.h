#pragma once

#include <QDateTime>

#include <optional>

struct DashboardData;
struct PositionSnapshot;

// What the alarm list, the stop guard and the haptic watcher read from the store: the shown
// day data and position snapshot (nullptr when there are none), when each was applied (device
// clock) and the store's once-a-second `now`.
struct AlarmInputs {
    const DashboardData* data = nullptr;
    std::optional<QDateTime> dataAt;
    const PositionSnapshot* position = nullptr;
    std::optional<QDateTime> positionAt;
    QDateTime now;
};
