#pragma once

#include "store/diskcache.h"

#include <QThreadPool>

#include <functional>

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
    // the body is not a JSON object.
    void schedule(const QByteArray& raw, Kind kind, const QString& inst, const QDateTime& fetchedAt,
                  const std::optional<QString>& host);
    void clear();

    const std::optional<QString>& folder() const { return m_folder; }
    void waitForDone();

private:
    std::optional<QString> m_folder;
    Clock m_clock;
    QThreadPool m_pool;
};

} // namespace DiskCache
