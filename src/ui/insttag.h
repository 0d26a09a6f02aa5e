#pragma once

// The small coloured badge with an instrument code.

#include "ui/themeid.h"

#include <QColor>
#include <QString>

namespace InstTag {

// Exactly "MGC" is blue; every other code (GC, ALL, empty, anything) is the accent colour.
QColor color(const QString& inst, ThemeID theme = currentTheme());

// The badge's background: its colour at the theme's tint opacity.
QColor background(const QString& inst, ThemeID theme = currentTheme());

} // namespace InstTag
