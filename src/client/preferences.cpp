#include "client/preferences.h"

#include "client/preferenceslog.h"

#include <QDateTime>

#include <algorithm>

namespace {

Preferences*& sharedSlot() {
    static Preferences* one = nullptr;
    return one;
}

constexpr int lastRetryMs = 30000;

// Values of one key are the same only with the same type: 1 and true differ in the file.
bool same(const QVariant& a, const QVariant& b) {
    return a.typeId() == b.typeId() && a == b;
}

// A key as the log names it: any name another program wrote may be of any length, so a long one
// is cut, its length told.
QString named(const QString& key) {
    constexpr int longest = 80;
    if (key.size() <= longest)
        return key;
    return QStringLiteral("%1… (%2 characters)").arg(key.left(longest)).arg(key.size());
}

// A few of `keys` by name and how many more: a mended file may leave out thousands.
QString someOf(QStringList keys) {
    constexpr int shown = 5;
    keys.sort();
    QStringList names;
    for (const QString& key : keys.mid(0, shown))
        names << named(key);
    if (keys.size() <= shown)
        return names.join(QLatin1String(", "));
    return QStringLiteral("%1 and %2 more")
        .arg(names.join(QLatin1String(", ")))
        .arg(keys.size() - shown);
}

} // namespace

Preferences::Preferences(const QString& path, QObject* parent)
    : Preferences(
          path, [] { return QDateTime::currentMSecsSinceEpoch(); }, parent) {}

Preferences::Preferences(const QString& path, Clock clock, QObject* parent)
    : QObject(parent), m_path(path),
      // A clock set before 1970 stamps 0: the file holds no time below it.
      m_clock([clock = std::move(clock)] { return std::max<qint64>(0, clock()); }) {
    m_soon.setSingleShot(true);
    m_soon.setInterval(0);
    connect(&m_soon, &QTimer::timeout, this, &Preferences::save);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &Preferences::save);

    PreferencesFile::Loaded loaded = PreferencesFile::load(path);
    m_values = std::move(loaded.values);
    m_seen = std::move(loaded.changedAt);
    m_readable = loaded.readable;
    m_seenLock = loaded.lock;
    if (m_readable)
        m_fileLock = m_values.value(PreferencesFile::appLockKey, false).toBool();
    if (loaded.mended) {
        // Carried-over values are this copy's changes, made now: every write carries them until
        // one lands. Of a damaged file the lock is: each write salvages the rest again from the
        // bytes it replaces, without a time for each.
        const QStringList keys =
            loaded.carried ? m_values.keys() : QStringList{PreferencesFile::appLockKey};
        for (const QString& key : keys)
            m_changed.insert(key, changeTime(key));
        save();
    }
}

Preferences::~Preferences() {
    if (sharedSlot() == this)
        sharedSlot() = nullptr;
    saveBeforeEnd();
}

Preferences* Preferences::shared() {
    return sharedSlot();
}

void Preferences::setShared(Preferences* preferences) {
    sharedSlot() = preferences;
}

QVariant Preferences::value(const QString& key, const QVariant& fallback) const {
    return m_values.value(key, fallback);
}

void Preferences::setValue(const QString& key, const QVariant& value) {
    const auto it = m_values.constFind(key);
    if (it != m_values.constEnd() && same(it.value(), value))
        return;
    m_values.insert(key, value);
    changed(key);
}

void Preferences::remove(const QString& key) {
    if (m_values.remove(key) > 0)
        changed(key);
}

// A change is later than every change of the key this object has seen, even one stamped in the
// same millisecond: it was made after it.
qint64 Preferences::changeTime(const QString& key) const {
    // A key never seen counts as changed at 0, as in the file: a clock at 0 still stamps later.
    return PreferencesFile::stampAfter(m_seen.value(key), m_clock());
}

// A change of the lock is made against the file as it stands at that moment, known by its
// identity alone (nothing is read): an off lands only on that very file. The moment before the
// note starts with it.
void Preferences::recordLock() {
    m_seenLock = PreferencesFile::identityAt(m_path);
    m_missed = 0;
}

void Preferences::changed(const QString& key) {
    if (key == PreferencesFile::appLockKey)
        recordLock();
    m_changed.insert(key, changeTime(key));
    // A new change is tried at once even after a long failure: the trouble may be over, and
    // the waits start again from the first.
    m_retryMs = firstRetryMs;
    m_soon.start();
}

PreferencesFile::Changes Preferences::changes() const {
    PreferencesFile::Changes changes;
    changes.changedAt = m_changed;
    changes.seen = m_seen;
    changes.seenLock = m_seenLock;
    changes.now = m_clock();
    for (auto changed = m_changed.cbegin(); changed != m_changed.cend(); ++changed) {
        const auto it = m_values.constFind(changed.key());
        if (it != m_values.constEnd())
            changes.set.insert(changed.key(), it.value());
        else
            changes.removed << changed.key();
    }
    return changes;
}

bool Preferences::appLockNow() {
    const QString& key = PreferencesFile::appLockKey;
    const PreferencesFile::LockNow now = PreferencesFile::lockNow(m_path);
    m_fileLock = now.value;
    const bool mine = m_values.value(key, false).toBool();
    // The next write puts this copy's change over the file's.
    if (m_changed.contains(key) && PreferencesFile::lockLands(mine, m_seenLock, now.entry)) {
        publishNotSaved();
        return mine;
    }
    // The file's value decides, and no write of this copy's change will undo it.
    if (m_changed.remove(key) > 0) {
        reportLost({key});
        if (m_changed.isEmpty()) {
            // Nothing is left to write: no try is due, whatever kept the change back.
            m_retry.stop();
            m_retryMs = firstRetryMs;
            m_trouble = PreferencesFile::StoreResult::written;
        }
    }
    // What cannot be read is on.
    PreferencesFile::Map values = m_values;
    values.insert(key, now.value.value_or(true));
    adopt(std::move(values));
    publishNotSaved();
    return m_values.value(key, false).toBool();
}

bool Preferences::save() {
    const bool saved = trySave();
    publishNotSaved();
    return saved;
}

void Preferences::publishNotSaved() {
    const QString& key = PreferencesFile::appLockKey;
    // A moment starts again whenever a file that reads holds the switch's value.
    if (m_fileLock == m_values.value(key, false).toBool())
        m_missed = 0;
    const bool notSaved = m_changed.contains(key) && m_missed >= 2;
    if (notSaved == m_lockNotSaved)
        return;
    m_lockNotSaved = notSaved;
    emit lockNotSavedChanged();
}

bool Preferences::trySave() {
    m_soon.stop();
    if (m_changed.isEmpty())
        return m_trouble == PreferencesFile::StoreResult::written;
    m_retry.stop();
    using PreferencesFile::StoreResult;
    PreferencesFile::Stored stored = PreferencesFile::store(m_path, changes());
    if (stored.result != StoreResult::written) {
        // Whatever held it back, the write is tried again; the log tells the cause. The note
        // follows what the file holds now, whoever wrote it since.
        ++m_missed;
        m_fileLock = PreferencesFile::lockNow(m_path).value;
        retryLater();
        report(stored.result);
        return false;
    }
    m_changed.clear();
    m_missed = 0;
    m_seen = std::move(stored.changedAt);
    m_fileLock = stored.values.value(PreferencesFile::appLockKey, false).toBool();
    m_retryMs = firstRetryMs;
    report(StoreResult::written);
    if (!stored.lost.isEmpty())
        reportLost(stored.lost);
    reportGivenUp(stored);
    // What could not be written leaves memory too: it holds what the next start reads.
    adopt(std::move(stored.values));
    if (!stored.givenUp.isEmpty())
        emit givenUp(stored.givenUp);
    return stored.givenUp.isEmpty();
}

// Each try waits longer for the next, up to the last interval: a lock or a disk that stays
// unusable costs one wake-up in half a minute.
void Preferences::retryLater() {
    m_retry.start(m_retryMs);
    m_retryMs = std::min(m_retryMs * 2, lastRetryMs);
}

void Preferences::adopt(PreferencesFile::Map values) {
    QStringList keys;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const auto held = m_values.constFind(it.key());
        if (held == m_values.constEnd() || !same(held.value(), it.value()))
            keys << it.key();
    }
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if (!values.contains(it.key()))
            keys << it.key();
    }
    m_values = std::move(values);
    if (!keys.isEmpty())
        emit adopted(keys);
}

// At the end a busy lock is waited for briefly: the change a user made just before quitting
// (or before the session ended) is not lost to another copy's write. What still is not
// written is named in the log, never its value.
void Preferences::saveBeforeEnd() {
    if (m_changed.isEmpty())
        return;
    m_soon.stop();
    m_retry.stop();
    PreferencesFile::Stored stored = PreferencesFile::store(m_path, changes());
    if (stored.result == PreferencesFile::StoreResult::busy) {
        qCInfo(lcPreferences).nospace()
            << "the preferences file is locked by another process; waiting up to "
            << endWaitMs / 1000 << " s for it before the end";
        stored = PreferencesFile::store(m_path, changes(), endWaitMs);
    }
    if (stored.result == PreferencesFile::StoreResult::written) {
        m_changed.clear();
        if (!stored.lost.isEmpty())
            reportLost(stored.lost);
        reportGivenUp(stored);
        if (m_trouble != PreferencesFile::StoreResult::written)
            qCInfo(lcPreferences) << "the preferences are saved";
        return;
    }
    qCWarning(lcPreferences).noquote()
        << "the app ends with changes to the preferences not saved:" << someOf(m_changed.keys());
}

// A change of this copy that the file's own stands over (a later change of the key, or for the
// lock a file written since or one that cannot be read): the key is named, never the value,
// once for each change lost.
void Preferences::reportLost(const QStringList& keys) {
    qCWarning(lcPreferences).noquote()
        << QStringLiteral("the preferences file changed since, or cannot be read, and stands "
                          "over this copy's change of %1; this copy's change did not land")
               .arg(someOf(keys));
}

// What a write left out to stay within the bound, once for each write: the keys, never the
// values.
void Preferences::reportGivenUp(const PreferencesFile::Stored& stored) {
    if (stored.givenUp.isEmpty() && stored.leftOut.isEmpty())
        return;
    QString line = QStringLiteral("the preferences would be over %1 MiB, the most the app reads, "
                                  "%2 taking the most room")
                       .arg(PreferencesFile::maxFileBytes / (1024 * 1024))
                       .arg(named(stored.largestKey));
    if (!stored.leftOut.isEmpty()) {
        const qsizetype count = stored.leftOut.size();
        line += (count == 1 ? QStringLiteral("; 1 entry the file held is")
                            : QStringLiteral("; %1 entries the file held are").arg(count)) +
                QStringLiteral(" left out to make room: %1").arg(someOf(stored.leftOut));
    }
    if (!stored.givenUp.isEmpty())
        line +=
            QStringLiteral("; this copy's change of %1 is not saved").arg(someOf(stored.givenUp));
    qCWarning(lcPreferences).noquote() << line;
}

// Each trouble is logged once when it begins, and its end once.
void Preferences::report(PreferencesFile::StoreResult trouble) {
    using PreferencesFile::StoreResult;
    if (trouble == m_trouble)
        return;
    const StoreResult before = m_trouble;
    m_trouble = trouble;
    switch (trouble) {
    case StoreResult::written:
        if (before == StoreResult::busy)
            qCInfo(lcPreferences) << "the preferences file is free again; the changes are saved";
        else
            qCInfo(lcPreferences) << "the preferences are saved again";
        break;
    case StoreResult::busy:
        qCWarning(lcPreferences).nospace()
            << "the preferences file is locked by another process; trying again in "
            << m_retry.interval() / 1000 << " s";
        break;
    case StoreResult::lockDead:
        qCWarning(lcPreferences)
            << "the preferences file's lock was left by a process of another user and cannot "
               "be taken; the changes are kept in memory and tried again";
        break;
    case StoreResult::refused:
        qCWarning(lcPreferences) << "no regular file can be used at the preferences path; the "
                                    "preferences work in memory, tried again now and then";
        break;
    case StoreResult::lockUnusable:
    case StoreResult::failed:
        qCWarning(lcPreferences) << "the preferences could not be written, trying again; the "
                                    "file keeps the values saved before";
        break;
    }
}
