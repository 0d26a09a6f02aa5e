#pragma once

#include "platform/regularfile.h"

#include <QByteArray>
#include <QString>

#include <optional>

class FileLock;

// Where the preferences file lies and how it is replaced. Qt's QSettings waits on its lock file
// on the main thread, opens whatever lies at the path (a FIFO blocks the start) and writes
// through links; here only regular files are read or replaced, a lock is tried and never waited
// for, and the app removes only the temporary files it named itself.
namespace PreferencesFile {

// "<config folder>/<organisation>/<application>.json", where Qt's settings of this user live.
QString defaultPath();

// The lock a write of the file at `path` takes.
QString lockPathOf(const QString& path);

// A temporary file's name beside `path`, for QTemporaryFile: the mark in it, a name no user
// would choose, is what the start-up clean-up removes.
QString tempPattern(const QString& path);

// What the file at `path` holds, opened without blocking and read only where it is a regular
// file (or a link leads to one). One over the bound gives its first bytes, never the rest. A
// link that leads nowhere cannot be read (`failed`): only a path with nothing at it is absent.
RegularFile::Contents fileBytes(const QString& path);

// The identity of the file at `path` as it stands, links followed, without reading it: the
// identity of none where nothing is at the path, none where what is there cannot be read (no
// regular file, a link leading nowhere, a file this user may not read).
std::optional<RegularFile::Identity> identityAt(const QString& path);

// The regular file a write at `path` replaces: the path itself, or what a link there leads to
// when that is a regular file. None for anything else, which is never written through.
std::optional<QString> writeTarget(const QString& path);

// Removes what a crash left beside the preferences file `path`: its lock files when no running
// process holds them, and the temporary files of an unfinished write ("<file>.quilmar-tmp-" and
// six letters or digits) when no running process is writing. Where `path` is a link to a
// regular file, the temporary files beside the file it leads to are looked for too (a write
// through the link makes them there). Nothing else is touched, links are never followed to
// remove and nothing but a regular file is opened.
void removeLeftovers(const QString& path);

// Whether the regular file at `path` holds exactly `bytes`.
bool holds(const QString& path, const QByteArray& bytes);

// The damaged bytes of `path` beside it as "<path>.damaged", for the owner's eyes only; the
// newest damage replaces an older copy, and a copy that holds these bytes already is kept. A
// link in the copy's place is replaced, never followed. True only when the copy is whole: a
// copy cut by a full disk is removed again.
bool keepCopy(const QString& path, const QByteArray& bytes);

// Whether the lock file at `lockPath`, which could not be taken, is a dead one this user cannot
// take (another user's process left it): no running process holds it and it cannot be opened
// for writing, as taking it needs.
bool lockDead(const QString& lockPath);

// Says so where the lock just taken is a file a crash left.
void reportTakeOver(const FileLock& lock);

// Replaces the regular file `target` with `bytes`: a new file beside it, renamed over it once
// whole and on the disk, so a reader finds the old preferences or the new ones, never a part,
// even after a power cut. It keeps the old file's owner and permissions. False where any step
// failed: the file keeps what it held, and the new one is removed.
bool replace(const QString& target, const QByteArray& bytes);

} // namespace PreferencesFile
