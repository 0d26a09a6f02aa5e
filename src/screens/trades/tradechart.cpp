/*
 * Paints the day's trades as a cumulative step curve with bars and numbers, and turns presses into
 * taps and scrubs. TradeChartScene works out the geometry, and paint() draws it in layers from the
 * level lines up to the scrub marker. PressHoldTracker decides whether a press is a tap, a hold or
 * a scroll. While scrubbing, the item only reports an index through scrubbed; the marker moves
 * when setScrubId receives an id. The input handlers rebuild the layout from the current size and
 * trades, so they need no state left by a paint.
 */
#include "screens/trades/tradechart.h"

#include "ui/palette.h"
#include "ui/scaledfontsize.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(float(alpha));
    return color;
}

QColor barColor(TradeChartScene::BarColor color, ThemeID theme) {
    switch (color) {
    case TradeChartScene::BarColor::breakEven:
        return Palette::blue(theme);
    case TradeChartScene::BarColor::negative:
        return Palette::negative(theme);
    case TradeChartScene::BarColor::positive:
        // Positive leaves the switch for the shared return, so the function has a result on every
        // path.
        break;
    }
    return Palette::positive(theme);
}

} // namespace

// The static empty list lets callers take a reference and loop without testing for a null pointer.
const std::vector<Insights::DayTrade>& TradeChartTrades::trades() const {
    static const std::vector<Insights::DayTrade> none;
    return shared ? *shared : none;
}

TradeChartItem::TradeChartItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
    connect(&m_press, &PressHoldTracker::held, this, &TradeChartItem::holdRecognised);
}

QVariant TradeChartItem::trades() const {
    return QVariant::fromValue(m_trades);
}

void TradeChartItem::setTrades(const QVariant& value) {
    // A QVariant that can't be converted yields a default-constructed value and not an error.
    TradeChartTrades next = value.value<TradeChartTrades>();
    if (next == m_trades)
        return;
    m_trades = std::move(next);
    emit tradesChanged();
    update();
}

void TradeChartItem::setScrubId(const QString& id) {
    if (id == m_scrubId)
        return;
    m_scrubId = id;
    emit scrubIdChanged();
    update();
}

void TradeChartItem::setTextScale(double scale) {
    if (scale == m_textScale)
        return;
    m_textScale = scale;
    emit textScaleChanged();
    update();
}

void TradeChartItem::setTheme(int theme) {
    const ThemeID next = themeIDFromIndex(theme);
    if (next == m_theme)
        return;
    m_theme = next;
    emit themeChanged();
    update();
}

void TradeChartItem::paint(QPainter* painter) {
    const double w = width();
    const double h = height();
    // An item that has no size yet has nothing to lay out.
    if (w <= 0 || h <= 0)
        return;
    const std::vector<Insights::DayTrade>& trades = m_trades.trades();
    const TradeChartScene scene = TradeChartScene::make(w, h, trades, m_textScale);
    const TradeChartLayout& l = scene.layout;
    painter->setRenderHint(QPainter::Antialiasing);

    QFont font = painter->font();
    // The wanted size is in pixels, but it is set in points because Qt's pixel size takes whole
    // numbers only. At 96 dpi a scaled size of 10.5 becomes 10.5 * 72 / 96 = 7.875 points.
    font.setPointSizeF(scaledFontSize(10.5, m_textScale) * 72.0 / painter->device()->logicalDpiY());
    painter->setFont(font);
    const QFontMetricsF metrics(font);

    // Level lines with their labels.
    for (const TradeChartScene::Level& level : scene.levels) {
        painter->setPen(
            QPen(level.zero ? Palette::overlay(0.25, m_theme) : Palette::gridLine(m_theme), 1));
        painter->drawLine(QPointF(l.left, level.y), QPointF(w - 4, level.y));
        if (!level.labelShown)
            continue;
        painter->setPen(Palette::muted(m_theme));
        // The box is one text line high and centred on the level; its right edge stops 6 units
        // short of the plot, so right-aligned labels line up there.
        const QRectF box(0, level.y - metrics.height() / 2, l.left - 6, metrics.height());
        painter->drawText(box, Qt::AlignRight | Qt::AlignVCenter, level.label);
    }

    // The step curve, green above zero and red below, each over its filled area.
    QPainterPath curve;
    curve.moveTo(scene.curve.front());
    for (size_t i = 1; i < scene.curve.size(); ++i)
        curve.lineTo(scene.curve[i]);
    // The area is the curve closed along the zero line: from the last slot down or up to y0, back
    // to the left edge, then to the start.
    QPainterPath area = curve;
    area.lineTo(l.x(l.count - 1), scene.y0);
    area.lineTo(l.left, scene.y0);
    area.closeSubpath();
    // The same path is drawn twice, each time clipped to one side of zero, so a segment crossing
    // zero changes colour exactly there. With h = 200 and y0 = 120 the clips cover 0 to 120 and
    // 120 to 200. save() and restore() keep the clip from cutting off what is drawn later.
    const auto half = [&](const QRectF& clip, const QColor& color, double fill) {
        painter->save();
        painter->setClipRect(clip);
        painter->fillPath(area, withAlpha(color, fill));
        painter->strokePath(curve, QPen(color, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter->restore();
    };
    half(QRectF(0, 0, w, scene.y0), Palette::positive(m_theme), 0.2);
    half(QRectF(0, scene.y0, w, h - scene.y0), Palette::negative(m_theme), 0.25);

    painter->setPen(Qt::NoPen);
    if (scene.peak) {
        painter->setBrush(Palette::highlight(m_theme));
        painter->drawEllipse(scene.peak->point, 4, 4);
    }
    if (scene.end) {
        painter->setBrush(scene.end->negative ? Palette::negative(m_theme)
                                              : Palette::positive(m_theme));
        painter->drawEllipse(scene.end->point, 4, 4);
    }
    if (scene.peakTag)
        drawPriceTag(*painter, *scene.peakTag, Palette::highlight(m_theme), m_textScale, m_theme);
    if (scene.minTag)
        drawPriceTag(*painter, *scene.minTag, Palette::negative(m_theme), m_textScale, m_theme);

    // The tag drawing above was given this same painter, so the pen is set again before the bars,
    // which have no outline.
    painter->setPen(Qt::NoPen);
    for (const TradeChartScene::Bar& bar : scene.bars) {
        painter->setBrush(barColor(bar.color, m_theme));
        painter->drawRoundedRect(bar.rect, 1.5, 1.5);
    }

    painter->setPen(Palette::muted(m_theme));
    // A prepared QStaticText holds a layout for one font. When the text scale or the device's dpi
    // changes the font, the whole cache must go, or numbers would keep their old size.
    if (font != m_numberFont) {
        m_numberTexts.clear();
        m_numberFont = font;
    }
    for (const TradeChartScene::Number& number : scene.numbers) {
        auto text = m_numberTexts.find(number.text);
        if (text == m_numberTexts.end()) {
            text = m_numberTexts.insert(number.text, QStaticText(number.text));
            text->setTextFormat(Qt::PlainText);
            // Preparing with this font also makes size() below measure in it, which the horizontal
            // centring needs.
            text->prepare(QTransform(), font);
        }
        // Placed by its box: the baseline sits the font's descent above the bottom.
        painter->drawStaticText(
            QPointF(number.bottomCentre.x() - text->size().width() / 2,
                    number.bottomCentre.y() - metrics.descent() - metrics.ascent()),
            *text);
    }

    // The scrubbed trade, while it is still in the list.
    if (!m_scrubId.isEmpty()) {
        // The trade is found by id, so the marker follows it when its index changes. Slot 0 is the
        // curve's start before any trade, hence the + 1: the third trade, i = 2, stands at slot 3.
        for (size_t i = 0; i < trades.size(); ++i) {
            if (trades[i].id() != m_scrubId)
                continue;
            const double x = l.x(int(i) + 1);
            painter->setPen(QPen(Palette::accent(m_theme), 1));
            painter->drawLine(QPointF(x, 0), QPointF(x, l.barTop));
            painter->setPen(Qt::NoPen);
            painter->setBrush(Palette::accent(m_theme));
            painter->drawEllipse(QPointF(x, l.y(trades[i].cum)), 4.5, 4.5);
            break;
        }
    }
}

void TradeChartItem::mousePressEvent(QMouseEvent* event) {
    m_press.press(event->position());
    // Accepting the press makes this item the mouse grabber; the moves and the release wouldn't
    // arrive otherwise.
    event->accept();
}

void TradeChartItem::mouseMoveEvent(QMouseEvent* event) {
    switch (m_press.move(event->position())) {
    case PressHoldTracker::Step::dragging:
        scrubTo(event->position().x());
        break;
    case PressHoldTracker::Step::spoiled:
        // Moved before the hold: a scroll, not a scrub; let the page have it.
        ungrabMouse();
        break;
    case PressHoldTracker::Step::waiting:
        break;
    }
    event->accept();
}

// The tracker's verdict is read first, because endGesture() releases the tracker again and
// discards the result. A tap that matches no trade emits nothing.
void TradeChartItem::mouseReleaseEvent(QMouseEvent* event) {
    const PressHoldTracker::Release release = m_press.release();
    endGesture();
    if (release == PressHoldTracker::Release::tap) {
        const TradeChartLayout layout =
            TradeChartLayout::make(width(), height(), m_trades.trades());
        const int n = int(m_trades.trades().size());
        if (const auto i = TradeChart::tappedTrade(layout, event->position().x(), n))
            emit tapped(m_trades.trades()[size_t(*i)].id());
    }
    event->accept();
}

// Reached when the grab is lost, as when a surrounding Flickable takes over, and also after
// ungrabMouse() above. The gesture ends without a tap.
void TradeChartItem::mouseUngrabEvent() {
    endGesture();
}

// The state is set before the signals go out, and scrubbingChanged comes before the first
// scrubbed, so listeners know a scrub has begun when the index arrives.
void TradeChartItem::holdRecognised(QPointF at) {
    m_scrubbing = true;
    // From here on the page must not take the finger away.
    setKeepMouseGrab(true);
    emit scrubbingChanged();
    scrubTo(at.x());
}

void TradeChartItem::scrubTo(double x) {
    const TradeChartLayout layout = TradeChartLayout::make(width(), height(), m_trades.trades());
    const int n = int(m_trades.trades().size());
    const auto i = TradeChart::nearestTrade(layout.left, layout.width, x, n);
    // No report is made while the finger stays nearest to the trade already marked, so small moves
    // don't repeat the same index. With no nearest trade there is nothing to report either.
    if (!i || m_trades.trades()[size_t(*i)].id() == m_scrubId)
        return;
    emit scrubbed(*i);
}

// Can run more than once for a gesture, from the release and again from the ungrab. The
// m_scrubbing test makes the closing signals go out once, and the flag is cleared before they are
// emitted. The index -1 tells listeners that no trade is being scrubbed.
void TradeChartItem::endGesture() {
    m_press.release();
    setKeepMouseGrab(false);
    if (m_scrubbing) {
        m_scrubbing = false;
        emit scrubbingChanged();
        emit scrubbed(-1);
    }
}
