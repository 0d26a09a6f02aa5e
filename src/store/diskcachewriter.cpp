#include "store/diskcachewriter.h"

namespace DiskCache {

Writer::Writer(std::optional<QString> folder, Clock clock)
    : m_folder(std::move(folder)), m_clock(std::move(clock)) {
    // One thread keeps the writes in scheduling order; with more, two writes of one file
    // could finish out of order.
    m_pool.setMaxThreadCount(1);
    m_pool.setThreadPriority(QThread::LowPriority);
}

Writer::~Writer() {
    m_pool.waitForDone();
}

QDateTime Writer::currentTime() {
    return QDateTime::currentDateTimeUtc();
}

void Writer::schedule(const QByteArray& raw, Kind kind, const QString& inst,
                      const QDateTime& fetchedAt, const std::optional<QString>& host) {
    if (!m_folder)
        return;
    m_pool.start([folder = *m_folder, clock = m_clock, raw, kind, inst, fetchedAt, host] {
        const QDateTime savedAt = clock();
        if (!host || host->isEmpty())
            return;
        const auto payload = sanitize(raw);
        if (!payload)
            return;
        save(folder, Envelope{*host, savedAt, fetchedAt, *payload}, kind, inst);
    });
}

void Writer::clear() {
    if (!m_folder)
        return;
    m_pool.start([folder = *m_folder] { DiskCache::clear(folder); });
}

void Writer::waitForDone() {
    m_pool.waitForDone();
}

} // namespace DiskCache
