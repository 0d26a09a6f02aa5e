#pragma once

#include "ui/themeid.h"

#include <QColor>

#include <optional>

// The kit's semantic colour of a value. `mute` is the quiet tone of pills and tags (secondary
// text, a neutral tint); `primary` and `muted` are the plain text colours a value falls back
// to, and `accent` the theme's accent.
enum class Tone { pos, neg, warn, gold, mute, be, info, primary, muted, accent };

// A P&L amount's tone: `pos` above zero, `neg` below; none (the primary text colour) for zero,
// a missing or a non-finite value.
std::optional<Tone> pnlTone(std::optional<double> value);
// The same as a text's tone: `primary` where `pnlTone` gives none.
Tone pnlTextTone(std::optional<double> value);

// A tone as QML reads it from a gadget: the tone's number, −1 for none (the primary text
// colour).
inline int toneIndex(std::optional<Tone> tone) {
    return tone ? static_cast<int>(*tone) : -1;
}

// The tone's palette row at opacity 1.
QColor toneColor(Tone tone, ThemeID theme);

// The tone's background: the mute fill for `mute`, otherwise the tone colour at
// `tintOpacity`.
QColor toneTint(Tone tone, ThemeID theme);

// Opacity of a coloured background behind a tone: lighter on day, where the page is light.
double tintOpacity(ThemeID theme);
