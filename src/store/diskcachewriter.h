#pragma once

#include "store/diskcache.h"

#include <QThreadPool>

#include <functional>
#include <map>

namespace DiskCache {

// Runs the scrub and the file work off the main thread, on one low-priority thread that takes
// the jobs in the order they were scheduled: a newer answer is never overwritten by an older
// one, and a clear is never undone by a write scheduled before it.
class Writer {
public:
    using Clock = std::function<QDateTime()>; // wall time, called on the writer thread

    explicit Writer(std::optional<QString> folder, Clock clock = currentTime);
    ~Writer(); // waits for the pending jobs

    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    static QDateTime currentTime();

    // One scrubbed write of the answer's body; nothing without a host or a folder, nothing when
    // the body is not a JSON object. A day-data answer without a file list, feed or feed counts
    // is saved with those of the answer saved before it for the same host, as the store shows
    // them: a narrow answer leaves them out.
    void schedule(const QByteArray& raw, Kind kind, const QString& inst, const QDateTime& fetchedAt,
                  const std::optional<QString>& host);
    void clear();

    const std::optional<QString>& folder() const { return m_folder; }
    void waitForDone();

private:
    // The file list, feed and feed counts now standing in one day-data file.
    struct Shared {
        QString host;
        QJsonObject values; // sharedValues() of the saved answer
    };
    void fillShared(QJsonObject& answer, const QString& inst, const QString& host,
                    const QDateTime& savedAt);

    std::optional<QString> m_folder;
    Clock m_clock;
    std::map<QString, Shared> m_shared; // by instrument code; on the writer thread only
    QThreadPool m_pool;
};

} // namespace DiskCache
