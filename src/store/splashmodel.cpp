/*
 * Drives the splash flow from events and a timer. Both paths advance a copy of the flow and hand
 * it to assign, which swaps it in and signals if it differs.
 */
#include "store/splashmodel.h"

#include <QDeadlineTimer>

SplashModel::SplashModel(Uptime uptime, QObject* parent)
    : QObject(parent), m_uptime(std::move(uptime)), m_flow(false, true, m_uptime()) {
    m_ticker.setInterval(100);
    connect(&m_ticker, &QTimer::timeout, this, &SplashModel::onTick);
}

double SplashModel::systemUptime() {
    return static_cast<double>(QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs()) / 1e9;
}

void SplashModel::begin(bool hasCache, bool show) {
    m_ticker.stop();
    m_flow = SplashFlow(hasCache, show, m_uptime());
    emit flowChanged();
    if (m_flow.phase != SplashPhase::done)
        m_ticker.start();
}

void SplashModel::mark(const SplashEvent& event) {
    SplashFlow next = m_flow;
    next.apply(event, m_uptime());
    assign(next);
}

void SplashModel::onTick() {
    SplashFlow next = m_flow;
    next.tick(m_uptime());
    assign(next);
    // An event may also have finished the flow between timeouts; the ticker then stops here.
    if (m_flow.phase == SplashPhase::done)
        m_ticker.stop();
}

void SplashModel::assign(const SplashFlow& next) {
    // The comparison includes the flow's clock, so a later tick counts as a change even while the
    // step stands still.
    if (next == m_flow)
        return;
    m_flow = next;
    emit flowChanged();
}
