#pragma once

#include "client/preferencesformat.h"
#include "client/preferencesmerge.h"
#include "client/preferencesplace.h"

#include <QString>
#include <QStringList>

#include <optional>

// The user's preferences on disk, read and written by the app's own code only: the store that
// runs the format (preferencesformat.h), the file's places (preferencesplace.h), the merge rule
// (preferencesmerge.h), the fit (preferencesfit.h) and the older build's carry-over
// (preferencescarryover.h).
namespace PreferencesFile {

// What a start found at `path`.
struct Loaded {
    Map values;
    Times changedAt;
    // The lock's entry: the file as the start found it (that of none where nothing was there);
    // none where it could not be read. The carried-over lock of an older build is a change made
    // against it.
    std::optional<LockEntry> lock;
    // Read whole, or nothing at all was at the path. False turns the app lock on: a damaged
    // file, and anything else at the path that cannot be read (a link leading nowhere, a FIFO,
    // a folder, a file this user may not read).
    bool readable = true;
    // A damaged or empty file, or an older build's one: `values` should be written now.
    bool mended = false;
    // The values came from an older build's file: each is to be written. Of a damaged file only
    // the lock is: each write salvages the rest again from the bytes it replaces.
    bool carried = false;
};

// Reads the preferences at `path` after removing leftovers; damage is mended into `values`
// (the app lock on, a copy of the damaged bytes kept as "<file>.damaged", 0600). A file over
// `maxFileBytes` is damaged too: only its first bytes up to the bound are read, and they are
// its copy. Without a file, the INI preferences of an older build beside it are carried over
// once.
Loaded load(const QString& path);

enum class StoreResult {
    written,
    busy,         // another process holds the lock: try again later
    lockDead,     // a lock no running process holds that this user cannot remove (another
                  // user's): try again later, quietly
    lockUnusable, // the lock cannot be taken now (no regular file in its place)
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
    // When written: this copy's changes given up and entries the file held that left it to
    // make room (see `fit`); none of them is in `values`.
    QStringList givenUp;
    QStringList leftOut;
    // When anything was given up or left out: the key of the largest member before.
    QString largestKey;
};

// Under the lock, reads the file at `path` as it is now (damage mended as at a start), merges
// `changes` over it and replaces the file (or the regular file a link there leads to) with the
// result: another copy of the app writing the same file keeps its own changes, and a change
// held back never undoes a later one. The file never goes over `maxFileBytes`: room is made
// in one pass over one order (see `fit`), and the mend of a damaged file leaves half the bound
// free for the app's own keys. A lock held by another process gives `busy` after `waitMs`
// (none: at once).
Stored store(const QString& path, const Changes& changes, int waitMs = 0);

// The app lock as the file at `path` holds it now, read as a write reads it but without the
// lock, so no writer is waited for (a write replaces the file whole by a rename: the old file or
// the new one is read).
struct LockNow {
    // The lock's value where the file reads whole (off where nothing is at the path); none where
    // it cannot be read or is damaged: no value here is saved there.
    std::optional<bool> value;
    // The lock's entry: the identity of the file read (a damaged one too); none where it cannot
    // be read.
    std::optional<LockEntry> entry;
};
LockNow lockNow(const QString& path);

} // namespace PreferencesFile
