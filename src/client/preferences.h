#pragma once

#include "client/preferencesfile.h"

#include <QObject>
#include <QTimer>

// The user's preferences: one object for the whole process, the values in memory, written to
// the app's own file (see PreferencesFile) through `save` alone. A change is written on the
// next turn of the event loop; a lock held by another process is never waited for: the write
// is tried again later. Where the file or its lock cannot be used at all, the values keep
// working in memory and the log says so.
class Preferences : public QObject {
    Q_OBJECT

public:
    // Reads (and if needed mends) the file at `path`.
    explicit Preferences(const QString& path, QObject* parent = nullptr);
    // Pending changes get one last try, never a wait.
    ~Preferences() override;

    // The application's one instance, for the few places that reach it without being handed
    // it (the theme, the chart panel); none in tests that set none.
    static Preferences* shared();
    static void setShared(Preferences* preferences);

    QString fileName() const { return m_path; }
    // Whether the preferences were read whole (or there were none yet): a damaged file, one
    // that cannot be opened, a folder in its place must not read as the app lock switched off.
    bool readable() const { return m_readable; }

    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    bool contains(const QString& key) const { return m_values.contains(key); }
    QStringList allKeys() const { return m_values.keys(); }
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);

    // Writes pending changes now and tells whether the file holds them. A busy lock is tried
    // again later; nothing here waits for it.
    bool save();

private:
    enum class Trouble { none, busy, memoryOnly, failed };
    void changed();
    void report(Trouble trouble);

    QString m_path;
    PreferencesFile::Map m_values;
    bool m_readable = true;
    // False once the path holds what is never replaced (a damaged file without its copy).
    bool m_writable = true;
    bool m_pending = false;
    Trouble m_trouble = Trouble::none;
    QTimer m_soon;  // the write after a change
    QTimer m_retry; // the write after a busy lock
    static constexpr int firstRetryMs = 1000;
    int m_retryMs = firstRetryMs;
};
