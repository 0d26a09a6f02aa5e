// One answer decoder: every body decodes or fails with a description, a decoded value equals
// itself, and decoding the same body again gives the same value.
#include "fuzzcheck.h"

#include "model/barspayload.h"
#include "model/dashboarddata.h"
#include "model/infodata.h"
#include "model/journaldays.h"
#include "model/jsonread.h"
#include "model/jsonvalue.h"
#include "model/logfile.h"
#include "model/marketsdata.h"
#include "model/positionsnapshot.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

#if defined(QM_FUZZ_PAYLOAD_DashboardData)
using Payload = DashboardData;
#elif defined(QM_FUZZ_PAYLOAD_LogFiles)
using Payload = std::vector<LogFile>;
#elif defined(QM_FUZZ_PAYLOAD_JournalDays)
using Payload = JournalDays;
// The journal's figures keep a NaN the server wrote ("nan"), and NaN equals nothing.
#define QM_FUZZ_MAY_HOLD_NAN
#elif defined(QM_FUZZ_PAYLOAD_PositionSnapshot)
using Payload = PositionSnapshot;
#elif defined(QM_FUZZ_PAYLOAD_MarketsData)
using Payload = MarketsData;
#elif defined(QM_FUZZ_PAYLOAD_JSONValue)
using Payload = JSONValue;
#elif defined(QM_FUZZ_PAYLOAD_InfoData)
using Payload = InfoData;
#elif defined(QM_FUZZ_PAYLOAD_BarsPayload)
using Payload = BarsPayload;
#else
#error "QM_FUZZ_PAYLOAD_<type> names the decoder"
#endif

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto first = JsonRead::decode<Payload>(body);
    FUZZ_CHECK(first.value.has_value() != !first.error.isEmpty());
    const auto again = JsonRead::decode<Payload>(body);
    FUZZ_CHECK(again.value.has_value() == first.value.has_value());
    FUZZ_CHECK(again.error == first.error);
#ifndef QM_FUZZ_MAY_HOLD_NAN
    if (first.value) {
        FUZZ_CHECK(*first.value == *first.value);
        FUZZ_CHECK(*again.value == *first.value);
    }
#endif
    return 0;
}
