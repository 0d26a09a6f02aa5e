#pragma once

#include "model/jsonvalue.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>

#include <optional>

// Readers for fields the server sends loosely (numbers as texts, flags as 0/1, times as
// seconds, milliseconds or texts). They never fail: anything unreadable gives no value.
// Undefined and null give no value.

// A finite JSON number, or a text (trimmed of blanks and tabs only) that reads whole as a
// finite number by the C strtod rules: sign, digits, fraction, exponent, hexadecimal forms.
std::optional<double> jsonNumber(const QJsonValue& value);
std::optional<double> jsonNumber(const std::optional<JSONValue>& value);

// Epoch seconds (fractions kept) from seconds or milliseconds (above 1e11), a server stamp,
// or an ISO 8601 internet date-time with or without fractional seconds.
std::optional<double> jsonTime(const QJsonValue& value);
std::optional<double> jsonTime(const std::optional<JSONValue>& value);

// A whole number from a whole JSON number, a fractional one cut toward zero, or a plain
// decimal text ("+7", "-7"; no blanks, points or exponents).
std::optional<qint64> lenientInt(const QJsonValue& value);
std::optional<qint64> lenientInt(const QJsonObject& object, QLatin1StringView key);

// A flag from true/false, a whole number (0 is false) or the texts "true"/"false"/"1"/"0"
// in any letter case.
std::optional<bool> lenientBool(const QJsonValue& value);
std::optional<bool> lenientBool(const QJsonObject& object, QLatin1StringView key);
