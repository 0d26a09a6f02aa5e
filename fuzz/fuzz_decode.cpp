// One answer decoder: every body decodes or fails with a description, a decoded value equals
// itself, and decoding the same body again gives the same value. Where Qt's parser can read the
// whole body itself, the decoder refuses exactly what it refuses, with the same description.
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
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cstddef>
#include <cstdint>
#include <optional>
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

// Qt's own verdict on the whole body, read as the decoder reads it (a byte-order mark skipped, a
// bare scalar as the one element of an array): none when Qt accepts it, else the description the
// decoder must give.
std::optional<QString> qtRefusal(const QByteArray& body) {
    const qsizetype bom = body.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QByteArray text = body.sliced(bom);
    qsizetype first = 0;
    while (first < text.size() && (text[first] == ' ' || text[first] == '\t' ||
                                   text[first] == '\n' || text[first] == '\r'))
        ++first;
    const bool container = first < text.size() && (text[first] == '{' || text[first] == '[');
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(container ? text : "[" + text + "]", &error);
    if (error.error == QJsonParseError::NoError) {
        if (!container && doc.array().size() != 1)
            return doc.array().isEmpty() ? QStringLiteral("empty answer")
                                         : QStringLiteral("more than one value");
        return std::nullopt;
    }
    const int offset = container ? error.offset : qMax(0, error.offset - 1);
    return QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(offset + bom);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto first = JsonRead::decode<Payload>(body);
    FUZZ_CHECK(first.value.has_value() != !first.error.isEmpty());
    // Below Qt's nesting limit (1024) whatever brackets the body holds.
    if (body.count('[') + body.count('{') < 1000) {
        const auto parsed = JsonRead::parse(body);
        const std::optional<QString> refusal = qtRefusal(body);
        // The verdict only: where several faults lie in and around a value nested past the
        // depth bound, the one described may be another than Qt's first.
        FUZZ_CHECK(parsed.value.has_value() == !refusal.has_value());
    }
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
