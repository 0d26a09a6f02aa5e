// The preferences file on any bytes: reading never fails hard, and what it reads (the values and
// the times of change) is written and read back unchanged; a file it refuses is one the app lock
// treats as unreadable, its lock on. A change stamped after any time the file holds, by any
// clock, is later than it and goes over it, and no time makes that arithmetic overflow. The size
// the fit counts from single members is the size of the text to the byte.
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

// What the fit counts member by member is what the text takes.
void checkSize(const PreferencesFile::Map& map, const PreferencesFile::Times& times) {
    qsizetype valueBytes = 0;
    qsizetype timeBytes = 0;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        valueBytes += PreferencesFile::bytesOf(map, {}, it.key());
    for (auto it = times.cbegin(); it != times.cend(); ++it)
        timeBytes += PreferencesFile::bytesOf({}, times, it.key());
    FUZZ_CHECK(PreferencesFile::compactSizeOf(valueBytes, timeBytes, !times.isEmpty()) ==
               PreferencesFile::compactSize(map, times));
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
        // Damage reads as the lock on.
        PreferencesFile::Map damaged;
        PreferencesFile::Times damagedTimes;
        FUZZ_CHECK(!PreferencesFile::decode(bytes, damaged, damagedTimes));
        FUZZ_CHECK(damaged.value(PreferencesFile::appLockKey).toBool());
        checkSize(damaged, damagedTimes);
        return 0;
    }
    checkStamps(times);
    checkSize(map, times);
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
