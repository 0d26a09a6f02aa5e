#pragma once

#include <QDateTime>

#include <optional>

// Whole seconds from `date` to `now`, truncated toward zero (a date in the future is negative);
// none without a date, when either moment is invalid or the difference does not fit.
std::optional<qint64> secondsSince(const std::optional<QDateTime>& date, const QDateTime& now);
