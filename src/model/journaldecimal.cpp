#include "model/journaldecimal.h"

#include "model/blanks.h"
#include "model/lenient.h"

#include <QString>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// What strtod gives beyond the finite numbers that jsonNumber reads: the spellings of
// infinity and NaN, and ±infinity for a decimal number too large for a double.
std::optional<double> nonFinite(const QString& text) {
    const bool plus = text.startsWith(u'+');
    const std::string ascii = text.sliced(plus ? 1 : 0).toLatin1().toStdString();
    if (ascii.empty() || ascii[0] == '+' || (plus && ascii[0] == '-'))
        return std::nullopt;
    const char* const end = ascii.data() + ascii.size();
    double value = 0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), end, value);
    if (ptr != end)
        return std::nullopt;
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
