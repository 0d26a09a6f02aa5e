#pragma once

#include <QDateTime>

// Persisted dates are seconds since 1970 (with fraction). Differences are taken in double so
// that absurd persisted values can neither overflow nor fail.
double epochSeconds(const QDateTime& moment);
QDateTime dateFromEpochSeconds(double seconds);
double secondsBetween(const QDateTime& from, const QDateTime& to);

// A persisted date more than a day after `now` can never have been written by this device (a
// clock moved back by less than that is forgiven); such a record reads as unreadable, or it would
// never expire.
inline constexpr double aheadToleranceSeconds = 86400;
bool isDatedAhead(const QDateTime& moment, const QDateTime& now);
