/*
 * Draws the trade scale and decides when its layout has to be worked out again. A new input or a
 * new width queues one pass for the end of the event-loop turn, a changed text size runs the pass
 * at once, and a changed theme only repaints. Each pass stores its layout and font size and sets
 * the implicit height; painting turns those into placed parts and draws them. Painting never runs
 * a pass, so repaints leave the remembered layout of `m_bar` alone.
 */
#include "ui/stoptargetbarview.h"

#include "ui/palette.h"
#include "ui/symbolpaths.h"
#include "ui/theme.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kBarHeight = 10;
constexpr double kMarkHeight = 22;
constexpr double kCaptionBaseSize = 11;
constexpr double kArrowBase = 12;

// A font whose size is `size` layout units on this painter's device.
QFont fontOf(const QPainter& painter, double size, QFont::Weight weight) {
    QFont font;
    // Points are 1/72 inch, so the size is converted through the device's resolution: 12.5 units
    // at 96 dpi become 9.375 pt. Without a usable dpi, 72 makes units and points the same.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 72;
    font.setPointSizeF(size * 72.0 / (dpi > 0 ? dpi : 72));
    font.setWeight(weight);
    return font;
}

void drawCentred(QPainter& painter, const QString& text, const QFont& font, const QColor& color,
                 double centreX, double centreY) {
    // `drawText` wants the baseline, not the centre. With a line height of 16, an ascent of 12 and
    // a centre at 20, the line box starts at 12 and the baseline is 24. The pen keeps the text
    // colour afterwards.
    const QFontMetricsF metrics(font, painter.device());
    const double width = metrics.horizontalAdvance(text);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(
        QPointF(centreX - width / 2, centreY - metrics.height() / 2 + metrics.ascent()), text);
}

void drawDashed(QPainter& painter, double x, double top, const QColor& color) {
    // Flat caps keep each dash at 3.5 and each gap at 2.5; square or round caps would add 1 at
    // both ends of a dash.
    QPen pen(color, 2, Qt::CustomDashLine, Qt::FlatCap);
    // Dash lengths are in units of the pen's width.
    pen.setDashPattern({3.5 / 2, 2.5 / 2});
    painter.setPen(pen);
    painter.drawLine(QPointF(x, top + 2), QPointF(x, top + 24));
    // Solid marks and rounded shapes drawn next count on having no pen.
    painter.setPen(Qt::NoPen);
}

} // namespace

StopTargetBarView::StopTargetBarView(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitWidth(StopTargetBar::initialWidth);
    // The text size sets the labels' room; the theme, an input of its own, only their colours.
    connect(Theme::instance(), &Theme::changed, this, [this] {
        if (Theme::instance()->font(StopTargetBar::labelFontBase) != m_fontSize)
            relayout();
    });
    // A first pass with the default input gives the item a height before an input is set.
    relayout();
}

void StopTargetBarView::setTheme(int theme) {
    const ThemeID next = themeIDFromIndex(theme);
    if (next == m_theme)
        return;
    // The colours are looked up while painting, so a repaint is enough and the layout stays.
    m_theme = next;
    emit themeChanged();
    update();
}

void StopTargetBarView::setInput(const TradeBarInput& input) {
    if (input == m_input)
        return;
    m_input = input;
    emit inputChanged();
    scheduleLayout();
}

void StopTargetBarView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The pass sets the implicit height, which can bring control back here; as the width is then
    // unchanged, `measure` returns false and no loop starts.
    if (m_bar.measure(newGeometry.width()))
        scheduleLayout();
}

void StopTargetBarView::scheduleLayout() {
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    // The text-size handler may run the pass before this call arrives. It clears the flag, and the
    // queued call then does nothing.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_layoutPending)
                relayout();
        },
        Qt::QueuedConnection);
}

void StopTargetBarView::relayout() {
    // Cleared before anything is emitted, so a change made by a listener of this pass can queue
    // the next one.
    m_layoutPending = false;
    m_fontSize = Theme::instance()->font(StopTargetBar::labelFontBase);
    m_layout = m_bar.pass(m_input, m_fontSize);
    setImplicitHeight(m_layout.height);
    emit laidOut();
    update();
}

void StopTargetBarView::paint(QPainter* painter) {
    const double w = m_bar.barWidth();
    const double f = m_fontSize;
    const TradeBarBody::Geometry g = TradeBarBody::make(m_layout, w, f, m_theme);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);

    const QFont labelFont = fontOf(*painter, f, QFont::Bold);
    const QFontMetricsF labelMetrics(labelFont, painter->device());
    const QColor text1 = Palette::textPrimary(m_theme);
    const auto drawLabel = [&](const TradeBarBody::PlacedLabel& placed) {
        const TradeBarLabel& label = placed.label;
        if (placed.above) {
            // Title, a gap of 4 and price are centred as one group. With widths 40 and 60 around x
            // = 100, the group starts at 48, the title's centre is 68 and the price's is 122.
            const double titleW = labelMetrics.horizontalAdvance(label.title);
            const double priceW = labelMetrics.horizontalAdvance(label.priceText);
            const double left = placed.centerX - (titleW + 4 + priceW) / 2;
            drawCentred(*painter, label.title, labelFont, placed.titleColor, left + titleW / 2,
                        placed.centerY);
            drawCentred(*painter, label.priceText, labelFont, text1, left + titleW + 4 + priceW / 2,
                        placed.centerY);
        } else {
            // Two lines with a gap of 1, centred as a block. With a line height of 15 and a centre
            // at 50, the block starts at 34.5 and the lines are centred at 42 and 58.
            const double lineH = labelMetrics.height();
            const double top = placed.centerY - (2 * lineH + 1) / 2;
            drawCentred(*painter, label.title, labelFont, placed.titleColor, placed.centerX,
                        top + lineH / 2);
            drawCentred(*painter, label.priceText, labelFont, text1, placed.centerX,
                        top + lineH + 1 + lineH / 2);
        }
    };

    for (const TradeBarBody::PlacedLabel& placed : g.labels)
        if (placed.above)
            drawLabel(placed);

    const QFont captionFont =
        fontOf(*painter, Theme::instance()->font(kCaptionBaseSize), QFont::Medium);
    for (const TradeBarBody::Caption& caption : g.captions) {
        QColor color = caption.color;
        // Replaces the alpha the colour came with.
        color.setAlphaF(float(caption.opacity));
        if (caption.opacity > 0)
            drawCentred(*painter, caption.text, captionFont, color, caption.centerX,
                        caption.centerY);
    }

    // The texts above left their colour in the pen, which would outline the bar.
    painter->setPen(Qt::NoPen);
    const double radius = kBarHeight / 2;
    painter->setBrush(Palette::track(m_theme));
    painter->drawRoundedRect(QRectF(0, g.barY, w, kBarHeight), radius, radius);
    for (const TradeBarBody::StretchRect& stretch : g.stretches) {
        painter->setBrush(stretch.color);
        painter->drawRoundedRect(QRectF(stretch.x, g.barY, stretch.width, kBarHeight), radius,
                                 radius);
    }

    const auto drawMark = [&](const TradeBarBody::Mark& mark) {
        if (mark.dashed) {
            drawDashed(*painter, mark.x, g.marksY, mark.color);
            return;
        }
        painter->setBrush(mark.color);
        // `x` is the centre line, so the mark reaches 1 to either side.
        painter->drawRect(QRectF(mark.x - 1, g.marksY + 2, 2, kMarkHeight));
    };
    if (g.stopMoved)
        drawMark(*g.stopMoved);
    drawMark(g.entry);
    if (g.breakEven)
        drawMark(*g.breakEven);
    if (g.trailArm)
        drawMark(*g.trailArm);
    if (g.exitBoxX) {
        // The border lies inside the 14 × 26 shape.
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(text1, 2));
        painter->drawRoundedRect(QRectF(*g.exitBoxX + 1, g.marksY + 1, 12, 24), 3, 3);
        painter->setPen(Qt::NoPen);
    } else if (g.priceArrow) {
        const double size = Theme::instance()->font(kArrowBase);
        const QPainterPath arrow = SymbolPaths::path(g.priceArrow->symbol, false);
        // The symbol's path fills a unit square, so the scale is its size. Without the restore,
        // the labels below would be drawn moved and enlarged.
        painter->save();
        painter->translate(g.priceArrow->x, g.marksY + g.priceArrow->y);
        painter->scale(size, size);
        painter->fillPath(arrow, text1);
        painter->restore();
    }

    for (const TradeBarBody::PlacedLabel& placed : g.labels)
        if (!placed.above)
            drawLabel(placed);
}
