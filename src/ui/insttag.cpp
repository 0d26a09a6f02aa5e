#include "ui/insttag.h"

#include "ui/palette.h"
#include "ui/tone.h"

namespace InstTag {

QColor color(const QString& inst, ThemeID theme) {
    return inst == QLatin1String("MGC") ? Palette::blue(theme) : Palette::accent(theme);
}

QColor background(const QString& inst, ThemeID theme) {
    QColor c = color(inst, theme);
    c.setAlphaF(float(tintOpacity(theme)));
    return c;
}

} // namespace InstTag
