/*
 * Turns the bound inputs into painted shapes. A setter that sees a new value stores it and goes
 * through changedInput, which emits the one shared signal and schedules a repaint; a new item
 * width takes the same path once the track accepts it. Painting keeps no shapes between calls: it
 * asks geometry() for fresh positions and colours from the current inputs and the measured width.
 */
#include "ui/waitminitrackview.h"

#include "ui/palette.h"

#include <QPainter>

WaitMiniTrackView::WaitMiniTrackView(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitWidth(WaitMiniTrack::initialWidth);
    setImplicitHeight(layerHeight);
}

void WaitMiniTrackView::setWait(double wait) {
    if (wait == m_wait)
        return;
    m_wait = wait;
    changedInput();
}

void WaitMiniTrackView::setNow(double now) {
    if (now == m_now)
        return;
    m_now = now;
    changedInput();
}

void WaitMiniTrackView::setTone(int tone) {
    if (tone == m_tone)
        return;
    m_tone = tone;
    changedInput();
}

void WaitMiniTrackView::setStale(bool stale) {
    if (stale == m_stale)
        return;
    m_stale = stale;
    changedInput();
}

void WaitMiniTrackView::setTheme(int theme) {
    // The converted theme is compared, not the raw index, so two indexes that map to the same
    // theme cause no repaint.
    if (themeIDFromIndex(theme) == m_theme)
        return;
    m_theme = themeIDFromIndex(theme);
    changedInput();
}

void WaitMiniTrackView::changedInput() {
    emit changed();
    update();
}

void WaitMiniTrackView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (m_track.measure(newGeometry.width()))
        changedInput();
}

WaitMiniTrack::Geometry WaitMiniTrackView::geometry() const {
    // Only 0 to 2 become a tone; −1 or a number past near stays empty, which the track draws as
    // muted.
    std::optional<WaitLevel::DeltaTone> tone;
    if (m_tone >= 0 && m_tone <= static_cast<int>(WaitLevel::DeltaTone::near))
        tone = static_cast<WaitLevel::DeltaTone>(m_tone);
    return m_track.geometry(m_wait, m_now, tone, m_stale, m_theme);
}

void WaitMiniTrackView::paint(QPainter* painter) {
    const WaitMiniTrack::Geometry g = geometry();
    const double w = m_track.barWidth();
    // With a 14-high layer mid is 7, so the 5-high track starts at 4.5 and its corner radius is
    // 2.5. The drawing order matters: span over track, then tick, then dot on top.
    const double mid = layerHeight / 2;
    const double trackTop = mid - WaitMiniTrack::trackH / 2;
    const double capsule = WaitMiniTrack::trackH / 2;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);

    painter->setBrush(Palette::track(m_theme));
    painter->drawRoundedRect(QRectF(0, trackTop, w, WaitMiniTrack::trackH), capsule, capsule);

    painter->setBrush(g.spanColor);
    painter->drawRoundedRect(QRectF(g.spanX, trackTop, g.spanWidth, WaitMiniTrack::trackH), capsule,
                             capsule);

    painter->setBrush(Palette::textPrimary(m_theme));
    painter->drawRoundedRect(
        QRectF(g.tickX, mid - WaitMiniTrack::tickH / 2, WaitMiniTrack::tickW, WaitMiniTrack::tickH),
        1, 1);

    painter->setBrush(g.dotColor);
    painter->drawEllipse(
        QRectF(g.dotX, mid - WaitMiniTrack::dot / 2, WaitMiniTrack::dot, WaitMiniTrack::dot));
}
