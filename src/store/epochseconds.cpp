#include "store/epochseconds.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

double epochSeconds(const QDateTime& moment) {
    return static_cast<double>(moment.toMSecsSinceEpoch()) / 1000.0;
}

QDateTime dateFromEpochSeconds(double seconds) {
    // Values far outside any real date are pulled into a range QDateTime holds; they still read
    // as far past or far future. NaN (never produced by a JSON reader) reads as 1970.
    constexpr double limit = 1e14;
    const double clamped = std::isnan(seconds) ? 0.0 : std::clamp(seconds, -limit, limit);
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(clamped * 1000.0)),
                                          QTimeZone::utc());
}

double secondsBetween(const QDateTime& from, const QDateTime& to) {
    return (static_cast<double>(to.toMSecsSinceEpoch()) -
            static_cast<double>(from.toMSecsSinceEpoch())) /
           1000.0;
}

bool isDatedAhead(const QDateTime& moment, const QDateTime& now) {
    return secondsBetween(now, moment) > aheadToleranceSeconds;
}
