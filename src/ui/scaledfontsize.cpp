/*
 * Puts sizes on a half-point grid after clamping the scale: base 13 at ratio 1.2 gives round(31.2)
 * / 2 = 15.5.
 */
#include "ui/scaledfontsize.h"

#include <algorithm>
#include <cmath>

double textScaleFactor(double ratio) {
    if (!std::isfinite(ratio) || ratio <= 0)
        return 1;
    return std::clamp(ratio, 0.9, 1.35);
}

double scaledFontSize(double base, double ratio) {
    return std::round(2 * base * textScaleFactor(ratio)) / 2;
}

double callerFontSize(double size, double ratio) {
    return size >= 24 ? size : scaledFontSize(size, ratio);
}
