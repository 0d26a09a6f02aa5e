/*
 * Keeps the latest frame of each anchor and wakes observers only while the registry is active.
 * Frames are stored in either state, so the announcement made on a change of state lets bindings
 * pick up what arrived silently in between. Readers get normalised copies.
 */
#include "tutorial/tutorialframes.h"

#include <cmath>

namespace {
// Reports within half a point of the stored frame are layout noise.
constexpr double minMove = 0.5;

bool nearlySame(const QRectF& a, const QRectF& b) {
    return std::abs(a.x() - b.x()) < minMove && std::abs(a.y() - b.y()) < minMove &&
           std::abs(a.width() - b.width()) < minMove && std::abs(a.height() - b.height()) < minMove;
}

TRect toTRect(const QRectF& frame) {
    // A negative width or height is turned round: x 10 with width −4 becomes x 6 with width 4.
    const QRectF r = frame.normalized();
    return {r.x(), r.y(), r.width(), r.height()};
}
} // namespace

TutorialFrames::TutorialFrames(QObject* parent) : QObject(parent) {}

void TutorialFrames::set(const QString& id, const QRectF& frameInWindow) {
    const auto it = m_all.constFind(id);
    // The comparison is with the stored frame, not the last report, so slow drift adds up: from x
    // 10, a report of 10.3 is dropped and 10.5 is stored.
    if (it != m_all.constEnd() && nearlySame(*it, frameInWindow))
        return;
    m_all.insert(id, frameInWindow);
    if (m_active)
        announce();
}

void TutorialFrames::remove(const QString& id) {
    if (m_all.remove(id) > 0 && m_active)
        announce();
}

void TutorialFrames::setActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    // Observers that slept while no step was shown catch up with the frames now.
    announce();
}

TutorialRects TutorialFrames::rects() const {
    TutorialRects out;
    out.reserve(m_all.size());
    for (auto it = m_all.constBegin(); it != m_all.constEnd(); ++it)
        out.insert(it.key(), toTRect(it.value()));
    return out;
}

std::optional<TRect> TutorialFrames::rect(const QString& id) const {
    const auto it = m_all.constFind(id);
    if (it == m_all.constEnd())
        return std::nullopt;
    return toTRect(*it);
}

void TutorialFrames::announce() {
    // Raised before the signal, so a binding woken by it reads the new number.
    ++m_revision;
    emit changed();
}
