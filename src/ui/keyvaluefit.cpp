/*
 * Width arithmetic for one row; keyWidth()'s lower and upper bounds agree only while stacked() is
 * false.
 */
#include "ui/keyvaluefit.h"

#include <algorithm>

namespace KeyValueFit {

// The 2 is keyWidth()'s one-point margin for each word.
bool stacked(const Widths& w) {
    return w.keyWord + w.valueWord + w.gap + 2 > w.line;
}

double keyWidth(const Widths& w) {
    const double wanted =
        std::max({w.line / 2, w.line - w.value - w.gap, std::min(w.key + 1, w.line * 0.6)});
    return std::max(w.keyWord + 1, std::min(wanted, w.line - w.valueWord - 1 - w.gap));
}

} // namespace KeyValueFit
