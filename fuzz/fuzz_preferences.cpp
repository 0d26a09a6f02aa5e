// The preferences file on any bytes: reading never fails hard, and what it reads is written and
// read back unchanged; a file it refuses is one the app lock treats as unreadable.
#include "fuzzcheck.h"

#include "client/preferencesfile.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    PreferencesFile::Map map;
    if (!PreferencesFile::read(in, map))
        return 0;
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    FUZZ_CHECK(PreferencesFile::write(out, map));
    out.close();
    QBuffer again(&written);
    again.open(QIODevice::ReadOnly);
    PreferencesFile::Map reread;
    FUZZ_CHECK(PreferencesFile::read(again, reread));
    FUZZ_CHECK(reread == map);
    return 0;
}
