#pragma once

// The all-time P&L curve drawn as a step line over the closed trades, with its peak and
// minimum tags, day labels and, while a finger is held on it (0.18 s, then dragged), the
// marker of the trade under the finger and that trade's read-out.

#include "interpret/alltime.h"
#include "ui/pressholdtracker.h"
#include "ui/themeid.h"

#include <QPointF>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

class AllTimeCurveItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // An AllTime::Curve.
    Q_PROPERTY(QVariant curve READ curveValue WRITE setCurveValue NOTIFY curveChanged)
    // The theme it paints in (a ThemeID as a number), bound to `Theme.current`.
    Q_PROPERTY(int theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(bool scrubbing READ scrubbing NOTIFY scrubChanged)
    // AllTimeBlock::Readout of the scrubbed point.
    Q_PROPERTY(QVariant scrubReadout READ scrubReadout NOTIFY scrubChanged)

public:
    explicit AllTimeCurveItem(QQuickItem* parent = nullptr);

    QVariant curveValue() const { return QVariant::fromValue(m_curve); }
    void setCurveValue(const QVariant& value);
    const AllTime::Curve& curve() const { return m_curve; }
    int theme() const { return int(m_theme); }
    void setTheme(int theme);
    bool scrubbing() const { return m_scrub.has_value(); }
    QVariant scrubReadout() const;
    const std::optional<AllTime::Point>& scrubbed() const { return m_scrub; }

    // The gesture's steps, also driven by tests: a drag position once the press is held,
    // and the end.
    void scrubTo(double x);
    void endScrub();

    void paint(QPainter* painter) override;

signals:
    void curveChanged();
    void themeChanged();
    void scrubChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    AllTime::Curve m_curve;
    ThemeID m_theme = ThemeID::gold;
    double m_textRatio;
    std::optional<AllTime::Point> m_scrub;
    PressHoldTracker* m_press;
};

Q_DECLARE_METATYPE(AllTime::Curve)
