#pragma once

// The boxed text that labels a point (peak, minimum) on the small charts: where the box goes
// inside the canvas, and how it is drawn.

#include "ui/themeid.h"

#include <QColor>
#include <QString>

class QPainter;

namespace ChartLayout {

struct TagBox {
    QString text;
    double x = 0; // top-left corner in canvas points, y growing downwards
    double y = 0;
    double width = 0;
    double height = 0;
    bool above = false; // the box stands above the point
    bool operator==(const TagBox&) const = default;
};

inline constexpr double tagHeight = 19.44;

// Places the box for `text` next to the point (px, py): above or below it, ending at it, starting
// near it (`nearPoint`) or pinned to the right edge (`pinRight`), always held inside
// [4, right − 4] horizontally (starting at 4 when the canvas is too narrow) and [top, bottom]
// vertically. `textScale` is the text-size ratio the tag is drawn at: the box is as wide as the
// text then is, so the text never spills over what the box is kept clear of.
TagBox tagRect(const QString& text, bool above, bool pinRight, bool nearPoint, double px, double py,
               double right, double top, double bottom, double textScale = 1);

} // namespace ChartLayout

// Draws the box: the page background of `theme` at 0.88 with a thin card outline, the text
// centred in `color`. `textScale` is the system's text-size ratio for the font-size rule.
void drawPriceTag(QPainter& painter, const ChartLayout::TagBox& tag, const QColor& color,
                  double textScale, ThemeID theme);
