#include "store/haptictracker.h"

QList<HapticEvent> HapticTracker::events(std::optional<qint64> count, const QSet<QString>& redIDs) {
    QList<HapticEvent> out;
    if (cPos && count && *cPos != *count)
        out.append(HapticEvent::fill);
    if (red && !red->contains(redIDs))
        out.append(HapticEvent::redAlarm);
    if (count)
        cPos = count; // a missing count keeps the last known one
    red = redIDs;
    return out;
}
