// The preferences file on any bytes: reading never fails hard, and what it reads (the values and
// the times of change) is written and read back unchanged; a file it refuses is one the app lock
// treats as unreadable, its lock on as an entry of its own. A change stamped after any time the
// file holds, by any clock, is later than it and goes over it; the lock's change goes over the
// entry it was made against, and an on over any; no time makes that arithmetic overflow.
#include "fuzzcheck.h"

#include "client/preferencesfile.h"
#include "client/preferencesmerge.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

constexpr qint64 top = std::numeric_limits<qint64>::max();

void checkStamps(const PreferencesFile::Times& times) {
    for (auto it = times.cbegin(); it != times.cend(); ++it) {
        const qint64 held = it.value();
        // A clock behind the time, at it, ahead of it, and at the ends of the range.
        for (const qint64 now : {qint64(0), qint64(1797200000000), held / 2, held, top - 1, top}) {
            const qint64 counted = PreferencesFile::asOf(held, now);
            FUZZ_CHECK(counted <= now && counted <= held);
            const qint64 stamp = PreferencesFile::stampAfter(held, now);
            FUZZ_CHECK(stamp > counted || stamp == top);
            FUZZ_CHECK(stamp >= now);
            FUZZ_CHECK(PreferencesFile::laterLands(stamp, held, now) || stamp == top);
        }
    }
}

// The lock's change made over the file's entry lands; over another, or where the file's can't
// be told, only an on.
void checkLock(const PreferencesFile::Map& map) {
    const PreferencesFile::LockEntry entry = PreferencesFile::lockEntryOf(map);
    PreferencesFile::LockEntry other = entry;
    other.mark += QLatin1Char('x');
    for (const bool on : {false, true}) {
        FUZZ_CHECK(PreferencesFile::lockLands(on, entry, entry));
        FUZZ_CHECK(PreferencesFile::lockLands(on, other, entry) == on);
        FUZZ_CHECK(PreferencesFile::lockLands(on, entry, std::nullopt) == on);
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
        PreferencesFile::salvage(bytes, &times);
        checkStamps(times);
        // Damage reads as the lock on, the same entry for the same bytes.
        PreferencesFile::Map damaged;
        PreferencesFile::Times damagedTimes;
        FUZZ_CHECK(!PreferencesFile::decode(bytes, damaged, damagedTimes));
        FUZZ_CHECK(PreferencesFile::lockEntryOf(damaged).on);
        PreferencesFile::Map again;
        FUZZ_CHECK(!PreferencesFile::decode(bytes, again, damagedTimes));
        FUZZ_CHECK(PreferencesFile::lockEntryOf(again) == PreferencesFile::lockEntryOf(damaged));
        checkLock(damaged);
        return 0;
    }
    checkStamps(times);
    checkLock(map);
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
