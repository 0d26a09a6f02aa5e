// The preferences file on any bytes: reading never fails hard, and what it reads (the values and
// the times of change) is written and read back unchanged; a file it refuses is one the app lock
// treats as unreadable. A change stamped after any time the file holds, by any clock, is later
// than it and goes over it; the lock's change goes over the entry it was made against, and an
// on over any; no time makes that arithmetic overflow.
#include "fuzzcheck.h"

#include "client/preferencesfile.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

constexpr qint64 top = std::numeric_limits<qint64>::max();

void checkStamps(const PreferencesFile::Map& map, const PreferencesFile::Times& times) {
    for (auto it = times.cbegin(); it != times.cend(); ++it) {
        const qint64 held = it.value();
        // A clock behind the time, at it, ahead of it, and at the ends of the range.
        for (const qint64 now : {qint64(0), qint64(1797200000000), held / 2, held, top - 1, top}) {
            const qint64 counted = PreferencesFile::asOf(held, now);
            FUZZ_CHECK(counted <= now && counted <= held);
            const qint64 stamp = PreferencesFile::stampAfter(held, now);
            FUZZ_CHECK(stamp > counted || stamp == top);
            FUZZ_CHECK(stamp >= now);
            const auto value = map.constFind(it.key());
            const std::optional<QVariant> mine =
                value != map.cend() ? std::optional(value.value()) : std::nullopt;
            if (it.key() == PreferencesFile::appLockKey) {
                // The lock's change made over this entry lands; over another, only an on.
                const bool on = mine && mine->toBool();
                FUZZ_CHECK(PreferencesFile::wins(it.key(), mine, stamp, held, held, now));
                FUZZ_CHECK(PreferencesFile::wins(it.key(), mine, stamp, held ^ 1, held, now) == on);
            } else {
                FUZZ_CHECK(PreferencesFile::wins(it.key(), mine, stamp, held, held, now) ||
                           stamp == top);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    PreferencesFile::Map map;
    PreferencesFile::Times times;
    if (!PreferencesFile::read(in, map, &times)) {
        // What a damaged file keeps is stamped over the same way.
        times.clear();
        const PreferencesFile::Map kept = PreferencesFile::salvage(bytes, &times);
        checkStamps(kept, times);
        return 0;
    }
    checkStamps(map, times);
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    FUZZ_CHECK(PreferencesFile::write(out, map, times));
    out.close();
    QBuffer again(&written);
    again.open(QIODevice::ReadOnly);
    PreferencesFile::Map reread;
    PreferencesFile::Times rereadTimes;
    FUZZ_CHECK(PreferencesFile::read(again, reread, &rereadTimes));
    FUZZ_CHECK(reread == map);
    FUZZ_CHECK(rereadTimes == times);
    return 0;
}
