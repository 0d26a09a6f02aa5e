#pragma once

#include "store/alarminputs.h"
#include "store/haptictracker.h"

struct AlarmInbox;
struct StopGuard;

// The outcome of one re-evaluation: whether the stop guard fires, and the haptic events to
// play (empty while the loops are stopped or saved data are shown).
struct Reevaluation {
    bool stopShown = false;
    QList<HapticEvent> haptics;

    bool operator==(const Reevaluation&) const = default;
};

// Advances the stop guard, recomputes the alarm list and feeds the unread red alarms (by
// Alarm::id) and the watched position count to the haptic tracker. The tracker records what it
// saw even when nothing may be played, so those changes never fire later.
Reevaluation reevaluate(const AlarmInputs& in, StopGuard& guard, HapticTracker& tracker,
                        const AlarmInbox& inbox, bool foreground, bool showingCachedData);
