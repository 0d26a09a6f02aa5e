#include "app/rootcontroller.h"

#include "client/settingsstore.h"
#include "store/dashboardstore.h"

RootController::RootController(SettingsStore& settings, DashboardStore& store, QObject* parent)
    : QObject(parent), m_settings(settings), m_store(store) {
    connect(&m_settings, &SettingsStore::revisionChanged, this, &RootController::revisionChanged);
    connect(&m_settings, &SettingsStore::hasTokenChanged, this, [this] {
        // A deleted token brings onboarding back; a new one does not end it.
        if (!m_settings.hasToken())
            setOnboarding(true);
        emit screenChanged();
    });
    // The refusal verdict follows the data endpoint's state.
    connect(&m_store, &DashboardStore::stateChanged, this, &RootController::screenChanged);
}

RootView::Screen RootController::screen() const {
    return RootView::route(m_onboarding, m_settings.hasToken(), m_store.accessDenied());
}

void RootController::appear(ScenePhase phase) {
    m_phase = phase;
    m_store.begin(&m_settings);
    // The keychain answers later than the first appearance: decide once it has been read,
    // so that a stored token does not send the user through onboarding again.
    if (m_settings.keychainLoaded())
        setOnboarding(!m_settings.hasToken());
    else
        connect(
            &m_settings, &SettingsStore::keychainLoadedChanged, this,
            [this] { setOnboarding(!m_settings.hasToken()); }, Qt::SingleShotConnection);
    if (m_phase == ScenePhase::active)
        m_store.startLoops();
}

void RootController::setScenePhase(ScenePhase phase) {
    if (phase == m_phase)
        return;
    m_phase = phase;
    if (phase == ScenePhase::active)
        m_store.startLoops();
    else if (phase == ScenePhase::background)
        m_store.stopLoops();
}

void RootController::finishOnboarding() {
    setOnboarding(false);
}

void RootController::setOnboarding(bool value) {
    if (value == m_onboarding)
        return;
    m_onboarding = value;
    emit screenChanged();
}

void RootController::revisionChanged() {
    m_store.reset();
    if (m_phase == ScenePhase::active)
        m_store.startLoops();
}
