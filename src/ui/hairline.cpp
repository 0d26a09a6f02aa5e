#include "ui/hairline.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

#include <algorithm>
#include <cmath>

Hairline::Hairline(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
    updateSize();
    // Built with a parent already in a window: no scene change will tell.
    watch(window());
}

void Hairline::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void Hairline::setThickness(double thickness) {
    if (thickness == m_thickness)
        return;
    m_thickness = thickness;
    updateSize();
    emit thicknessChanged();
    update();
}

void Hairline::setVertical(bool vertical) {
    if (vertical == m_vertical)
        return;
    m_vertical = vertical;
    updateSize();
    emit verticalChanged();
    update();
}

void Hairline::updateSize() {
    setImplicitWidth(m_vertical ? m_thickness : 0);
    setImplicitHeight(m_vertical ? 0 : m_thickness);
}

QRectF Hairline::drawnRect(QSizeF size, QPointF sceneOrigin, double thickness, bool vertical,
                           double ratio) {
    if (!(ratio > 0) || !std::isfinite(ratio))
        ratio = 1;
    const double origin = vertical ? sceneOrigin.x() : sceneOrigin.y();
    const double pixels = std::max(1.0, std::round(thickness * ratio));
    // The band's first device pixel: the one its layout band starts in (centred when it grows).
    const double grow = (pixels / ratio - thickness) / 2;
    const double first = std::round((origin - grow) * ratio);
    const double start = first / ratio - origin;
    const double extent = pixels / ratio;
    return vertical ? QRectF(start, 0, extent, size.height())
                    : QRectF(0, start, size.width(), extent);
}

QSGNode* Hairline::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (!window() || width() <= 0 || height() < 0 || m_color.alpha() == 0) {
        delete old;
        return nullptr;
    }
    auto* node = static_cast<QSGRectangleNode*>(old);
    if (!node)
        node = window()->createRectangleNode();
    m_drawnOrigin = mapToScene(QPointF(0, 0));
    node->setRect(drawnRect(size(), m_drawnOrigin, m_thickness, m_vertical,
                            window()->effectiveDevicePixelRatio()));
    node->setColor(m_color);
    return node;
}

void Hairline::checkPlacement() {
    // A parent that moves does not tell its children; this check before every frame's sync
    // catches it, so the rule stays on the pixel grid while a page scrolls. It runs with the
    // GUI thread blocked, where an update still joins the frame being synced.
    if (isVisible() && mapToScene(QPointF(0, 0)) != m_drawnOrigin)
        update();
}

void Hairline::watch(QQuickWindow* window) {
    disconnect(m_frameWatch);
    if (window)
        m_frameWatch = connect(window, &QQuickWindow::beforeSynchronizing, this,
                               &Hairline::checkPlacement, Qt::DirectConnection);
}

void Hairline::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemSceneChange)
        watch(value.window);
    QQuickItem::itemChange(change, value);
}
