#pragma once

// The one way a view model follows the dashboard store: it names the store signals (and, when
// it shows time, the one-second clock) its values depend on, and the base connects them,
// coalesces a burst of them into one refresh at the end of the event-loop turn, and does no
// work while the view is hidden. The subclass publishes each value through `publish`, which
// emits only when the value differs from the last one, so an unchanged card neither re-binds
// nor repaints.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <initializer_list>
#include <utility>
#include <vector>

class DashboardStore;

class StoreFollower : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(DashboardStore* store READ store WRITE setStore NOTIFY storeChanged)
    // False while the view is hidden: changes are only remembered, and the first activation
    // after one refreshes.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    using StoreSignal = void (DashboardStore::*)();

    DashboardStore* store() const { return m_store; }
    void setStore(DashboardStore* store);
    bool isActive() const { return m_active; }
    void setActive(bool active);

    // Runs a refresh that is due now instead of at the end of the turn (tests, and a view that
    // needs its values before it lays out).
    void flush();

signals:
    void storeChanged();
    void activeChanged();

protected:
    // `pace` follows the clock and shows the store's changes with its next tick, so that a tick
    // and an answer within the same second are drawn in one frame (at most a second later; a
    // clock that does not tick holds nothing much longer than that).
    enum class Clock { ignore, follow, pace };

    StoreFollower(std::initializer_list<StoreSignal> follows, Clock clock,
                  QObject* parent = nullptr);

    // Recomputes every value from the store and publishes it. Called only with a store.
    virtual void refresh() = 0;
    // What the clock's tick re-evaluates; by default everything.
    virtual void tick() { refresh(); }
    // Called when the store is replaced or removed, before any refresh: drop what was derived
    // from the old one.
    virtual void storeReplaced() {}
    // With `pace`: whether a store change waits for the tick now. A view that shows nothing of
    // its own yet (a placeholder) says no, so its first content is not late.
    virtual bool holdsChanges() const { return true; }

    // Asks for a refresh at the end of this turn (a view-state change, a setting).
    void scheduleRefresh();

    // Stores `value` in `slot` and emits `changed` only when they differ.
    template <class Self, class T, class V>
    bool publish(T& slot, V&& value, void (Self::*changed)()) {
        if (slot == value)
            return false;
        slot = std::forward<V>(value);
        emit(static_cast<Self*>(this)->*changed)();
        return true;
    }

private:
    enum class Due { none, tick, full };
    void connectStore();
    void mark(Due due, bool fromStore = false);
    void queueRun();
    void run();

    std::vector<StoreSignal> m_follows;
    Clock m_clock;
    QPointer<DashboardStore> m_store;
    std::vector<QMetaObject::Connection> m_connections;
    bool m_active = true;
    bool m_queued = false;
    Due m_due = Due::none;
    QTimer m_paceLimit;
};
