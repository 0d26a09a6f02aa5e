#include "model/journaldecimal.h"

#include "model/blanks.h"
#include "model/lenient.h"

#include <QString>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// What strtod gives beyond the finite numbers that jsonNumber reads: the spellings of
// infinity and NaN, and ±infinity for a decimal or hexadecimal number too large for a double.
std::optional<double> nonFinite(const QString& text) {
    const bool plus = text.startsWith(u'+');
    const std::string ascii = text.sliced(plus ? 1 : 0).toLatin1().toStdString();
    if (ascii.empty() || ascii[0] == '+' || (plus && ascii[0] == '-'))
        return std::nullopt;
    const char* const end = ascii.data() + ascii.size();
    const char* start = ascii.data();
    auto format = std::chars_format::general;
    // from_chars reads hexadecimal without its "0x"; its sign stays in front.
    const std::size_t sign = ascii[0] == '-' ? 1 : 0;
    if (ascii.size() > sign + 2 && ascii[sign] == '0' &&
        (ascii[sign + 1] == 'x' || ascii[sign + 1] == 'X')) {
        const char first = ascii[sign + 2];
        // Only a number: strtod reads "0xinf" as 0 followed by text.
        if (!isHexDigit(first) && first != '.')
            return std::nullopt;
        start += sign + 2;
        format = std::chars_format::hex;
    }
    double value = 0;
    auto [ptr, ec] = std::from_chars(start, end, value, format);
    if (ptr != end)
        return std::nullopt;
    if (format == std::chars_format::hex && sign && ec == std::errc())
        value = -value;
    if (ec == std::errc() && !std::isfinite(value))
        return value;
    if (ec == std::errc::result_out_of_range) {
        const double inf = std::numeric_limits<double>::infinity();
        return ascii[0] == '-' ? -inf : inf;
    }
    return std::nullopt;
}

} // namespace

std::optional<double> journalDecimal(const QJsonValue& value) {
    if (value.isDouble())
        return value.toDouble();
    if (!value.isString())
        return std::nullopt;
    QString text = value.toString();
    text.replace(u',', u'.');
    // jsonNumber trims blanks and tabs; this rule trims nothing.
    if (text.isEmpty() || Blanks::isBlank(text.front()) || Blanks::isBlank(text.back()))
        return std::nullopt;
    if (const auto n = jsonNumber(QJsonValue(text)))
        return n;
    return nonFinite(text);
}
