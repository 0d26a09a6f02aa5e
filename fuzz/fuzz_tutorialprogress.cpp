// The tour's saved-progress reader on any bytes: it never fails, and what it reads is kept
// exactly by writing and reading again; once repaired, every position lies inside its
// section.
#include "fuzzcheck.h"

#include "tutorial/tutorialprogress.h"
#include "tutorial/tutorialsection.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto progress = TutorialProgress::fromJson(bytes);
    if (!progress)
        return 0;
    const auto again = TutorialProgress::fromJson(progress->toJson());
    FUZZ_CHECK(again && *again == *progress);
    for (const auto& [id, p] : progress->sanitized().position)
        FUZZ_CHECK(p >= 0 && p < TutorialSection::byID(id).count());
    return 0;
}
