#pragma once

// The wait line's small track, drawn: the level's tick, the price's dot and the span between
// them on a capsule across the item's width, which it measures (0 is ignored).

#include "ui/waitpriceline.h"

#include <QQuickPaintedItem>
#include <QtQmlIntegration/qqmlintegration.h>

class WaitMiniTrackView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double wait READ wait WRITE setWait NOTIFY changed)
    Q_PROPERTY(double now READ now WRITE setNow NOTIFY changed)
    // WaitLevel::DeltaTone as a number (muted 0, gold 1, near 2), −1 without a distance.
    Q_PROPERTY(int tone READ tone WRITE setTone NOTIFY changed)
    Q_PROPERTY(bool stale READ stale WRITE setStale NOTIFY changed)
    // The theme it draws in (a ThemeID as a number), bound to `Theme.current`.
    Q_PROPERTY(int theme READ theme WRITE setTheme NOTIFY changed)
    Q_PROPERTY(double barWidth READ barWidth NOTIFY changed)

public:
    // The layer's height: the tallest of its parts is the 11-high tick, in a 14-high row.
    static constexpr double layerHeight = 14;

    explicit WaitMiniTrackView(QQuickItem* parent = nullptr);

    double wait() const { return m_wait; }
    void setWait(double wait);
    double now() const { return m_now; }
    void setNow(double now);
    int tone() const { return m_tone; }
    void setTone(int tone);
    bool stale() const { return m_stale; }
    void setStale(bool stale);
    int theme() const { return int(m_theme); }
    void setTheme(int theme);
    double barWidth() const { return m_track.barWidth(); }

    WaitMiniTrack::Geometry geometry() const;
    void paint(QPainter* painter) override;

signals:
    void changed();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void changedInput();

    double m_wait = 0;
    double m_now = 0;
    int m_tone = -1;
    bool m_stale = false;
    ThemeID m_theme = ThemeID::gold;
    WaitMiniTrack m_track;
};
