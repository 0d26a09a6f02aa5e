#pragma once

// The small coloured badge with an instrument code.

#include "ui/tone.h"

#include <QColor>
#include <QString>

namespace InstTag {

// Exactly "MGC" is blue; every other code (GC, ALL, empty, anything) is the accent colour.
QColor color(const QString& inst, ThemeID theme);

// The same as a tone: `be` (blue) for "MGC", `accent` otherwise; the badge's background is
// the tone's tint.
Tone tone(const QString& inst);

} // namespace InstTag
