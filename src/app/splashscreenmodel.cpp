/*
 * Turns the store's splash flow into values QML can bind. Getters read the current flow, mostly
 * through SplashView's rules, and nothing is cached here, so a single `changed` signal, raised by
 * the flow and by the store's cache-time and data signals, refreshes every property that is not
 * constant. User actions travel the other way, as events marked on the same flow.
 */
#include "app/splashscreenmodel.h"

#include "store/dashboardstore.h"

SplashScreenModel::SplashScreenModel(DashboardStore& store, QObject* parent)
    : QObject(parent), m_store(store) {
    connect(m_store.splash(), &SplashModel::flowChanged, this, &SplashScreenModel::changed);
    // The saved-data line reads the store's times.
    connect(&m_store, &DashboardStore::cachedAtChanged, this, &SplashScreenModel::changed);
    connect(&m_store, &DashboardStore::dataChanged, this, &SplashScreenModel::changed);
}

bool SplashScreenModel::shown() const {
    return SplashView::shown(m_store.splash()->flow());
}

bool SplashScreenModel::offline() const {
    return SplashView::offline(m_store.splash()->flow());
}

bool SplashScreenModel::retrying() const {
    return m_store.splash()->flow().retrying();
}

QString SplashScreenModel::stepLabel() const {
    const SplashFlow& flow = m_store.splash()->flow();
    // The unreadable flag counts only alongside a recorded failure; without one the offline label
    // is the no-connection text.
    return SplashView::stepLabel(flow.phase, flow.step, flow.failure && flow.failureUnreadable);
}

double SplashScreenModel::progress() const {
    return m_store.splash()->flow().progress();
}

QString SplashScreenModel::progressValueText() const {
    return SplashView::progressAccessibilityValue(progress());
}

QString SplashScreenModel::offlineInfo() const {
    return SplashView::offlineInfo(m_store.splash()->flow(), m_store.cachedAt(), m_store.dataAt());
}

bool SplashScreenModel::hasCache() const {
    return m_store.splash()->flow().hasCache;
}

namespace {
// Returns an empty title when the list for `hasCache` lacks the action, so each caller passes a
// value whose list holds its button.
QString buttonTitle(bool hasCache, SplashView::Button::Action action) {
    for (const SplashView::Button& button : SplashView::offlineButtons(hasCache))
        if (button.action == action)
            return button.title;
    return {};
}
} // namespace

QString SplashScreenModel::continueTitle() const {
    // Looked up with `true` whatever the flow says: the property is constant, and only the
    // saved-data list has this button.
    return buttonTitle(true, SplashView::Button::Action::continueWithCache);
}

QString SplashScreenModel::retryTitle() const {
    return buttonTitle(false, SplashView::Button::Action::retry);
}

QString SplashScreenModel::connectionTitle() const {
    return buttonTitle(false, SplashView::Button::Action::connection);
}

bool SplashScreenModel::retryPrimary() const {
    // Follows the current flow, unlike the titles: true without saved data, false with it.
    for (const SplashView::Button& button : SplashView::offlineButtons(hasCache()))
        if (button.action == SplashView::Button::Action::retry)
            return button.primary;
    return true;
}

double SplashScreenModel::markStrokeOpacity(int theme) const {
    return SplashView::markStrokeOpacity(themeIDFromIndex(theme));
}

double SplashScreenModel::markShadowOpacity(int theme) const {
    return SplashView::markShadowOpacity(themeIDFromIndex(theme));
}

void SplashScreenModel::continueWithCache() {
    m_store.splash()->mark({SplashEvent::Kind::continueWithCache, {}});
}

void SplashScreenModel::retry() {
    m_store.splash()->mark({SplashEvent::Kind::retry, {}});
    m_store.refreshAll();
}
