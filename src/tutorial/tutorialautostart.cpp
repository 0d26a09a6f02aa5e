#include "tutorial/tutorialautostart.h"

#include "store/dashboardstore.h"
#include "tutorial/tutorialcontroller.h"

TutorialAutoStart::TutorialAutoStart(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(800);
    connect(&m_timer, &QTimer::timeout, this, &TutorialAutoStart::fire);
}

void TutorialAutoStart::setStore(DashboardStore* store) {
    if (store == m_store)
        return;
    for (const QMetaObject::Connection& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_store = store;
    if (m_store) {
        m_connections.push_back(connect(m_store->splash(), &SplashModel::flowChanged, this,
                                        &TutorialAutoStart::evaluate));
        m_connections.push_back(
            connect(m_store, &DashboardStore::stateChanged, this, &TutorialAutoStart::evaluate));
        m_connections.push_back(
            connect(m_store, &DashboardStore::dataChanged, this, &TutorialAutoStart::evaluate));
    }
    emit storeChanged();
    evaluate();
}

void TutorialAutoStart::setController(TutorialController* controller) {
    if (controller == m_controller)
        return;
    m_controller = controller;
    emit controllerChanged();
}

void TutorialAutoStart::setDelay(int ms) {
    if (ms == m_timer.interval())
        return;
    m_timer.setInterval(ms);
    emit delayChanged();
}

bool TutorialAutoStart::readyFor(const DashboardStore& store) {
    if (store.splash()->flow().phase != SplashPhase::done || !store.data())
        return false;
    const auto it = store.state().find(APIEndpoint::data);
    return it != store.state().end() && it->second.ok;
}

void TutorialAutoStart::evaluate() {
    const bool ready = m_store && readyFor(*m_store);
    if (ready == m_ready)
        return;
    m_ready = ready;
    emit readyChanged();
    // Placed ready, or ready now: the tour starts after the delay, also if readiness drops
    // meanwhile. A start already pending is the earlier one; starting does something only once.
    if (m_ready && !m_timer.isActive())
        m_timer.start();
}

void TutorialAutoStart::fire() {
    if (m_controller)
        m_controller->autoStartIfNeeded();
}
