/*
 * Builds the flags for a row of pips: total 0 with filled 2 gives one true flag.
 */
#include "ui/pips.h"

#include <algorithm>

namespace Pips {

std::vector<bool> filledFlags(int total, int filled) {
    const int count = std::max(total, 1);
    std::vector<bool> flags(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        flags[static_cast<std::size_t>(i)] = i < filled;
    return flags;
}

} // namespace Pips
