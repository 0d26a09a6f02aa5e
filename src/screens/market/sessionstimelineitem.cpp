#include "screens/market/sessionstimelineitem.h"

#include "screens/market/sessionsspoken.h"

#include "ui/palette.h"
#include "ui/scaledfontsize.h"
#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

SessionsTimelineItem::SessionsTimelineItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(Theme::instance(), &Theme::changed, this, [this] { relayout(true); });
}

void SessionsTimelineItem::setInputValue(const QVariant& value) {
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
    relayout(false);
}

void SessionsTimelineItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        relayout(false);
}

void SessionsTimelineItem::relayout(bool force) {
    SessionsTimeline::Geometry next = SessionsTimeline::geometry(m_input, width());
    if (!force && next == m_geometry)
        return;
    m_geometry = std::move(next);
    ++m_repaints;
    update();
}

void SessionsTimelineItem::paint(QPainter* painter) {
    using namespace SessionsTimeline;
    const double ratio = Theme::instance()->textRatio();
    const double H = height();
    const double dpi = painter->device()->logicalDpiY();
    const auto font = [&](double base, QFont::Weight weight) {
        QFont f = painter->font();
        f.setPointSizeF(scaledFontSize(base, ratio) * 72.0 / dpi);
        f.setWeight(weight);
        return f;
    };
    const auto rounded = [&](const QRectF& rect, const QColor& color) {
        QPainterPath path;
        path.addRoundedRect(rect, cornerRadius, cornerRadius);
        painter->fillPath(path, color);
    };
    painter->setRenderHint(QPainter::Antialiasing);

    // Hour marks.
    painter->setFont(font(10.5, QFont::Normal));
    // On a narrow plot with large text a label that would run into the one before is left out;
    // its line stays.
    double lastRight = -1e9;
    for (const HourMark& mark : m_geometry.hours) {
        const double half = painter->fontMetrics().horizontalAdvance(mark.label) / 2.0;
        if (mark.labelCenter.x() - half >= lastRight + 4) {
            lastRight = mark.labelCenter.x() + half;
            painter->setPen(Palette::muted());
            painter->drawText(QRectF(mark.labelCenter.x() - 30, mark.labelCenter.y() - 10, 60, 20),
                              Qt::AlignCenter, mark.label);
        }
        painter->setPen(QPen(Palette::gridLine(), 1));
        painter->drawLine(QPointF(mark.x, m_geometry.hourLineTop), QPointF(mark.x, H));
    }

    // Rows: dot, label, band, bars.
    const QFont regular = font(13, QFont::Medium);
    const QFont bold = font(13, QFont::Bold);
    for (const Row& row : m_geometry.rows) {
        const QColor color = Palette::fromHex(row.color, Palette::cyan());
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawEllipse(row.dot);
        painter->setFont(row.bot ? bold : regular);
        painter->setPen(row.bot ? Palette::textPrimary() : Palette::textSecondary());
        const QRectF labelBox(15, row.centerY - 12, labelColumn - 15 - 4, 24);
        painter->drawText(
            labelBox, Qt::AlignLeft | Qt::AlignVCenter,
            painter->fontMetrics().elidedText(row.label, Qt::ElideRight, int(labelBox.width())));
        rounded(row.band, Palette::faintFill());
        for (const SessionsTimeline::Bar& bar : row.bars) {
            QColor fill = color;
            fill.setAlphaF(float(bar.running ? runningOpacity : idleOpacity));
            rounded(bar.rect, fill);
        }
    }

    // The now line over everything.
    const QColor accent = Palette::accent();
    painter->setPen(QPen(accent, 2));
    painter->drawLine(QPointF(m_geometry.nowX, m_geometry.nowLineTop), QPointF(m_geometry.nowX, H));
    painter->setPen(Qt::NoPen);
    painter->setBrush(accent);
    painter->drawPolygon(m_geometry.nowTriangle);
}
