/*
 * Picks the tone by exact code, then resolves it for the theme.
 */
#include "ui/insttag.h"

namespace InstTag {

QColor color(const QString& inst, ThemeID theme) {
    return toneColor(tone(inst), theme);
}

Tone tone(const QString& inst) {
    return inst == QLatin1String("MGC") ? Tone::be : Tone::accent;
}

} // namespace InstTag
