/*
 * Lays one copy's changes over the file's values and times, key by key. merge asks lockLands about
 * the app lock and laterLands about other keys, then bounds the times through writtenTime. No
 * state outlives a call.
 */
#include "client/preferencesmerge.h"

#include <algorithm>
#include <limits>

namespace PreferencesFile {

qint64 asOf(qint64 at, qint64 now) {
    return std::min(at, now);
}

qint64 stampAfter(qint64 seen, qint64 now) {
    if (asOf(seen, now) < now)
        return now;
    // With seen 700 and now 500, asOf gives 500, so the stamp is 501; at the largest qint64,
    // adding 1 would overflow.
    return now < std::numeric_limits<qint64>::max() ? now + 1 : now;
}

qint64 writtenTime(qint64 at, qint64 now) {
    return std::max<qint64>(0, asOf(at, now));
}

bool lockLands(bool on, const std::optional<LockEntry>& seen,
               const std::optional<LockEntry>& held) {
    return on || (seen && held && *seen == *held);
}

bool laterLands(qint64 mineAt, qint64 heldAt, qint64 now) {
    return heldAt > now || mineAt > heldAt;
}

Merged merge(Map values, Times times, const Changes& changes,
             const std::optional<LockEntry>& held) {
    Merged merged;
    values.remove(PreferenceKeys::olderLockMark);
    const auto apply = [&](const QString& key, const std::optional<QVariant>& mine) {
        const qint64 at = changes.changedAt.value(key);
        const bool lands = key == appLockKey
                               ? lockLands(mine && mine->toBool(), changes.seenLock, held)
                               : laterLands(at, times.value(key), changes.now);
        if (!lands) {
            merged.lost << key;
            return;
        }
        if (mine)
            values.insert(key, *mine);
        else
            values.remove(key);
        times.insert(key, at);
        merged.applied << key;
    };
    for (auto it = changes.set.begin(); it != changes.set.end(); ++it)
        apply(it.key(), it.value());
    for (const QString& key : changes.removed)
        apply(key, std::nullopt);
    // Bounded only after the changes are applied: laterLands must still see a held time ahead of
    // the clock, which bounding first would turn into now, beating a change stamped at or before
    // now.
    for (auto it = times.begin(); it != times.end(); ++it)
        it.value() = writtenTime(it.value(), changes.now);
    merged.values = std::move(values);
    merged.times = std::move(times);
    return merged;
}

} // namespace PreferencesFile
