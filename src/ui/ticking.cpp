/*
 * Relays a clock's tick while active, recomputing it whenever the clock, its tick or the active
 * flag changes, and signals only real changes.
 */
#include "ui/ticking.h"

void Ticking::setClock(UIClock* clock) {
    if (m_clock == clock)
        return;
    if (m_clock)
        disconnect(m_clock, nullptr, this, nullptr);
    m_clock = clock;
    if (m_clock) {
        connect(m_clock, &UIClock::tickChanged, this, &Ticking::update);
        // `QPointer` is already null when `destroyed` is emitted, so the update falls back to −1.
        connect(m_clock, &QObject::destroyed, this, &Ticking::update);
    }
    emit clockChanged();
    update();
}

void Ticking::setActive(bool active) {
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
    update();
}

qint64 Ticking::tick() const {
    return m_tick;
}

void Ticking::update() {
    const qint64 next = m_active && m_clock ? m_clock->tick() : -1;
    if (next == m_tick)
        return;
    m_tick = next;
    emit tickChanged();
}
