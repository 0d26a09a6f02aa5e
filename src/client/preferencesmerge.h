#pragma once

#include "client/preferencesformat.h"

#include <QStringList>

#include <optional>

// How one copy's changes go over what the file holds: plain functions over maps, with no file.
// Any key but the app lock: the later change wins, by each key's time of change. The app lock:
// its change lands only over the entry it was made against, and an on over any.
namespace PreferencesFile {

// A time of change `at` as a copy whose clock reads `now` counts it: one ahead of the clock
// (a clock set back since, another machine's clock on a shared home folder, damage) counts as
// now.
qint64 asOf(qint64 at, qint64 now);

// When a change made at `now` is stamped: later than the key's time of change `seen` (as the
// file held it), even one stamped in the same millisecond; `seen` ahead of the clock counts as
// now. Never overflows, whatever the file held.
qint64 stampAfter(qint64 seen, qint64 now);

// A time of change as a write by a copy whose clock reads `now` puts it in the file: one ahead
// of the clock as now, and none before 1970: no copy reads a time it cannot order.
qint64 writtenTime(qint64 at, qint64 now);

// The app lock's entry in the file: its value and the mark of the write that set it. Each write
// of the lock draws a new mark and no other write touches it, so the entry changes exactly when
// the lock is written, whatever the clocks say. A file of an older build holds no mark: its
// entry is its value alone. Damage reads as an entry of its own (see `forceLockOn`).
struct LockEntry {
    bool on = false;
    QString mark;
    bool operator==(const LockEntry&) const = default;
};

// The lock's entry as `values` hold it.
LockEntry lockEntryOf(const Map& values);

// A new mark for a write of the lock: 64 random bits, so that two writes never share one.
QString freshLockMark();

// Whether this copy's change of the lock to `on`, made against the entry `seen`, lands on the
// file's entry `held`: over the entry it was made against, and an on over any. Where either
// entry could not be told (none), only an on.
bool lockLands(bool on, const std::optional<LockEntry>& seen, const std::optional<LockEntry>& held);

// Whether this copy's change of any other key, made at `mineAt`, goes over the file's, made at
// `heldAt`, this copy's clock reading `now`: the later change wins. A time held ahead of the
// clock cannot be ordered against this copy's changes: the change this copy holds goes over it.
bool laterLands(qint64 mineAt, qint64 heldAt, qint64 now);

// What one copy of the app changed since its last write: keys set, keys removed, and when
// each was changed.
struct Changes {
    Map set;
    QStringList removed;
    Times changedAt;
    // Each key's time of change as the writing copy last saw it in the file: what its changes
    // were made against.
    Times seen;
    // The lock's entry that this copy's change of the lock was made against; none where the
    // file could not be read then.
    std::optional<LockEntry> seenLock;
    // The writing copy's clock at the write: no time written is later.
    qint64 now = 0;
};

struct Merged {
    Map values;
    Times times;
    // The keys of the changes that went on top, and of those a later change in the file
    // went over.
    QStringList applied;
    QStringList lost;
};

// `changes` over what the file holds (`values` and `times`): each change that lands goes on
// top, every time written lies between 0 and `changes.now`, and a change of the lock that lands
// is written with `mark`, the write's own. Another copy's values stay as they are.
Merged merge(Map values, Times times, const Changes& changes, const QString& mark);

} // namespace PreferencesFile
