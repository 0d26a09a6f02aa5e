// The disk cache, fed twice per input. As an answer: what is scrubbed and saved is restored
// exactly as it was written. As a cache file: reading it never fails, and an envelope it yields
// is written and read back unchanged.
#include "fuzzcheck.h"

#include "model/jsonread.h"
#include "store/diskcache.h"
#include "store/diskcacherestore.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstddef>
#include <cstdint>

namespace {

// The host and the clock are fixed, so an input gives the same envelope on each run and can be
// reproduced.
const QString host = QStringLiteral("dash.example.net");
const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'741'000'000'000, QTimeZone::utc());

// One directory serves the whole process, made on the first call. Later inputs write over the same
// files.
const QString& folder() {
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

void asAnswer(const QByteArray& bytes) {
    const auto payload = DiskCache::sanitize(bytes);
    if (!payload)
        return;
    // The two times differ by 1.5 s, so a cache that mixed up savedAt and fetchedAt would break
    // the checks below.
    const DiskCache::Envelope written{host, now, now.addMSecs(-1500), *payload};
    DiskCache::save(folder(), written, DiskCache::Kind::data, QStringLiteral("GC"));
    const auto read =
        DiskCache::load(folder(), DiskCache::Kind::data, QStringLiteral("GC"), host, now);
    FUZZ_CHECK(read.has_value());
    FUZZ_CHECK(*read == written);
    const DiskCache::Restored restored =
        DiskCache::restore(folder(), host, InstrumentChoice::gc, now);
    // A payload that passes the scrub need not be day data. restore() must yield a primary exactly
    // when a direct decode succeeds, and with the same value.
    const auto decoded = JsonRead::decode<DashboardData>(*payload);
    FUZZ_CHECK(restored.primary.has_value() == decoded.value.has_value());
    if (restored.primary) {
        FUZZ_CHECK(restored.primary->savedAt == now);
        FUZZ_CHECK(restored.primary->fetchedAt == written.fetchedAt);
        FUZZ_CHECK(restored.primary->data == *decoded.value);
    }
}

void asCacheFile(const QByteArray& bytes) {
    const QString path = *DiskCache::fileURL(folder(), DiskCache::Kind::position, "GC");
    // The bytes go straight to the path load() reads, without save(), so the reader meets content
    // that no writer of the cache produced.
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    // Closing flushes the bytes, which load() would otherwise not be sure to find.
    file.close();
    const auto read =
        DiskCache::load(folder(), DiskCache::Kind::position, QStringLiteral("GC"), host, now);
    (void)DiskCache::restore(folder(), host, InstrumentChoice::all, now);
    if (!read)
        return;
    // Replaces the raw bytes with the envelope as save() writes it, so the second load reads the
    // cache's own form.
    DiskCache::save(folder(), *read, DiskCache::Kind::position, QStringLiteral("GC"));
    const auto again =
        DiskCache::load(folder(), DiskCache::Kind::position, QStringLiteral("GC"), host, now);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(*again == *read);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    asAnswer(bytes);
    asCacheFile(bytes);
    return 0;
}
