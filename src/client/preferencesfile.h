#pragma once

#include <QIODevice>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The user's preferences on disk: JSON text, one object of the keys, read and written by the
// app's own code only. Qt's QSettings waits on its lock file on the main thread, opens whatever
// lies at the path (a FIFO blocks the start) and writes through links; here only regular files
// are read or replaced, a lock is tried and never waited for, and the app removes only the
// temporary files it named itself.
//
// Beside the values the object holds one member of the app's own, "quilmar.changedAt" (a name
// no preference takes, never read as a value): an object of key -> when a copy of the app last
// set or removed that key, in ms since the epoch (UTC) as a whole JSON number. For example
//   {"quilmar.appLock": true, "quilmar.changedAt": {"quilmar.appLock": 1797200000000,
//    "quilmar.chartPanel": 1797000000000, "quilmar.theme": 1797100000000},
//    "quilmar.theme": "night"}
// where "quilmar.chartPanel" was removed: a removed key keeps its time, so an older change held
// back in another copy never brings it back. A key without a time (every key of an older
// build's file) counts as changed at 0. A time ahead of the reading copy's clock (a clock set
// back since, another machine's clock on a shared home folder, damage) counts as now (see
// `asOf`) and is written back as now.
namespace PreferencesFile {

using Map = QMap<QString, QVariant>;
// Each key's time of change, ms since the epoch.
using Times = QMap<QString, qint64>;

// The app lock's preference: true while the lock is on.
inline const QString appLockKey = QStringLiteral("quilmar.appLock");

// "<config folder>/<organisation>/<application>.json", where Qt's settings of this user live.
QString defaultPath();

// The member of the file's object that holds the times of change.
inline const QString changedAtKey = QStringLiteral("quilmar.changedAt");

// The codec: the values, and the times of change into `times` where given. `read` is false for
// a file that is not a whole preferences object (a raw control byte inside a text is damage:
// the writer escapes every one); `write` is false when a byte did not reach the device.
bool read(QIODevice& device, Map& map, Times* times = nullptr);
bool write(QIODevice& device, const Map& map, const Times& times = {});

// The text `write` gives: indented for a person's eyes, or in one line where only that keeps
// within `maxFileBytes` (a file another program wrote in one line reads back as written).
QByteArray encode(const Map& map, const Times& times = {});

// What can be kept of a damaged file: every member of the top-level object that reads as a
// stored value, and the times of change where their member reads whole. A cut file keeps the
// members written whole before the cut; a text that does not start as an object keeps nothing.
Map salvage(const QByteArray& bytes, Times* times = nullptr);

// A time of change `at` as a copy whose clock reads `now` counts it: one ahead of the clock
// counts as now.
qint64 asOf(qint64 at, qint64 now);

// When a change made at `now` is stamped: later than the key's time of change `seen` (as the
// file held it), even one stamped in the same millisecond; `seen` ahead of the clock counts as
// now. Never overflows, whatever the file held.
qint64 stampAfter(qint64 seen, qint64 now);

// Whether one copy's change of `key` (`mine`, none where removed, made at `mineAt` over the
// entry the copy had seen changed at `seenAt`) goes over the file's value of it, set at `heldAt`,
// that copy's clock reading `now`. The app lock's change lands over the entry it was made
// against; where another copy wrote the lock since, on wins, whatever either clock says. Any
// other key: the later change wins, and a time held ahead of the clock counts as now and cannot
// be ordered against this copy's own changes, so the change this copy holds goes over it.
bool wins(const QString& key, const std::optional<QVariant>& mine, qint64 mineAt, qint64 seenAt,
          qint64 heldAt, qint64 now);

// Removes what a crash left beside the preferences file `path`: its lock files when no running
// process holds them, and the temporary files of an unfinished write ("<file>.quilmar-tmp-" and
// six letters or digits) when no running process is writing. Where `path` is a link to a
// regular file, the temporary files beside the file it leads to are looked for too (a write
// through the link makes them there). Nothing else is touched, links are never followed to
// remove and nothing but a regular file is opened.
void removeLeftovers(const QString& path);

// What a start found at `path`.
struct Loaded {
    Map values;
    Times changedAt;
    // Read whole, or there was nothing yet. False turns the app lock on.
    bool readable = true;
    // False keeps the preferences in memory only: what lies at the path is no regular file.
    bool writable = true;
    // A damaged or empty file, or an older build's one: `values` should be written now.
    bool mended = false;
    // The values came from an older build's file: each is to be written. Of a damaged file only
    // the lock is: each write salvages the rest again from the bytes it replaces.
    bool carried = false;
};

// The most of a preferences file that is ever read. What the app writes stays far below it
// (the largest value, the alarms' read marks, is bounded) and never goes over it, so a larger
// file is damage or not the app's, and reading it whole could take all the memory.
inline constexpr qint64 maxFileBytes = 1024 * 1024;

// Reads the preferences at `path` after removing leftovers; damage is mended into `values`
// (the app lock on, a copy of the damaged bytes kept as "<file>.damaged", 0600). A file over
// `maxFileBytes` is damaged too: only its first bytes up to the bound are read, and they are
// its copy. So is a file within the bound whose values the app would write back over it (its
// numbers written out longer, say): a file read whole can always be written back. Without a
// file,
// the INI preferences of an older build beside it ("<name>.conf") are carried over once; a
// damaged one is mended the same way, its copy kept as "<name>.conf.damaged".
Loaded load(const QString& path);

// What one copy of the app changed since its last write: keys set, keys removed, and when
// each was changed.
struct Changes {
    Map set;
    QStringList removed;
    Times changedAt;
    // Each key's time of change as the writing copy last saw it in the file: what its changes
    // were made against.
    Times seen;
    // The writing copy's clock at the write: no time written is later.
    qint64 now = 0;
};

enum class StoreResult {
    written,
    busy,         // another process holds the lock: try again later
    lockDead,     // a lock no running process holds that this user cannot remove (another
                  // user's): try again later, quietly
    lockUnusable, // the lock cannot be taken at all (no regular file in its place)
    refused,      // no regular file at the path: never written through
    failed,       // the write did not reach the disk whole: the file keeps what it held
};

struct Stored {
    StoreResult result = StoreResult::failed;
    // What the file holds now, when written: another copy's values with `changes` on top.
    Map values;
    Times changedAt;
    // When written: the keys of `changes` that a later change in the file went over.
    QStringList lost;
    // When written: this copy's changes (never the lock's) given up because the file would
    // have been over `maxFileBytes` (the file keeps its own value of each), and values or times
    // the file held that left it to make room (for the lock's change, or in the mend of a
    // damaged file); none of them is in `values`.
    QStringList givenUp;
    QStringList leftOut;
    // When anything was given up or left out: the key of the largest value before.
    QString largestKey;
};

// Under the lock, reads the file at `path` as it is now (damage mended as at a start), applies
// each of `changes` that `wins` over the file's and replaces the file (or the regular file a
// link there leads to) with the result: another copy of the app writing the same file keeps its
// own changes, and a change held back never undoes a later one. Every time written lies between
// 0 and `changes.now`. The file never goes over `maxFileBytes`, in one pass: the largest of
// `changes` are given up until it fits, never the app lock's; where that is not enough (the
// lock's change, a damaged file), what the file holds leaves until it takes at most half the
// bound, leaving room for the app's own keys: another program's values and times first, then
// other names under the app's prefixes, then the app's read marks, then its other keys, each
// largest first, never the lock. A lock held by another process gives `busy` after `waitMs`
// (none: at once).
Stored store(const QString& path, const Changes& changes, int waitMs = 0);

// One key as the file holds it: its value (none where it is not set) and its time of change as
// the file holds it.
struct Held {
    std::optional<QVariant> value;
    qint64 changedAt = 0;
};

// `key` as the file at `path` holds it now, read as a write reads it but without the lock, so
// no writer is waited for (a write replaces the file whole by a rename: the old file or the new
// one is read). None where the file is damaged (its copy kept as at a start), cannot be read,
// or no regular file lies there.
std::optional<Held> heldNow(const QString& path, const QString& key);

} // namespace PreferencesFile
