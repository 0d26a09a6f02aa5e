/*
 * Percentages become fill widths here, limited before they are scaled.
 */
#include "ui/gaugebar.h"

#include <algorithm>
#include <cmath>

namespace GaugeBar {

double share(double pct) {
    // Clamping alone would let NaN through.
    if (std::isnan(pct))
        return 100;
    return std::clamp(pct, 0.0, 100.0);
}

double fillWidth(double pct, double width) {
    return std::max(share(pct) * width / 100, minimumFill);
}

} // namespace GaugeBar
