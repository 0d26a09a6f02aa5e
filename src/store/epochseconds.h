#pragma once

#include <QDateTime>

// Persisted dates are seconds since 1970 (with fraction). Differences are taken in double so
// that absurd persisted values can neither overflow nor fail.
double epochSeconds(const QDateTime& moment);
QDateTime dateFromEpochSeconds(double seconds);
double secondsBetween(const QDateTime& from, const QDateTime& to);
