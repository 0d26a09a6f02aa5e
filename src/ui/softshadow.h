#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QtQmlIntegration/qqmlintegration.h>

#include <tuple>

// A soft shadow or glow of a rounded tile: the tile's shape blurred with a Gaussian, drawn once
// into an image whenever its look changes. The item covers the blur's whole reach: the tile sits
// inside it `margin` from every edge, so a caller places it at -margin around the tile.
class SoftShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY changed)
    Q_PROPERTY(double margin READ margin NOTIFY changed)

public:
    explicit SoftShadow(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    // The blur radius in layout units (the Gaussian's sigma is half of it).
    double radius() const { return m_radius; }
    void setRadius(double radius);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    double margin() const { return reach(m_radius); }

    // How far a blur of `radius` reaches beyond the tile, in layout units.
    static double reach(double radius);
    // The shadow of a tile of `size` at `ratio` device pixels per unit: an image covering the
    // tile plus `margin` on every side, in `color` with the blurred coverage as its alpha.
    static QImage render(QSizeF size, double cornerRadius, double radius, const QColor& color,
                         double ratio);

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    QColor m_color = Qt::transparent;
    double m_radius = 14;
    double m_cornerRadius = 0;
    QImage m_image;
    QSizeF m_imageSize;
    double m_imageRatio = 0;
    std::tuple<QRgb, double, double> m_imageKey;
};
