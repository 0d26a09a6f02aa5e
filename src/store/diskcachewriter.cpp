#include "store/diskcachewriter.h"

#include <QJsonDocument>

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
    m_pool.start([this, folder = *m_folder, clock = m_clock, raw, kind, inst, fetchedAt, host] {
        const QDateTime savedAt = clock();
        if (!host || host->isEmpty())
            return;
        auto answer = scrubbed(raw);
        if (!answer)
            return;
        if (kind == Kind::data)
            fillShared(*answer, inst, *host, savedAt);
        save(folder,
             Envelope{*host, savedAt, fetchedAt,
                      QJsonDocument(*answer).toJson(QJsonDocument::Compact)},
             kind, inst);
    });
}

void Writer::fillShared(QJsonObject& answer, const QString& inst, const QString& host,
                        const QDateTime& savedAt) {
    const QString code = inst.toUpper();
    auto it = m_shared.find(code);
    if (it == m_shared.end() || it->second.host.toLower() != host.toLower()) {
        // The first write of this file in this run, or for another host: what the file holds
        // is what the store restored and shows (an expired or foreign file gives nothing).
        Shared held{host, {}};
        if (const auto envelope = load(*m_folder, Kind::data, code, host, savedAt)) {
            const QJsonDocument doc = QJsonDocument::fromJson(envelope->payload);
            held.values = sharedValues(doc.object());
        }
        it = m_shared.insert_or_assign(code, std::move(held)).first;
    }
    QJsonObject& held = it->second.values;
    const QJsonObject own = sharedValues(answer);
    for (auto kept = held.constBegin(); kept != held.constEnd(); ++kept) {
        if (!own.contains(kept.key()))
            answer.insert(kept.key(), kept.value());
    }
    for (auto given = own.constBegin(); given != own.constEnd(); ++given)
        held.insert(given.key(), given.value());
}

void Writer::clear() {
    if (!m_folder)
        return;
    m_pool.start([this, folder = *m_folder] {
        DiskCache::clear(folder);
        m_shared.clear(); // nothing removed comes back with the next answer
    });
}

void Writer::waitForDone() {
    m_pool.waitForDone();
}

} // namespace DiskCache
