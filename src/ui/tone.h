#pragma once

#include "ui/themeid.h"

#include <QColor>

// The kit's semantic colour of a value.
enum class Tone { pos, neg, warn, gold, mute, be, info };

// The tone's palette row at opacity 1.
QColor toneColor(Tone tone, ThemeID theme = currentTheme());

// The tone's background: the mute fill for `mute`, otherwise the tone colour at
// `tintOpacity`.
QColor toneTint(Tone tone, ThemeID theme = currentTheme());

// Opacity of a coloured background behind a tone: lighter on day, where the page is light.
double tintOpacity(ThemeID theme);
