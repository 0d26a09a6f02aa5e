#include "ui/symbolicon.h"

#include "ui/symbolpaths.h"

#include <QMutex>
#include <QPainter>

#include <cmath>
#include <map>
#include <tuple>

namespace {

// The drawing in device pixels, ready to be copied. Every painted item keeps its own pixmap
// with the raster engine that painted it, and a path fill leaves that engine holding its
// rasteriser's buffers for as long as the item lives: filled once per look here, the icons'
// pixmaps only ever receive an image copy.
struct Look {
    QString name;
    bool bold;
    double size;
    QRgb color;
    double width;
    double height;
    double sx;
    double sy;
    auto tie() const { return std::tie(name, bold, size, color, width, height, sx, sy); }
    bool operator<(const Look& other) const { return tie() < other.tie(); }
};

void fill(QPainter& painter, const QPainterPath& outline, const Look& look) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate((look.width - look.size) / 2, (look.height - look.size) / 2);
    painter.scale(look.size, look.size);
    painter.fillPath(outline, QColor::fromRgba(look.color));
}

QImage drawing(const QPainterPath& outline, const Look& look) {
    static QMutex mutex;
    static std::map<Look, QImage> cache;
    const QMutexLocker lock(&mutex);
    if (const auto it = cache.find(look); it != cache.end())
        return it->second;
    // The looks in use are few (names × colours × sizes); a theme change adds a set.
    if (cache.size() >= 256)
        cache.clear();
    QImage image(int(std::ceil(look.width * look.sx)), int(std::ceil(look.height * look.sy)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.scale(look.sx, look.sy);
        fill(painter, outline, look);
    }
    // A copy carries the pixels without the engine that painted them.
    return cache.emplace(look, image.copy()).first->second;
}

} // namespace

SymbolIcon::SymbolIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitWidth(m_size);
    setImplicitHeight(m_size);
}

void SymbolIcon::setName(const QString& name) {
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
    update();
}

void SymbolIcon::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void SymbolIcon::setSize(double size) {
    if (size == m_size)
        return;
    m_size = size;
    setImplicitWidth(size);
    setImplicitHeight(size);
    emit sizeChanged();
    update();
}

void SymbolIcon::setBold(bool bold) {
    if (bold == m_bold)
        return;
    m_bold = bold;
    emit boldChanged();
    update();
}

void SymbolIcon::paint(QPainter* painter) {
    const QPainterPath outline = SymbolPaths::path(m_name, m_bold);
    if (outline.isEmpty() || m_size <= 0 || width() <= 0 || height() <= 0)
        return;
    const QTransform device = painter->deviceTransform();
    const Look look{m_name,  m_bold,   m_size,       m_color.rgba(),
                    width(), height(), device.m11(), device.m22()};
    // The copy lands on whole pixels unscaled only under a plain scale and a whole-pixel shift;
    // anything else is filled in place.
    if (device.type() > QTransform::TxScale || device.dx() != std::round(device.dx()) ||
        device.dy() != std::round(device.dy()) || !(look.sx > 0) || !(look.sy > 0)) {
        fill(*painter, outline, look);
        return;
    }
    const QImage image = drawing(outline, look);
    // The device's own pixel ratio stays under any world transform: undo it, so the copy goes
    // pixel for pixel.
    const double ratio = painter->device()->devicePixelRatioF();
    painter->save();
    painter->setWorldTransform(
        QTransform(1 / ratio, 0, 0, 1 / ratio, device.dx() / ratio, device.dy() / ratio));
    painter->drawImage(QPointF(0, 0), image);
    painter->restore();
}
