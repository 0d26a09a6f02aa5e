#include "client/preferencesfile.h"

#include "client/fileplace.h"
#include "client/preferencescarryover.h"
#include "client/preferencesfit.h"
#include "client/preferenceslog.h"

#include "platform/filelock.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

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
    forceLockOn(map, contents.bytes);
    return false;
}

struct Found {
    Map values;
    Times times;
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
    using FilePlace::entryAt;
    using FilePlace::typeAt;
    Loaded loaded;
    removeLeftovers(path);
    // Opened without blocking, its type looked at once it is open: a FIFO or a device in its
    // place, even one put there a moment ago, never blocks the start.
    const RegularFile::Contents contents = fileBytes(path);
    if (contents.outcome == RegularFile::Outcome::absent) {
        loaded.lock = LockEntry();
        if (entryAt(path) == std::filesystem::file_type::symlink) {
            qCWarning(lcPreferences) << "the preferences path is a link that leads nowhere; the "
                                        "preferences stay in memory";
            loaded.writable = false;
            return loaded;
        }
        if (std::optional<Map> older = carryOver(path)) {
            older->remove(appLockMarkKey);
            loaded.values = std::move(*older);
            loaded.mended = true;
            loaded.carried = true;
        }
        return loaded;
    }
    if (contents.outcome == RegularFile::Outcome::notRegular ||
        contents.outcome == RegularFile::Outcome::failed) {
        // A file this user may not read now may be readable later: a change is written once
        // it is, on top of what it holds. What is no regular file is left in place: nothing of
        // it can be kept, and the lock holds while it is there.
        const bool regular = contents.outcome == RegularFile::Outcome::failed &&
                             typeAt(path) == std::filesystem::file_type::regular;
        qCWarning(lcPreferences).noquote()
            << QStringLiteral("the preferences file exists but cannot be read; the app lock "
                              "stays on%1")
                   .arg(regular ? QString()
                                : QStringLiteral(" and the preferences stay in memory"));
        loaded.readable = false;
        loaded.writable = regular;
        loaded.values.insert(appLockKey, true);
        return loaded;
    }
    const QByteArray& bytes = contents.bytes;
    const bool whole = decodeRead(contents, loaded.values, loaded.changedAt);
    loaded.lock = lockEntryOf(loaded.values);
    loaded.values.remove(appLockMarkKey);
    if (whole)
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
    Merged merged = merge(found->values, found->times, changes, freshLockMark());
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
    stored.values.remove(appLockMarkKey);
    stored.changedAt = std::move(fitted.times);
    stored.lost = std::move(merged.lost);
    stored.givenUp = std::move(fitted.givenUp);
    stored.leftOut = std::move(fitted.leftOut);
    stored.largestKey = std::move(fitted.largestKey);
    return stored;
}

std::optional<Held> heldNow(const QString& path, const QString& key) {
    const std::optional<QString> target = writeTarget(path);
    if (!target)
        return std::nullopt;
    const std::optional<Found> found = readNow(path, *target);
    if (!found)
        return std::nullopt;
    Held held;
    held.changedAt = found->times.value(key);
    held.lock = lockEntryOf(found->values);
    if (const auto it = found->values.constFind(key); it != found->values.constEnd())
        held.value = it.value();
    return held;
}

} // namespace PreferencesFile
