#include "ui/storefollower.h"

#include "store/dashboardstore.h"
#include "store/uiclock.h"

StoreFollower::StoreFollower(std::initializer_list<StoreSignal> follows, Clock clock,
                             QObject* parent)
    : QObject(parent), m_follows(follows), m_clock(clock) {
    // A child, so that what looks at the scene sees a change still held back.
    m_paceLimit.setParent(this);
    m_paceLimit.setSingleShot(true);
    // Only a stand-in for a clock that has stopped: a ticking clock must always come first. A
    // coarse one-second timer fired up to 50 ms early and beat the tick, so the change and the
    // tick were drawn in two frames.
    m_paceLimit.setTimerType(Qt::PreciseTimer);
    m_paceLimit.setInterval(1200);
    connect(&m_paceLimit, &QTimer::timeout, this, &StoreFollower::queueRun);
}

void StoreFollower::setStore(DashboardStore* store) {
    if (store == m_store)
        return;
    for (const QMetaObject::Connection& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_store = store;
    storeReplaced();
    connectStore();
    emit storeChanged();
    // A new store is shown at once: the view binds to its values in the same frame.
    m_due = Due::full;
    if (m_active && m_store)
        run();
}

void StoreFollower::setActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    if (m_active && m_due != Due::none)
        run();
}

void StoreFollower::flush() {
    if (m_due != Due::none && m_active)
        run();
}

void StoreFollower::connectStore() {
    if (!m_store)
        return;
    for (StoreSignal signal : m_follows)
        m_connections.push_back(connect(m_store, signal, this, [this] { mark(Due::full, true); }));
    if (m_clock != Clock::ignore)
        m_connections.push_back(
            connect(m_store->clock(), &UIClock::tickChanged, this, [this] { mark(Due::tick); }));
    // The store itself going away leaves nothing to follow.
    m_connections.push_back(connect(m_store, &QObject::destroyed, this, [this] {
        m_connections.clear();
        storeReplaced();
        emit storeChanged();
    }));
}

void StoreFollower::scheduleRefresh() {
    mark(Due::full);
}

void StoreFollower::mark(Due due, bool fromStore) {
    if (due > m_due)
        m_due = due;
    // A hidden view only remembers that it is behind.
    if (!m_active || m_queued)
        return;
    if (fromStore && m_clock == Clock::pace && holdsChanges()) {
        if (!m_paceLimit.isActive())
            m_paceLimit.start();
        return;
    }
    queueRun();
}

void StoreFollower::queueRun() {
    if (m_queued || !m_active || m_due == Due::none)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_queued = false;
            if (m_active)
                run();
        },
        Qt::QueuedConnection);
}

void StoreFollower::run() {
    m_paceLimit.stop();
    const Due due = m_due;
    m_due = Due::none;
    if (!m_store || due == Due::none)
        return;
    if (due == Due::tick)
        tick();
    else
        refresh();
}
