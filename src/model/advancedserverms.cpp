/*
 * Moves a server clock on by an elapsed time, clamping the sum where it would not fit.
 */
#include "model/advancedserverms.h"

#include <limits>

std::int64_t advancedServerMs(std::int64_t serverMs, std::int64_t elapsedMs) {
    std::int64_t sum = 0;
    // Overflow needs two operands of the same sign, so the sign of elapsedMs alone tells which end
    // was passed.
    if (__builtin_add_overflow(serverMs, elapsedMs, &sum))
        return elapsedMs > 0 ? std::numeric_limits<std::int64_t>::max()
                             : std::numeric_limits<std::int64_t>::min();
    return sum;
}
