/*
 * Writes wire values as the text pieces that record ids are joined from. price() goes through
 * number(), so a change to the number format changes the ids built on it.
 */
#include "model/recordid.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace RecordId {

QString number(double value) {
    // Fixed notation is used only below 1e16 and from 1e-4 up, so the text stays far shorter than
    // this and the error code of to_chars needs no check.
    char buffer[400];
    const double magnitude = std::fabs(value);
    // Plain digits over the range prices and amounts live in; an exponent beyond it keeps
    // the text short.
    const auto format = value == 0 || (magnitude >= 1e-4 && magnitude < 1e16)
                            ? std::chars_format::fixed
                            : std::chars_format::scientific;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // Scientific texts get no suffix: 1e16 stays "1e+16".
    if (std::isfinite(value) && format == std::chars_format::fixed && !text.contains(u'.'))
        text += u".0";
    return text;
}

QString index(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QStringLiteral("-1");
}

QString time(const std::optional<qint64>& value) {
    return QString::number(value.value_or(0));
}

QString price(const std::optional<double>& value) {
    return number(value.value_or(0.0));
}

QString instPrefix(const std::optional<QString>& instTag) {
    return instTag ? *instTag + u'|' : QString();
}

} // namespace RecordId
