/*
 * Turns the cache files back into decoded models; an answer that fails the checks in load or does
 * not decode is left empty, without an error.
 */
#include "store/diskcacherestore.h"

#include "model/jsonread.h"
#include "store/diskcache.h"

namespace DiskCache {

namespace {

std::optional<RestoredData> readData(const QString& folder, const QString& code,
                                     const std::optional<QString>& host, const QDateTime& now) {
    const auto envelope = load(folder, Kind::data, code, host, now);
    if (!envelope)
        return std::nullopt;
    // A valid envelope can still hold a payload that does not fit the model.
    auto decoded = JsonRead::decode<DashboardData>(envelope->payload);
    if (!decoded.value)
        return std::nullopt;
    return RestoredData{std::move(*decoded.value), envelope->fetchedAt, envelope->savedAt};
}

} // namespace

Restored restore(const QString& folder, const std::optional<QString>& host,
                 InstrumentChoice instrument, const QDateTime& now) {
    // The choice "all" takes GC here, and MGC only as the alternative below.
    const QString code =
        instrument == InstrumentChoice::mgc ? QStringLiteral("MGC") : QStringLiteral("GC");
    Restored out;
    out.primary = readData(folder, code, host, now);
    // With "all" and only data-MGC.json usable, both stay empty.
    if (out.primary && instrument == InstrumentChoice::all)
        out.alt = readData(folder, QStringLiteral("MGC"), host, now);

    // Does not depend on the day data: a position can come back without a primary.
    if (const auto envelope = load(folder, Kind::position, code, host, now)) {
        auto decoded = JsonRead::decode<PositionSnapshot>(envelope->payload);
        if (decoded.value)
            out.position = RestoredPosition{std::move(*decoded.value), envelope->fetchedAt};
    }
    return out;
}

} // namespace DiskCache
