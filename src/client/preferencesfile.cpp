#include "client/preferencesfile.h"

#include "client/preferencescarryover.h"
#include "client/preferencesfit.h"
#include "client/preferenceslog.h"

#include "platform/filelock.h"

#include <QDir>
#include <QFileInfo>

namespace PreferencesFile {

namespace {

// The one line a damaged file is reported with, at a start or when a write finds it.
void reportDamage(const Map& values) {
    qCWarning(lcPreferences).nospace()
        << "the preferences file was damaged; values kept: " << keptOf(values)
        << ", the rest are defaults; the app lock stays on";
}

// `decode` of what `fileBytes` gave: a file over the bound is damaged, whatever its first bytes
// hold.
bool decodeRead(const RegularFile::Contents& contents, Map& map, Times& times) {
    const bool whole = decode(contents.bytes, map, times);
    if (!whole || contents.outcome == RegularFile::Outcome::read)
        return whole;
    forceLockOn(map);
    return false;
}

struct Found {
    Map values;
    Times times;
    // The lock's entry: the identity of the file read, that of none where there was none.
    LockEntry lock;
    bool whole = true;
    // Whole, or the damaged bytes' copy is kept beside it: only then may it be replaced.
    bool replaceable = true;
};

// What the file at `target` holds now, for a write under the lock or the lock's check: nothing
// where there is no file, what reads of a damaged one with the app lock on (its copy kept
// beside `path` where it can be). None when it cannot be read (no regular file is there now).
std::optional<Found> readNow(const QString& path, const QString& target) {
    Found found;
    const RegularFile::Contents contents = fileBytes(target);
    found.lock = contents.identity;
    if (contents.outcome == RegularFile::Outcome::absent)
        return found;
    if (contents.outcome != RegularFile::Outcome::read &&
        contents.outcome != RegularFile::Outcome::tooLarge)
        return std::nullopt;
    const QByteArray& bytes = contents.bytes;
    if (decodeRead(contents, found.values, found.times))
        return found;
    found.whole = false;
    if (bytes.isEmpty()) // a cut write, nothing to keep a copy of; a start reports it
        return found;
    // A start that found this damage has kept its copy already and said so.
    const bool known = holds(path + QStringLiteral(".damaged"), bytes);
    found.replaceable = keepCopy(path, bytes);
    if (found.replaceable && !known)
        reportDamage(found.values);
    return found;
}

StoreResult lockResult(FileLock::Outcome outcome, const QString& lockPath) {
    switch (outcome) {
    case FileLock::Outcome::held:
        return StoreResult::written;
    case FileLock::Outcome::busy:
        return StoreResult::busy;
    case FileLock::Outcome::denied:
        return lockDead(lockPath) ? StoreResult::lockDead : StoreResult::busy;
    case FileLock::Outcome::unusable:
        return StoreResult::lockUnusable;
    case FileLock::Outcome::failed:
        // A folder that cannot be written (read-only, full) may be writable later.
        return StoreResult::failed;
    }
    return StoreResult::failed;
}

} // namespace

Loaded load(const QString& path) {
    Loaded loaded;
    removeLeftovers(path);
    // Opened without blocking, its type looked at once it is open: a FIFO or a device in its
    // place, even one put there a moment ago, never blocks the start.
    const RegularFile::Contents contents = fileBytes(path);
    loaded.lock = contents.identity;
    if (contents.outcome == RegularFile::Outcome::absent) {
        if (std::optional<Map> older = carryOver(path)) {
            loaded.values = std::move(*older);
            loaded.mended = true;
            loaded.carried = true;
        }
        return loaded;
    }
    if (contents.outcome == RegularFile::Outcome::notRegular ||
        contents.outcome == RegularFile::Outcome::failed) {
        // Whatever lies there (a link leading nowhere, a FIFO, a folder, a file this user may
        // not read) may be readable later: a change is tried again until a regular file takes
        // it, on top of what that holds. Nothing of it is kept or replaced meanwhile.
        qCWarning(lcPreferences) << "the preferences file exists but cannot be read; the app lock "
                                    "stays on and changes are kept in memory until it can be";
        loaded.readable = false;
        loaded.lock.reset();
        forceLockOn(loaded.values);
        return loaded;
    }
    const QByteArray& bytes = contents.bytes;
    if (decodeRead(contents, loaded.values, loaded.changedAt))
        return loaded;
    loaded.readable = false;
    loaded.mended = true;
    reportDamage(loaded.values);
    // The damaged file is replaced only once its copy is whole: its unread bytes must survive.
    // Until then every write is tried again later (see `store`).
    if (!bytes.isEmpty() && !keepCopy(path, bytes))
        qCWarning(lcPreferences) << "no copy of the damaged preferences file could be kept; it "
                                    "is left as it is until one can be";
    return loaded;
}

Stored store(const QString& path, const Changes& changes, int waitMs) {
    Stored stored;
    const std::optional<QString> target = writeTarget(path);
    if (!target) {
        stored.result = StoreResult::refused;
        return stored;
    }
    const QString lockPath = lockPathOf(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    FileLock lock(lockPath);
    stored.result = lockResult(lock.tryLock(waitMs), lockPath);
    if (stored.result != StoreResult::written)
        return stored;
    stored.result = StoreResult::failed;
    reportTakeOver(lock);
    // Another copy of the app may have written since this one read: its values are kept, and
    // only what this copy changed later than the file's own changes goes on top.
    const std::optional<Found> found = readNow(path, *target);
    if (!found || !found->replaceable)
        return stored;
    Merged merged = merge(found->values, found->times, changes, found->lock);
    // A mend leaves room for the app's own keys, whether or not it had to leave anything out.
    const qsizetype room = found->whole ? maxFileBytes : maxFileBytes / 2;
    Fitted fitted = fit(found->values, found->times, std::move(merged.values),
                        std::move(merged.times), merged.applied, room, changes.now);
    if (!fitted.fits)
        return stored;
    // Nothing to write where the file holds all of it already.
    const bool same =
        found->whole && fitted.values == found->values && fitted.times == found->times;
    if (!same && !replace(*target, encode(fitted.values, fitted.times)))
        return stored;
    stored.result = StoreResult::written;
    stored.values = std::move(fitted.values);
    stored.changedAt = std::move(fitted.times);
    stored.lost = std::move(merged.lost);
    stored.givenUp = std::move(fitted.givenUp);
    stored.leftOut = std::move(fitted.leftOut);
    stored.largestKey = std::move(fitted.largestKey);
    return stored;
}

LockNow lockNow(const QString& path) {
    LockNow now;
    const std::optional<QString> target = writeTarget(path);
    if (!target)
        return now;
    const std::optional<Found> found = readNow(path, *target);
    if (!found)
        return now;
    now.entry = found->lock;
    if (found->whole)
        now.value = found->values.value(appLockKey, false).toBool();
    return now;
}

} // namespace PreferencesFile
