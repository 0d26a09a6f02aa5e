/*
 * Paints the cumulative step curve and turns a press held on it into a scrubbed trade. Mouse
 * events pass through the press tracker; its held signal and later drag steps reach scrubTo, which
 * stores a copy of the nearest point, while release and loss of the grab both end in
 * mouseUngrabEvent, which clears it. paint and scrubTo each work out the layout anew from the
 * current curve and item size, so the marker and the gesture agree on where a trade sits. Setters
 * and gesture steps ask for a repaint only when something changed.
 */
#include "screens/now/alltimecurveitem.h"

#include "interpret/formatters.h"
#include "interpret/tradebarlabel.h"
#include "screens/now/alltimeblock.h"
#include "screens/now/alltimecurve.h"
#include "ui/palette.h"
#include "ui/pricetag.h"
#include "ui/scaledfontsize.h"
#include "ui/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

AllTimeCurveItem::AllTimeCurveItem(QQuickItem* parent)
    : QQuickPaintedItem(parent), m_textRatio(Theme::instance()->textRatio()),
      m_press(new PressHoldTracker(std::chrono::milliseconds(180), this)) {
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    // A finger that rests without moving gets its marker too: the hold itself scrubs, not the
    // first drag.
    connect(m_press, &PressHoldTracker::held, this, [this](QPointF at) {
        // The scroll view keeps its hands off while the finger scrubs.
        setKeepMouseGrab(true);
        scrubTo(at.x());
    });
    // The theme is an input of its own; of the kit's theme only the text size is read here.
    connect(Theme::instance(), &Theme::changed, this, [this] {
        if (Theme::instance()->textRatio() == m_textRatio)
            return;
        m_textRatio = Theme::instance()->textRatio();
        update();
    });
}

// The number is turned into a ThemeID before the comparison, so numbers that map to the same theme
// cause neither a signal nor a repaint.
void AllTimeCurveItem::setTheme(int theme) {
    const ThemeID next = themeIDFromIndex(theme);
    if (next == m_theme)
        return;
    m_theme = next;
    emit themeChanged();
    update();
}

// A variant that cannot be converted to a curve yields a default one. The scrubbed point is left
// alone: paint looks it up by identity, so a curve that arrives during a scrub moves the marker
// along with its trade, and one without that trade draws no marker.
void AllTimeCurveItem::setCurveValue(const QVariant& value) {
    const AllTime::Curve curve = value.value<AllTime::Curve>();
    if (curve == m_curve)
        return;
    m_curve = curve;
    emit curveChanged();
    update();
}

QVariant AllTimeCurveItem::scrubReadout() const {
    return QVariant::fromValue(AllTimeBlock::readout(m_scrub));
}

void AllTimeCurveItem::scrubTo(double x) {
    const AllTimeCurve::Layout l = AllTimeCurve::layout(m_curve, width(), height());
    const std::optional<std::size_t> index = AllTimeCurve::nearestPoint(l, x);
    if (!index)
        return;
    const AllTime::Point& point = m_curve.points[*index];
    // Compared by identity, so a drag that stays nearest to the same trade sends no signals.
    if (m_scrub && m_scrub->id() == point.id())
        return;
    m_scrub = point;
    emit scrubChanged();
    update();
}

void AllTimeCurveItem::endScrub() {
    if (!m_scrub)
        return;
    m_scrub.reset();
    emit scrubChanged();
    update();
}

void AllTimeCurveItem::mousePressEvent(QMouseEvent* event) {
    m_press->press(event->position());
    // Accepting the press is what makes Qt Quick deliver the moves and the release here.
    event->accept();
}

void AllTimeCurveItem::mouseMoveEvent(QMouseEvent* event) {
    switch (m_press->move(event->position())) {
    case PressHoldTracker::Step::dragging:
        scrubTo(event->position().x());
        break;
    case PressHoldTracker::Step::spoiled:
        // Moving before the hold is recognised is a scroll, not a scrub.
        setKeepMouseGrab(false);
        // Giving up the grab makes Qt call mouseUngrabEvent, so the tracker is released on this
        // way out too.
        ungrabMouse();
        break;
    case PressHoldTracker::Step::waiting:
        break;
    }
}

void AllTimeCurveItem::mouseReleaseEvent(QMouseEvent*) {
    mouseUngrabEvent();
}

// The single end of every gesture. A repeated call leaves the marker as it is, because endScrub
// returns early without a point.
void AllTimeCurveItem::mouseUngrabEvent() {
    m_press->release();
    setKeepMouseGrab(false);
    endScrub();
}

void AllTimeCurveItem::paint(QPainter* painter) {
    const std::size_t n = m_curve.points.size();
    // Besides having nothing to draw, an empty curve would make the unsigned n - 1 below wrap
    // around.
    if (n == 0)
        return;
    const double W = width();
    const double H = height();
    const AllTimeCurve::Layout l = AllTimeCurve::layout(m_curve, W, H);
    const double y0 = l.y(0);
    const double ratio = m_textRatio;
    painter->setRenderHint(QPainter::Antialiasing);

    // Day separators.
    QPen dayPen(Palette::gridLine(m_theme), 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Dash lengths count in pen widths; at width 1 that is 3 drawn, 4 left out.
    dayPen.setDashPattern({3, 4});
    painter->setPen(dayPen);
    for (std::size_t s : m_curve.dayStarts)
        if (s >= 1 && s < n) {
            // The separator stands midway between one day's last trade and the next day's first:
            // steps at 100 and 110 put it at 105. A day starting at index 0 has no trade before it
            // and gets none.
            const double x = (l.x(s - 1) + l.x(s)) / 2;
            painter->drawLine(QPointF(x, l.top), QPointF(x, l.top + l.plotH));
        }

    // Zero line.
    QPen zeroPen(Palette::overlay(0.25, m_theme), 1, Qt::CustomDashLine);
    zeroPen.setDashPattern({4, 4});
    painter->setPen(zeroPen);
    painter->drawLine(QPointF(4, y0), QPointF(W - 4, y0));

    // The step line and its area down to zero.
    QPainterPath line;
    line.moveTo(l.x(0), l.y(m_curve.points[0].cum));
    // Each value holds until the next trade's x, then jumps. Sums of 10 and 30 give a level
    // stretch at 10 up to x(1) and a vertical rise to 30 there. A single trade leaves only the
    // starting point, hence no line.
    for (std::size_t i = 1; i < n; ++i) {
        line.lineTo(l.x(i), l.y(m_curve.points[i - 1].cum));
        line.lineTo(l.x(i), l.y(m_curve.points[i].cum));
    }
    QPainterPath area = line;
    area.lineTo(l.x(n - 1), y0);
    area.lineTo(l.x(0), y0);
    area.closeSubpath();

    // The same area and line are painted once per sign, each clipped to its side of zero, so the
    // colour changes exactly where the curve crosses. Without the restore the first clip would cut
    // off all later drawing.
    const auto band = [&](const QRectF& clip, QColor color) {
        painter->save();
        painter->setClipRect(clip);
        QColor fill = color;
        fill.setAlphaF(0.18f);
        painter->fillPath(area, fill);
        painter->strokePath(line, QPen(color, 2));
        painter->restore();
    };
    // The lower limit of 0 keeps the clip's height from going negative when the zero line lies
    // outside the item.
    band(QRectF(0, 0, W, std::max(y0, 0.0)), Palette::positive(m_theme));
    band(QRectF(0, y0, W, std::max(H - y0, 0.0)), Palette::negative(m_theme));

    const auto tag = [&](const QString& text, double x, double y, bool above, const QColor& color) {
        const ChartLayout::TagBox box =
            ChartLayout::tagRect(text, above, x >= W - 22, x <= 22, x, y, W, 0, H - 22, ratio);
        drawPriceTag(*painter, box, color, ratio, m_theme);
    };

    // Peak, minimum, last point.
    const std::optional<std::size_t> peak = AllTimeCurve::peakIndex(m_curve);
    // A history that never rose above zero has no peak to celebrate, so neither dot nor tag is
    // drawn.
    if (peak && m_curve.points[*peak].cum > 0) {
        const double cum = m_curve.points[*peak].cum;
        const QPointF at(l.x(*peak), l.y(cum));
        painter->setPen(Qt::NoPen);
        painter->setBrush(Palette::highlight(m_theme));
        painter->drawEllipse(at, 4, 4);
        tag(QStringLiteral("пик ") + Insights::formatMoney(cum, true, false), at.x(), at.y(), true,
            Palette::highlight(m_theme));
    }
    const std::optional<std::size_t> low = AllTimeCurve::minIndex(AllTimeCurve::cums(m_curve));
    // The mirror case: a lowest sum of 0 or more gets no tag.
    if (low && m_curve.points[*low].cum < 0) {
        const double cum = m_curve.points[*low].cum;
        tag(QStringLiteral("мин. ") + Insights::formatMoney(cum, true, false), l.x(*low), l.y(cum),
            false, Palette::negative(m_theme));
    }
    if (!peak || *peak != n - 1) {
        const double cum = m_curve.points[n - 1].cum;
        painter->setPen(Qt::NoPen);
        painter->setBrush(cum >= 0 ? Palette::positive(m_theme) : Palette::negative(m_theme));
        painter->drawEllipse(QPointF(l.x(n - 1), l.y(cum)), 4, 4);
    }

    // Day labels.
    QFont font = painter->font();
    // Turns a pixel size into points for this device: 10.5 pixels at 96 dpi are 7.875 points.
    font.setPointSizeF(scaledFontSize(10.5, ratio) * 72.0 / painter->device()->logicalDpiY());
    font.setWeight(QFont::Normal);
    painter->setFont(font);
    painter->setPen(Palette::muted(m_theme));
    // Days close together would print their labels over each other: a label that would
    // overlap the one before it is left out.
    double lastRight = -1e9;
    for (std::size_t s : m_curve.dayStarts) {
        if (s >= n)
            continue;
        const QString text = AllTime::dayTitle(m_curve.points[s].dayKey);
        const double half = estimateTextWidth(text, true, 10.5) / 2;
        const double cx = AllTimeCurve::dayLabelCenter(half, l.x(s), W);
        // With the previous label ending at 60, one starting at 65 is skipped and one starting at
        // 66 is drawn. A skipped label does not move lastRight.
        if (cx - half < lastRight + 6)
            continue;
        lastRight = cx + half;
        // The extra 20 on both sides makes room for text wider than its estimate, and centring
        // still keeps it on cx. The box runs from H - 18 to H + 2, so the text's middle is 8 above
        // the bottom edge.
        painter->drawText(QRectF(cx - half - 20, H - 8 - 10, 2 * half + 40, 20), Qt::AlignCenter,
                          text);
    }

    // Scrub marker.
    if (m_scrub) {
        if (const auto index = AllTimeCurve::scrubIndex(m_curve, *m_scrub)) {
            const double x = l.x(*index);
            painter->setPen(QPen(Palette::accent(m_theme), 1));
            painter->drawLine(AllTimeCurve::scrubLine(x, l));
            painter->setPen(Qt::NoPen);
            painter->setBrush(Palette::accent(m_theme));
            painter->drawEllipse(QPointF(x, l.markerY(m_scrub->cum)), 4.5, 4.5);
        }
    }
}
