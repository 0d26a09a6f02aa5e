#pragma once

// Hands a screen the store's one-second tick while the screen is shown, and −1 otherwise, so
// that only the visible tab re-evaluates every second.

#include "store/uiclock.h"

#include <QObject>
#include <QPointer>

class Ticking : public QObject {
    Q_OBJECT
    Q_PROPERTY(UIClock* clock READ clock WRITE setClock NOTIFY clockChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(qint64 tick READ tick NOTIFY tickChanged)

public:
    using QObject::QObject;

    UIClock* clock() const { return m_clock; }
    void setClock(UIClock* clock);
    bool active() const { return m_active; }
    void setActive(bool active);

    // The clock's tick while active and a clock is set; −1 otherwise.
    qint64 tick() const;

signals:
    void clockChanged();
    void activeChanged();
    void tickChanged();

private:
    void update();

    QPointer<UIClock> m_clock;
    bool m_active = false;
    qint64 m_tick = -1;
};
