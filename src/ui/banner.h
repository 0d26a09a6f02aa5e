#pragma once

#include "ui/themeid.h"
#include "ui/tone.h"

#include <QColor>

// A tinted message row: icon, title, optional explanation and chevron, all in the tone.
namespace Banner {

// The explanation line: the tone colour, softened on the dark themes.
QColor subColor(Tone tone, ThemeID theme = currentTheme());

} // namespace Banner
