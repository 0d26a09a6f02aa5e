#pragma once

#include "store/splashflow.h"

#include <QObject>
#include <QTimer>

#include <functional>

// The observable owner of the splash state: the store feeds it events, a 100 ms ticker
// advances it while the splash is up, and the splash screen reads it.
class SplashModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int phase READ phase NOTIFY flowChanged)
    Q_PROPERTY(int step READ step NOTIFY flowChanged)
    Q_PROPERTY(double progress READ progress NOTIFY flowChanged)
    Q_PROPERTY(bool hasCache READ hasCache NOTIFY flowChanged)
    Q_PROPERTY(bool enteredWithCache READ enteredWithCache NOTIFY flowChanged)
    Q_PROPERTY(QString failure READ failure NOTIFY flowChanged)

public:
    using Uptime = std::function<double()>;

    // `uptime` reads the monotonic clock in seconds; the default is the system uptime.
    explicit SplashModel(Uptime uptime = systemUptime, QObject* parent = nullptr);

    static double systemUptime();

    const SplashFlow& flow() const { return m_flow; }
    bool isTicking() const { return m_ticker.isActive(); }

    // Restarts the flow (always announced) and, unless it starts hidden, the ticker.
    void begin(bool hasCache, bool show);
    // Applies the event now; announces only a flow that actually changed.
    void mark(const SplashEvent& event);

    int phase() const { return static_cast<int>(m_flow.phase); }
    int step() const { return raw(m_flow.step); }
    double progress() const { return m_flow.progress(); }
    bool hasCache() const { return m_flow.hasCache; }
    bool enteredWithCache() const { return m_flow.enteredWithCache; }
    QString failure() const { return m_flow.failure.value_or(QString()); }

signals:
    void flowChanged();

private:
    void onTick();
    void assign(const SplashFlow& next);

    Uptime m_uptime;
    SplashFlow m_flow;
    QTimer m_ticker;
};
