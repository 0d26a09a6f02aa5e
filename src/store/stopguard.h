#pragma once

#include "model/alarm.h"
#include "store/alarminputs.h"

#include <QDateTime>

#include <optional>
#include <vector>

// The unprotected-position rule: an open, non-ghost position without a confirmed working stop
// fires after three seconds on the server's clock. `since` starts the current spell.
struct StopGuard {
    static constexpr double graceSeconds = 3;

    std::optional<QDateTime> since;

    // Advances the spell with the store's inputs; true when the guard fires.
    bool update(const AlarmInputs& in);
    bool hasLasted(const DashboardData* data, const PositionSnapshot* position,
                   const QDateTime& serverNow);
    // Whether the current spell has lasted the grace at serverNow, without changing it.
    bool fires(const QDateTime& serverNow) const;

    // The store's now moved onto the server's clock: the answer's server time plus the time
    // passed on the device since the answer was applied (the snapshot's answer first).
    static QDateTime serverNow(const AlarmInputs& in);
    static bool hasConfirmedStop(const DashboardData* data, const PositionSnapshot* position);
    static bool isUnprotected(const DashboardData* data, const PositionSnapshot* position);
    // The day data's bot alarms with those about an unprotected position held back until the
    // guard fires and shown red once it has; the application's own alarm is appended when the
    // bot sent none.
    static std::vector<Alarm> alarms(const DashboardData* data, const PositionSnapshot* position,
                                     bool fires);

    bool operator==(const StopGuard&) const = default;
};
