#include "ui/banner.h"

namespace Banner {

QColor subColor(Tone tone, ThemeID theme) {
    QColor c = toneColor(tone, theme);
    c.setAlphaF(isLight(theme) ? 1.0f : 0.8f);
    return c;
}

} // namespace Banner
