/*
 * Paints the sessions timeline as a Qt Quick item. Changes of input, size, theme or text size lead
 * to relayout(), which recomputes the geometry and asks for a repaint only if the picture would
 * differ; paint() then draws the stored m_geometry. The spoken rows are kept beside it and
 * announced on their own when their wording changes.
 */
#include "screens/market/sessionstimelineitem.h"

#include "screens/market/sessionsspoken.h"

#include "ui/palette.h"
#include "ui/scaledfontsize.h"
#include "ui/theme.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>

SessionsTimelineItem::SessionsTimelineItem(QQuickItem* parent)
    : QQuickPaintedItem(parent), m_textRatio(Theme::instance()->textRatio()) {
    setAntialiasing(true);
    // The theme is an input of its own; of the kit's theme only the text size is read here.
    connect(Theme::instance(), &Theme::changed, this, [this] {
        // The signal can fire for other changes of that theme; those leave this picture as it is.
        if (Theme::instance()->textRatio() == m_textRatio)
            return;
        m_textRatio = Theme::instance()->textRatio();
        // Forced, because a new font size can leave the geometry equal, for example while the
        // label column stays at its minimum of 96.
        relayout(true);
    });
}

void SessionsTimelineItem::setTheme(int theme) {
    const ThemeID next = themeIDFromIndex(theme);
    if (next == m_theme)
        return;
    m_theme = next;
    emit themeChanged();
    // Colours are not part of the geometry, so an unforced relayout would find nothing changed and
    // skip the repaint.
    relayout(true);
}

void SessionsTimelineItem::setInputValue(const QVariant& value) {
    // A variant that cannot be converted to an Input gives a default one, which is a timeline
    // without rows.
    SessionsTimeline::Input input = value.value<SessionsTimeline::Input>();
    if (input == m_input)
        return;
    m_input = std::move(input);
    emit inputChanged();
    // The now line moves every minute; what is read changes only when a session starts or ends.
    if (QStringList spoken = SessionsSpoken::rows(m_input); spoken != m_spokenRows) {
        m_spokenRows = std::move(spoken);
        emit spokenRowsChanged();
    }
    // Not forced: the geometry carries what the input contributes to the picture, so comparing it
    // is enough.
    relayout(false);
}

void SessionsTimelineItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A mere move leaves the layout as it is.
    if (newGeometry.size() != oldGeometry.size())
        relayout(false);
}

namespace {

// Sizes are layout units; fonts take points at the drawing device's resolution.
QFont textFont(double base, QFont::Weight weight, double dpi, double textRatio) {
    QFont f;
    // A point is 1/72 inch: at 96 dpi a size of 16 units becomes 12 points, at 72 dpi it stays 16.
    f.setPointSizeF(scaledFontSize(base, textRatio) * 72.0 / dpi);
    f.setWeight(weight);
    return f;
}

} // namespace

// Stores the new geometry and schedules a repaint. Unless forced, it returns early when the
// difference could not be seen.
void SessionsTimelineItem::relayout(bool force) {
    // Names are measured in bold, the wider weight, so the bot's row fits as well as the others.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // There is no painter yet, so the primary screen's resolution is used, or 96 without a screen.
    // paint() uses its own device's resolution and shortens a name that does not fit after all.
    const QFontMetricsF names(
        textFont(13, QFont::Bold, screen ? screen->logicalDotsPerInchY() : 96, m_textRatio));
    double widest = 0;
    for (const MarketRow& row : m_input.rows)
        widest = std::max(widest, names.horizontalAdvance(SessionsTimeline::rowLabel(row.name)));
    SessionsTimeline::Geometry next = SessionsTimeline::geometry(
        m_input, width(), SessionsTimeline::labelColumnFor(widest, width()));
    if (!force) {
        // The now line creeps by a fraction of a pixel each second: repaint once it reaches
        // another device pixel, or when anything else changed.
        const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
        // A copy with the old now line put back, so the comparison below covers everything except
        // that line.
        SessionsTimeline::Geometry moved = next;
        moved.nowX = m_geometry.nowX;
        moved.nowTriangle = m_geometry.nowTriangle;
        // At a ratio of 2, moving from 100.1 to 100.2 stays on pixel 200 and is skipped, while
        // 100.3 reaches 201 and repaints. A skip leaves m_geometry alone, so small steps add up
        // instead of being lost.
        if (moved == m_geometry && qRound(next.nowX * ratio) == qRound(m_geometry.nowX * ratio))
            return;
    }
    m_geometry = std::move(next);
    // Counts the layouts that led to a repaint request.
    ++m_repaints;
    update();
}

void SessionsTimelineItem::paint(QPainter* painter) {
    using namespace SessionsTimeline;
    // This is the item's own height(): a class member is found before the function of that name
    // brought in by the using directive.
    const double H = height();
    const double dpi = painter->device()->logicalDpiY();
    const auto rounded = [&](const QRectF& rect, const QColor& color) {
        QPainterPath path;
        path.addRoundedRect(rect, cornerRadius, cornerRadius);
        painter->fillPath(path, color);
    };
    painter->setRenderHint(QPainter::Antialiasing);

    // Hour marks.
    painter->setFont(textFont(10.5, QFont::Normal, dpi, m_textRatio));
    std::vector<double> labelWidths;
    for (const HourMark& mark : m_geometry.hours) {
        // Measured with the font set just above, the one the labels are drawn in. A width is
        // stored for every mark, as hourLabels() expects, and every mark keeps its line even if
        // its label is dropped.
        labelWidths.push_back(painter->fontMetrics().horizontalAdvance(mark.label));
        painter->setPen(QPen(Palette::gridLine(m_theme), 1));
        painter->drawLine(QPointF(mark.x, m_geometry.hourLineTop), QPointF(mark.x, H));
    }
    painter->setPen(Palette::muted(m_theme));
    for (const HourLabel& label : hourLabels(m_geometry.hours, labelWidths, width())) {
        const HourMark& mark = m_geometry.hours[label.index];
        // The 60 by 20 box is centred on the label's adjusted position, so the text may sit left
        // of its line.
        painter->drawText(QRectF(label.centerX - 30, mark.labelCenter.y() - 10, 60, 20),
                          Qt::AlignCenter, mark.label);
    }

    // Rows: dot, label, band, bars.
    const QFont regular = textFont(13, QFont::Medium, dpi, m_textRatio);
    const QFont bold = textFont(13, QFont::Bold, dpi, m_textRatio);
    for (const Row& row : m_geometry.rows) {
        // Cyan is the fallback colour; the result serves both the dot and the bars.
        const QColor color = Palette::fromHex(row.color, Palette::cyan(m_theme), m_theme);
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawEllipse(row.dot);
        // The font must be set before fontMetrics() is read below, so the bot's row is shortened
        // by its bold widths.
        painter->setFont(row.bot ? bold : regular);
        painter->setPen(row.bot ? Palette::textPrimary(m_theme) : Palette::textSecondary(m_theme));
        const QRectF labelBox(labelLeft, row.centerY - 12,
                              m_geometry.labelColumn - labelLeft - labelGap, 24);
        painter->drawText(
            labelBox, Qt::AlignLeft | Qt::AlignVCenter,
            painter->fontMetrics().elidedText(row.label, Qt::ElideRight, int(labelBox.width())));
        // The band goes down before the bars, which would otherwise be covered by it.
        rounded(row.band, Palette::faintFill(m_theme));
        for (const SessionsTimeline::Bar& bar : row.bars) {
            QColor fill = color;
            // Running and idle bars share the row's colour and differ only in opacity, 0.95
            // against 0.45.
            fill.setAlphaF(float(bar.running ? runningOpacity : idleOpacity));
            rounded(bar.rect, fill);
        }
    }

    // The now line over everything.
    const QColor accent = Palette::accent(m_theme);
    painter->setPen(QPen(accent, 2));
    painter->drawLine(QPointF(m_geometry.nowX, m_geometry.nowLineTop), QPointF(m_geometry.nowX, H));
    // The 2-unit pen of the line is switched off, or it would outline and enlarge the triangle.
    painter->setPen(Qt::NoPen);
    painter->setBrush(accent);
    painter->drawPolygon(m_geometry.nowTriangle);
}
