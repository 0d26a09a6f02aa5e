#include "tutorial/tutorialautostart.h"

#include "store/dashboardstore.h"
#include "tutorial/tutorialcontroller.h"

TutorialAutoStart::TutorialAutoStart(QObject* parent)
    : StoreFollower({&DashboardStore::stateChanged, &DashboardStore::dataChanged}, Clock::ignore,
                    parent) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(800);
    connect(&m_timer, &QTimer::timeout, this, &TutorialAutoStart::fire);
}

void TutorialAutoStart::storeReplaced() {
    disconnect(m_splashConnection);
    // The splash is the store's own part: it lives and goes with it.
    if (store())
        m_splashConnection = connect(store()->splash(), &SplashModel::flowChanged, this,
                                     &TutorialAutoStart::scheduleRefresh);
    else
        setReady(false);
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

void TutorialAutoStart::refresh() {
    setReady(readyFor(*store()));
}

void TutorialAutoStart::setReady(bool ready) {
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
