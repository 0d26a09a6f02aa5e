/*
 * Converts between text and doubles through the standard character conversions, which ignore the
 * process locale.
 */
#include "interpret/decimaltext.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace DecimalText {

std::optional<double> read(QStringView text) {
    if (text.isEmpty())
        return std::nullopt;
    const QByteArray bytes = text.toUtf8();
    const char* const end = bytes.constData() + bytes.size();
    double value = 0;
    const auto res = std::from_chars(bytes.constData(), end, value, std::chars_format::general);
    // Leftover characters ("12x", "12 ") and values out of range both give none; a leading "+" is
    // refused too.
    if (res.ec != std::errc() || res.ptr != end)
        return std::nullopt;
    return value;
}

QString fixed(int decimals, double value) {
    // The largest double has 309 integer digits; with sign, point and 40 decimals that is 351
    // characters, so it fits.
    std::array<char, 400> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::fixed, std::clamp(decimals, 0, 40));
    if (res.ec != std::errc())
        return QString();
    return QString::fromLatin1(buf.data(), res.ptr - buf.data());
}

} // namespace DecimalText
