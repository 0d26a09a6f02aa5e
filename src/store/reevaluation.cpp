/*
 * Makes one pass over the alarm inputs, from guard to alarm list to haptic tracker. Guard and
 * tracker belong to the caller and carry state from pass to pass.
 */
#include "store/reevaluation.h"

#include "model/positionmerge.h"
#include "store/alarminbox.h"
#include "store/alarmlist.h"
#include "store/stopguard.h"

Reevaluation reevaluate(const AlarmInputs& in, StopGuard& guard, HapticTracker& tracker,
                        const AlarmInbox& inbox, bool foreground, bool showingCachedData) {
    Reevaluation out;
    // The guard first, so a guard that fires now already shows in the list below.
    out.stopShown = guard.update(in);

    // An alarm marked as read leaves this set, so it counts as new to the tracker if it becomes
    // unread again.
    QSet<QString> red;
    for (const Alarm& alarm : computeAlarms(in, guard)) {
        if (alarm.level == QLatin1String("red") && inbox.isUnread(alarm, in.now))
            red.insert(alarm.id());
    }
    const QList<HapticEvent> events =
        tracker.events(watchedPositionCount(in.data, in.position), red);
    if (foreground && !showingCachedData)
        out.haptics = events;
    return out;
}
