#pragma once

#include "client/preferencesfile.h"

#include <QObject>
#include <QTimer>

#include <functional>

// The user's preferences: one object for the whole process, the values in memory, written to
// the app's own file (see PreferencesFile) through `save` alone. A change is written on the
// next turn of the event loop. Each write takes the file as another running copy of the app
// may have left it and puts on top only this object's own changes that are later than the
// file's of the same key; the other copy's values become this object's too (`adopted`), so the
// later change of a key wins, not the later write. A lock held by another process is never
// waited for while the app runs, and a write held back for any cause (a busy lock, a full disk,
// a read-only folder, no regular file at the path) is tried again until it lands; a new change
// is tried at once. The log says what held it back.
class Preferences : public QObject {
    Q_OBJECT

public:
    // The wall-clock time in ms since the epoch: when a change is made.
    using Clock = std::function<qint64()>;

    // Reads (and if needed mends) the file at `path`.
    explicit Preferences(const QString& path, QObject* parent = nullptr);
    // The same, telling the time of each change by `clock`.
    Preferences(const QString& path, Clock clock, QObject* parent = nullptr);
    // Pending changes get a last try; a busy lock is waited for a short while (see `endWaitMs`).
    ~Preferences() override;

    // The application's one instance, for the few places that reach it without being handed
    // it (the theme, the chart panel); none in tests that set none.
    static Preferences* shared();
    static void setShared(Preferences* preferences);

    QString fileName() const { return m_path; }
    // Whether the preferences were read whole (or nothing at all was at the path): a damaged
    // file, one that cannot be opened, a link leading nowhere, a FIFO or a folder in its place
    // must not read as the app lock switched off.
    bool readable() const { return m_readable; }

    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    bool contains(const QString& key) const { return m_values.contains(key); }
    QStringList allKeys() const { return m_values.keys(); }
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);

    // Whether the app lock is on as it stands now: as the file holds it at this moment (another
    // running copy may have switched it since this one last wrote), unless this object's own
    // change not yet written lands on it (an on always, an off only on the very file it was made
    // against). Whatever lies at the path that cannot be read gives on, as at a start. Never
    // waits for the file's lock; the value is this object's from here (`adopted`).
    bool appLockNow();

    // Whether this object's change of the app lock is held by no file that reads, and has not
    // been for longer than a moment: it missed two tries in a row since it was made (the first,
    // and the one a second later), whatever held it back (a lock another process holds, a failed
    // write, a full disk, a read-only folder, damage, nothing readable at the path). Each try
    // held back reads the file's value again, whoever wrote it. Until a file holds it, it holds
    // only while the app runs.
    bool lockNotSaved() const { return m_lockNotSaved; }

    // Writes pending changes now and tells whether the file holds them. A busy lock or a
    // failed write is tried again later; nothing here waits for the lock.
    bool save();

    // How long until a pending write is tried again (a busy lock, a failed write); 0 when no
    // try is due.
    int retryInMs() const { return m_retry.isActive() ? m_retry.interval() : 0; }

    // The longest the end of the app waits for a busy lock: a desktop ending its session
    // gives an app a few seconds.
    static constexpr int endWaitMs = 2000;

signals:
    // Values a write found in the file that differed from this object's (another copy of the
    // app changed them, or damage turned the app lock on); they are this object's now.
    void adopted(const QStringList& keys);
    // This object's changes of `keys` that a write gave up because the file would have been
    // over its bound: what the file keeps stands, and is this object's now (`adopted`).
    void givenUp(const QStringList& keys);
    // `lockNotSaved` changed.
    void lockNotSavedChanged();

private:
    void recordLock();
    bool trySave();
    void publishNotSaved();
    void changed(const QString& key);
    qint64 changeTime(const QString& key) const;
    void retryLater();
    void adopt(PreferencesFile::Map values);
    void saveBeforeEnd();
    // What held the last write back: `written` while nothing does.
    void report(PreferencesFile::StoreResult trouble);
    void reportLost(const QStringList& keys);
    void reportGivenUp(const PreferencesFile::Stored& stored);
    PreferencesFile::Changes changes() const;

    QString m_path;
    PreferencesFile::Map m_values;
    Clock m_clock;
    // The keys set or removed since the last write, each with the time of its last change:
    // only these are written over the file.
    PreferencesFile::Times m_changed;
    // Each key's time of change as the file held it when this object last read or wrote it.
    PreferencesFile::Times m_seen;
    // The lock's entry this object's change of the lock was made against: the file as it stood
    // at the moment of the change; none where it could not be read.
    std::optional<PreferencesFile::LockEntry> m_seenLock;
    // The lock as a file that reads whole held it when this object last looked (at a start, a
    // write, a try held back, a return); none where what was there could not be read.
    std::optional<bool> m_fileLock;
    // Tries in a row that did not land this object's changes since the lock's last change.
    int m_missed = 0;
    bool m_readable = true;
    PreferencesFile::StoreResult m_trouble = PreferencesFile::StoreResult::written;
    bool m_lockNotSaved = false;
    QTimer m_soon;  // the write after a change
    QTimer m_retry; // the write after a busy lock or a failed write
    static constexpr int firstRetryMs = 1000;
    int m_retryMs = firstRetryMs;
};
