#pragma once

#include <QObject>

// The one-second tick that views showing ages and countdowns observe, so that they redraw once
// a second without observing the whole store. It advances only while the loops run.
class UIClock : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 tick READ tick NOTIFY tickChanged)

public:
    using QObject::QObject;

    qint64 tick() const { return m_tick; }
    void advance() {
        ++m_tick;
        emit tickChanged();
    }

signals:
    void tickChanged();

private:
    qint64 m_tick = 0;
};
