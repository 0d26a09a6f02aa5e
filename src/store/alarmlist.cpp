/*
 * Joins the application's own alarms with the guard-filtered bot alarms, and picks out the
 * identities of those still visible in the inbox.
 */
#include "store/alarmlist.h"

#include "store/alarmidentity.h"
#include "store/alarminbox.h"
#include "store/stopguard.h"
#include "store/syntheticalarms.h"

std::vector<Alarm> computeAlarms(const AlarmInputs& in, const StopGuard& guard) {
    // The guard is asked at the server's time derived from the inputs, not at the device clock's
    // `now`.
    const bool fires = guard.fires(StopGuard::serverNow(in));
    std::vector<Alarm> out = syntheticAlarms(in.data);
    const std::vector<Alarm> bot = StopGuard::alarms(in.data, in.position, fires);
    out.insert(out.end(), bot.begin(), bot.end());
    return out;
}

QStringList visibleAlarmIDs(const std::vector<Alarm>& alarms, const AlarmInbox& inbox,
                            const QDateTime& now) {
    QStringList ids;
    for (const Alarm& a : alarms) {
        // The ids go to the inbox's markRead, so they must be built with alarmID from the same
        // three fields.
        if (inbox.isVisible(a, now))
            ids << alarmID(a.ms, a.level, a.text);
    }
    return ids;
}
