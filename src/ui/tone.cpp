/*
 * Picks a tone from a P&L amount and turns tones into palette colours for a given theme. Text
 * colours and tinted backgrounds share the same tone lookup, so the two stay matched.
 */
#include "ui/tone.h"

#include "ui/palette.h"

#include <cmath>

std::optional<Tone> pnlTone(std::optional<double> value) {
    // NaN compares false with everything, so without the finite check it would fall through to
    // `neg` below.
    if (!value || !std::isfinite(*value) || *value == 0)
        return std::nullopt;
    return *value > 0 ? Tone::pos : Tone::neg;
}

Tone pnlTextTone(std::optional<double> value) {
    return pnlTone(value).value_or(Tone::primary);
}

QColor toneColor(Tone tone, ThemeID theme) {
    switch (tone) {
    case Tone::pos:
        return Palette::positive(theme);
    case Tone::neg:
        return Palette::negative(theme);
    case Tone::warn:
        return Palette::warning(theme);
    case Tone::gold:
        return Palette::highlight(theme);
    case Tone::mute:
        return Palette::textSecondary(theme);
    case Tone::be:
        return Palette::blue(theme);
    case Tone::info:
        return Palette::cyan(theme);
    case Tone::primary:
        return Palette::textPrimary(theme);
    case Tone::muted:
        return Palette::muted(theme);
    case Tone::accent:
        return Palette::accent(theme);
    }
    return Palette::textSecondary(theme);
}

double tintOpacity(ThemeID theme) {
    return isLight(theme) ? 0.13 : 0.15;
}

QColor toneTint(Tone tone, ThemeID theme) {
    // Mute has a fill of its own in the palette; its text colour thinned to the tint opacity would
    // not be the same.
    if (tone == Tone::mute)
        return Palette::muteFill(theme);
    QColor c = toneColor(tone, theme);
    c.setAlphaF(static_cast<float>(tintOpacity(theme)));
    return c;
}
