#pragma once

// Our own line icons for the symbol names the screens use, as filled outlines in a unit box
// (0 … 1 on both axes). Strokes are already turned into outlines at the regular or the bold
// weight, so a painter only scales the path and fills it.

#include <QPainterPath>
#include <QString>
#include <QStringList>

namespace SymbolPaths {

// The outline of `name`; empty for a name without a drawing.
QPainterPath path(const QString& name, bool bold);

// Every name with a drawing.
QStringList names();

} // namespace SymbolPaths
