// The run-file sheet's summary answer (GET /api/data?file=…) on any bytes: decoded as the store
// decodes it and laid out as the sheet shows it, never failing.
#include "fuzzcheck.h"

#include "model/jsonread.h"
#include "screens/journal/runsheet.h"

#include <QByteArray>
#include <QTimeZone>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto decoded = JsonRead::decode<DashboardData>(bytes);
    FUZZ_CHECK(decoded.value.has_value() == decoded.error.isEmpty());
    if (!decoded.value)
        return 0;
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'741'000'000'000, QTimeZone::utc());
    RunSheet::Load load;
    load.summary = *decoded.value;
    const RunSheet::View view =
        RunSheet::view(QStringLiteral("2026-03-10_0930.csv"), {}, load, now);
    FUZZ_CHECK(view.summary.has_value());
    FUZZ_CHECK(view.summary->size() == 5);
    return 0;
}
