#pragma once

// Our own line icons for the symbol names the screens use, as filled outlines in a unit box
// (0 … 1 on both axes). Strokes are already turned into outlines at the regular or the bold
// weight, so a painter only scales the path and fills it.

#include <QList>
#include <QPainterPath>
#include <QString>
#include <QStringList>

namespace SymbolPaths {

// A drawing's pieces, each an outline in the unit box: the filled shapes, the cut-outs punched
// into them, and the lines drawn over both.
struct Layers {
    QList<QPainterPath> fills;
    QList<QPainterPath> cuts;
    QList<QPainterPath> lines;
};

// The pieces of `name`; empty for a name without a drawing.
Layers layers(const QString& name, bool bold);

// The outline of `name` (fills less cut-outs, plus lines); empty for a name without a drawing.
QPainterPath path(const QString& name, bool bold);

// Every name with a drawing.
QStringList names();

} // namespace SymbolPaths
