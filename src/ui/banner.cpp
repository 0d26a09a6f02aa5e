/*
 * Gives full opacity on light themes and 0.8 on the others.
 */
#include "ui/banner.h"

namespace Banner {

double subOpacity(ThemeID theme) {
    return isLight(theme) ? 1.0 : 0.8;
}

} // namespace Banner
