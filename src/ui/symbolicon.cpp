#include "ui/symbolicon.h"

#include "ui/symbolpaths.h"

#include <QPainter>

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
    if (outline.isEmpty() || m_size <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate((width() - m_size) / 2, (height() - m_size) / 2);
    painter->scale(m_size, m_size);
    painter->fillPath(outline, m_color);
}
