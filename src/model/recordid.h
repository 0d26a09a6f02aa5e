#pragma once

#include <QString>

#include <optional>

// Pieces of record identities: texts joined with "|" from wire values, with fixed stand-ins
// for missing ones, written the same on every device.
namespace RecordId {

// The shortest decimal that reads back as the same double, always with a fraction:
// 2650.5 -> "2650.5", 2650 -> "2650.0", -12 -> "-12.0". No grouping, no locale.
QString number(double value);
// An index in decimal, "-1" when missing.
QString index(const std::optional<qint64>& value);
// Epoch milliseconds in decimal, "0" when missing.
QString time(const std::optional<qint64>& value);
// A price as number(), "0.0" when missing.
QString price(const std::optional<double>& value);
// The instrument prefix: the tag and "|" when the tag is present (even empty), else nothing.
QString instPrefix(const std::optional<QString>& instTag);

} // namespace RecordId
