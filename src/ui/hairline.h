#pragma once

#include <QColor>
#include <QMetaObject>
#include <QQuickItem>
#include <QtQmlIntegration/qqmlintegration.h>

// A thin rule (the kit's 0.5-point dividers). Its layout thickness stays as given, but it is
// drawn at least one device pixel thick and on whole device pixels: a half-pixel rule on a
// screen of ratio 1 would be dropped by the rasteriser or smeared over two faint rows. QML
// places it as `Hairline` (ui/Hairline.qml), which binds the theme's divider colour.
class Hairline : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(HairlineRule)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double thickness READ thickness WRITE setThickness NOTIFY thicknessChanged)
    Q_PROPERTY(bool vertical READ vertical WRITE setVertical NOTIFY verticalChanged)

public:
    explicit Hairline(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);
    bool vertical() const { return m_vertical; }
    void setVertical(bool vertical);

    // The drawn band in item coordinates for a scene offset (the item's origin in the window)
    // and a device pixel ratio: whole device pixels, at least one, nearest to the layout band.
    static QRectF drawnRect(QSizeF size, QPointF sceneOrigin, double thickness, bool vertical,
                            double ratio);

signals:
    void colorChanged();
    void thicknessChanged();
    void verticalChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void updateSize();
    void checkPlacement();
    void watch(QQuickWindow* window);

    QColor m_color;
    double m_thickness = 0.5;
    bool m_vertical = false;
    QPointF m_drawnOrigin;
    QMetaObject::Connection m_frameWatch;
};
