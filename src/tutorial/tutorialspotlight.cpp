/*
 * Writes the dim and its hole as SVG path text. Each setter ignores an equal value; otherwise it
 * stores the new one, emits inputsChanged and calls recompute(), which emits pathChanged only when
 * the text or hasHole differs. pathFor() does the geometry from its arguments alone.
 */
#include "tutorial/tutorialspotlight.h"

#include <QLocale>

#include <algorithm>

namespace {

// Paths are read back by Qt in the C locale, whatever the app's.
QString num(double v) {
    return QLocale::c().toString(v, 'f', 2);
}

} // namespace

TutorialSpotlight::TutorialSpotlight(QObject* parent) : QObject(parent) {
    recompute();
}

void TutorialSpotlight::setSize(QSizeF size) {
    if (m_size == size)
        return;
    m_size = size;
    // Emitted before recompute(), so a handler reading the path here still gets the old one.
    emit inputsChanged();
    recompute();
}

void TutorialSpotlight::setHole(const QRectF& hole) {
    if (m_hole == hole)
        return;
    m_hole = hole;
    emit inputsChanged();
    recompute();
}

void TutorialSpotlight::setShowHole(bool show) {
    if (m_showHole == show)
        return;
    m_showHole = show;
    emit inputsChanged();
    recompute();
}

void TutorialSpotlight::recompute() {
    const bool hasHole = m_showHole && !m_hole.isEmpty();
    const QString path = pathFor(m_size, hasHole ? std::optional(m_hole) : std::nullopt, radius);
    if (path == m_path && hasHole == m_hasHole)
        return;
    m_path = path;
    m_hasHole = hasHole;
    emit pathChanged();
}

QString TutorialSpotlight::pathFor(QSizeF size, std::optional<QRectF> hole, double radius) {
    QString path =
        QStringLiteral("M 0 0 H %1 V %2 H 0 Z").arg(num(size.width()), num(size.height()));
    if (!hole || hole->isEmpty())
        return path;
    const QRectF h = *hole;
    // A hole 100 by 20 with radius 16 gets 10: larger arcs would overlap on the short sides.
    const double r = std::clamp(std::min({radius, h.width() / 2, h.height() / 2}), 0.0, radius);
    // Both radii of an arc, passed as the single argument %4.
    const QString rr = num(r) + ' ' + num(r);
    // Clockwise from the top edge's start, a quarter circle at every corner.
    path += QStringLiteral(" M %1 %2 H %3 A %4 0 0 1 %5 %6 V %7 A %4 0 0 1 %3 %8 H %1"
                           " A %4 0 0 1 %9 %7 V %6 A %4 0 0 1 %1 %2 Z")
                .arg(num(h.left() + r), num(h.top()), num(h.right() - r), rr, num(h.right()),
                     num(h.top() + r), num(h.bottom() - r), num(h.bottom()), num(h.left()));
    return path;
}
