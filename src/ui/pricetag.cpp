/*
 * Places and paints the boxed labels of chart points. tagRect is pure geometry: it measures the
 * text, picks x by mode and y by side, then clamps both; drawPriceTag paints that box as given.
 * Each works out the font size from textScale itself, so both need the same value for the text to
 * fit.
 */
#include "ui/pricetag.h"

#include "interpret/tradebarlabel.h"
#include "ui/palette.h"
#include "ui/scaledfontsize.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ChartLayout {

TagBox tagRect(const QString& text, bool above, bool pinRight, bool nearPoint, double px, double py,
               double right, double top, double bottom, double textScale) {
    const double w = estimateTextWidth(text, true, scaledFontSize(10.5, textScale)) + 10;
    const double h = tagHeight;
    double x = 0;
    if (pinRight) {
        x = right - 4 - w;
    } else if (nearPoint) {
        x = std::max(px - 5, 4.0);
        if (x + w > right - 4)
            x = right - 4 - w;
    } else {
        // The box ends at the point.
        x = std::max(std::min(px - w, right - 4 - w), 4.0);
    }
    if (x < 4)
        x = 4;
    // The left margin wins: with right = 50 and w = 60, x stays 4 and the box overruns the right
    // edge.
    if (x + w > right - 4)
        x = std::max(right - 4 - w, 4.0);

    double y = 0;
    if (above) {
        y = std::max(py - 10 - h, top + 4);
    } else {
        // Near the bottom the box slides up over the point: py = 95 and bottom = 110 give 86.56,
        // not 105.
        y = py + 10;
        if (y + h > bottom - 4)
            y = bottom - 4 - h;
    }
    if (y < top)
        y = top;
    if (y + h > bottom)
        y = std::max(bottom - h, top);
    return {text, x, y, w, h, above};
}

} // namespace ChartLayout

void drawPriceTag(QPainter& painter, const ChartLayout::TagBox& tag, const QColor& color,
                  double textScale, ThemeID theme) {
    const QRectF rect(tag.x, tag.y, tag.width, tag.height);
    QPainterPath outline;
    outline.addRoundedRect(rect, 3, 3);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = Palette::background(theme);
    fill.setAlphaF(0.88f);
    painter.fillPath(outline, fill);
    painter.strokePath(outline, QPen(Palette::cardStroke(theme), 0.5));

    // A size of 12 at 96 dpi becomes 9 points.
    QFont font = painter.font();
    // Sizes are canvas points; the font takes typographic points at the device's resolution.
    font.setPointSizeF(scaledFontSize(10.5, textScale) * 72.0 / painter.device()->logicalDpiY());
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, tag.text);
    painter.restore();
}
