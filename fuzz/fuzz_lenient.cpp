// The lenient readers and the stamps, on the input as a text and as a parsed JSON value: none
// may fail, a number read is finite (the journal's figures excepted, which keep what strtod
// gives), and a stamp read is a valid moment whatever surrounds it.
#include "fuzzcheck.h"

#include "model/journaldecimal.h"
#include "model/jsonread.h"
#include "model/lenient.h"
#include "model/servertime.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

void readAll(const QJsonValue& value) {
    if (const auto n = jsonNumber(value))
        FUZZ_CHECK(std::isfinite(*n));
    if (const auto t = jsonTime(value))
        FUZZ_CHECK(std::isfinite(*t));
    (void)lenientInt(value);
    (void)lenientBool(value);
    (void)journalDecimal(value);
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        (void)lenientInt(object, QLatin1StringView("v"));
        (void)lenientBool(object, QLatin1StringView("v"));
    }
}

void readStamps(const QString& text) {
    if (const auto moment = parseStamp(text))
        FUZZ_CHECK(moment->isValid());
    // The text up to the first line break is the stamp's text, the rest its year source.
    const qsizetype split = text.indexOf(u'\n');
    const QString stamp = split < 0 ? text : text.first(split);
    const std::optional<QString> source =
        split < 0 ? std::nullopt : std::optional<QString>(text.sliced(split + 1));
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'741'000'000'000, QTimeZone::utc());
    if (const auto moment = parseShortStamp(stamp, source, now))
        FUZZ_CHECK(moment->isValid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    readAll(QJsonValue(text));
    readStamps(text);
    const auto parsed = JsonRead::parse(bytes);
    if (parsed.value) {
        readAll(*parsed.value);
        if (parsed.value->isArray()) {
            for (const QJsonValue& element : parsed.value->toArray())
                readAll(element);
        }
    }
    return 0;
}
