#pragma once

#include "client/preferencesformat.h"
#include "platform/regularfile.h"

#include <QStringList>

#include <optional>

// How one copy's changes go over what the file holds: plain functions over maps, with no file.
// Any key but the app lock: the later change wins, by each key's time of change. The app lock:
// an off lands only on the very file it was made against, an on on any.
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

// The app lock's entry: the preferences file itself as a change of the lock finds it, known by
// what every writer changes (its identity on disk), never by a mark of the app's own that other
// writers would keep. Any write since, by this app, an older build, another program, a restore,
// damage or a truncation, makes it another entry.
using LockEntry = RegularFile::Identity;

// Whether this copy's change of the lock to `on`, made against the entry `seen`, lands on the
// file's entry `held` at the write: an off only on the very file it was made against, an on on
// any. Where either could not be read (none), only an on.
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
    // The lock's entry that this copy's change of the lock was made against; none where what
    // lay at the path could not be read then.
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

// `changes` over what the file holds (`values` and `times`, the lock's entry `held`): each
// change that lands goes on top and every time written lies between 0 and `changes.now`.
// Another copy's values stay as they are, but for an older build's mark of the lock, which
// leaves: that build's change of the lock lands only on a file no one else wrote since.
Merged merge(Map values, Times times, const Changes& changes, const std::optional<LockEntry>& held);

} // namespace PreferencesFile
