#include "client/preferences.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcPreferences, "quillowmarsten.preferences")

Preferences*& sharedSlot() {
    static Preferences* one = nullptr;
    return one;
}

constexpr int lastRetryMs = 30000;

// Values of one key are the same only with the same type: 1 and true differ in the file.
bool same(const QVariant& a, const QVariant& b) {
    return a.typeId() == b.typeId() && a == b;
}

// A few of `keys` by name and how many more: a mended file may leave out thousands.
QString someOf(QStringList keys) {
    constexpr int named = 5;
    keys.sort();
    if (keys.size() <= named)
        return keys.join(QLatin1String(", "));
    return QStringLiteral("%1 and %2 more")
        .arg(keys.mid(0, named).join(QLatin1String(", ")))
        .arg(keys.size() - named);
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
    // As the file holds them: a change of the lock lands only over the entry it was made against.
    m_seen = std::move(loaded.changedAt);
    m_readable = loaded.readable;
    m_writable = loaded.writable;
    if (!m_writable)
        report(Trouble::memoryOnly);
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

void Preferences::changed(const QString& key) {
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
    // Values in memory alone are this copy's only: no other copy can write them.
    if (!m_writable)
        return m_values.value(key, false).toBool();
    const std::optional<PreferencesFile::Held> held = PreferencesFile::heldNow(m_path, key);
    const qint64 now = m_clock();
    if (held && m_changed.contains(key)) {
        const auto mine = m_values.constFind(key);
        const std::optional<QVariant> value =
            mine != m_values.constEnd() ? std::optional(mine.value()) : std::nullopt;
        // The next write puts this copy's later change over the file's.
        if (PreferencesFile::wins(key, value, m_changed.value(key), m_seen.value(key),
                                  held->changedAt, now))
            return value && value->toBool();
    }
    // The file's value decides, and no write of this copy's earlier change will undo it.
    if (m_changed.remove(key) > 0) {
        if (held) // damage is reported where it is found
            reportLost({key});
        if (m_changed.isEmpty()) {
            // Nothing is left to write: no try is due, whatever kept the change back.
            m_retry.stop();
            m_retryMs = firstRetryMs;
            m_trouble = Trouble::none;
        }
    }
    if (held)
        m_seen.insert(key, held->changedAt);
    PreferencesFile::Map values = m_values;
    if (!held)
        values.insert(key, true);
    else if (held->value)
        values.insert(key, *held->value);
    else
        values.remove(key);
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
    QStringList keys;
    if (m_trouble == Trouble::failed || m_trouble == Trouble::lockDead ||
        m_trouble == Trouble::memoryOnly)
        keys = m_changed.keys();
    if (keys == m_notSaved)
        return;
    m_notSaved = std::move(keys);
    emit notSavedChanged();
}

bool Preferences::trySave() {
    m_soon.stop();
    if (m_changed.isEmpty())
        return m_trouble == Trouble::none;
    if (!m_writable)
        return false;
    m_retry.stop();
    using PreferencesFile::StoreResult;
    PreferencesFile::Stored stored = PreferencesFile::store(m_path, changes());
    switch (stored.result) {
    case StoreResult::written: {
        m_changed.clear();
        m_seen = std::move(stored.changedAt);
        m_retryMs = firstRetryMs;
        report(Trouble::none);
        if (!stored.lost.isEmpty())
            reportLost(stored.lost);
        reportGivenUp(stored);
        // What could not be written leaves memory too: it holds what the next start reads.
        adopt(std::move(stored.values));
        if (!stored.givenUp.isEmpty())
            emit givenUp(stored.givenUp);
        return stored.givenUp.isEmpty();
    }
    case StoreResult::busy:
        retryLater();
        report(Trouble::busy);
        return false;
    case StoreResult::lockDead:
        retryLater();
        report(Trouble::lockDead);
        return false;
    case StoreResult::failed:
        retryLater();
        report(Trouble::failed);
        return false;
    case StoreResult::lockUnusable:
    case StoreResult::refused:
        report(Trouble::memoryOnly);
        return false;
    }
    return false;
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
    if (m_writable) {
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
            if (m_trouble != Trouble::none)
                qCInfo(lcPreferences) << "the preferences are saved";
            return;
        }
    }
    qCWarning(lcPreferences).noquote()
        << "the app ends with changes to the preferences not saved:" << someOf(m_changed.keys());
}

// A change of this copy that a later one in the file went over: the key is named, never the
// value, once for each change lost.
void Preferences::reportLost(const QStringList& keys) {
    qCWarning(lcPreferences).noquote()
        << QStringLiteral("a later change in the preferences file stands over this copy's "
                          "change of %1; this copy's change did not land")
               .arg(someOf(keys));
}

// What a write left out to stay within the bound, once for each write: the keys, never the
// values.
void Preferences::reportGivenUp(const PreferencesFile::Stored& stored) {
    if (stored.givenUp.isEmpty() && stored.leftOut.isEmpty())
        return;
    QString line = QStringLiteral("the preferences would be over %1 MiB, the most the app reads, "
                                  "with the value of %2 the largest")
                       .arg(PreferencesFile::maxFileBytes / (1024 * 1024))
                       .arg(stored.largestKey);
    if (!stored.givenUp.isEmpty())
        line +=
            QStringLiteral("; this copy's change of %1 is not saved").arg(someOf(stored.givenUp));
    if (!stored.leftOut.isEmpty())
        line += QStringLiteral("; %1 entries the file held are left out to make room: %2")
                    .arg(stored.leftOut.size())
                    .arg(someOf(stored.leftOut));
    qCWarning(lcPreferences).noquote() << line;
}

// Each trouble is logged once when it begins, and its end once.
void Preferences::report(Trouble trouble) {
    if (trouble == m_trouble)
        return;
    const Trouble before = m_trouble;
    m_trouble = trouble;
    switch (trouble) {
    case Trouble::none:
        if (before == Trouble::busy)
            qCInfo(lcPreferences) << "the preferences file is free again; the changes are saved";
        else
            qCInfo(lcPreferences) << "the preferences are saved again";
        break;
    case Trouble::busy:
        qCWarning(lcPreferences).nospace()
            << "the preferences file is locked by another process; trying again in "
            << m_retry.interval() / 1000 << " s";
        break;
    case Trouble::lockDead:
        qCWarning(lcPreferences)
            << "the preferences file's lock was left by a process of another user and cannot "
               "be taken; the changes are kept in memory and tried again";
        break;
    case Trouble::memoryOnly:
        qCWarning(lcPreferences) << "the preferences file or its lock cannot be used; the "
                                    "preferences work in memory and are not saved";
        break;
    case Trouble::failed:
        qCWarning(lcPreferences) << "the preferences could not be written, trying again; the "
                                    "file keeps the values saved before";
        break;
    }
}
