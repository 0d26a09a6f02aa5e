#include "ui/secondssince.h"

std::optional<qint64> secondsSince(const std::optional<QDateTime>& date, const QDateTime& now) {
    if (!date || !date->isValid() || !now.isValid())
        return std::nullopt;
    // Integer milliseconds, with the subtraction checked: two moments at the far ends of the
    // calendar differ by more than 64 bits hold.
    qint64 ms = 0;
    if (__builtin_sub_overflow(now.toMSecsSinceEpoch(), date->toMSecsSinceEpoch(), &ms))
        return std::nullopt;
    return ms / 1000;
}
