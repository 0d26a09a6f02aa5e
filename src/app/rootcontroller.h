#pragma once

#include "app/rootview.h"
#include "platform/scenephase.h"

#include <QObject>

class DashboardStore;
class SettingsStore;

// The root view's state: which screen it routes to, and how scene phases and settings changes
// start, stop and reset the store. The app lock follows the same scene phases on its own.
class RootController : public QObject {
    Q_OBJECT
    Q_PROPERTY(int screen READ screenIndex NOTIFY screenChanged)
    Q_PROPERTY(bool splashAllowed READ splashAllowed NOTIFY screenChanged)

public:
    // Both stores must outlive the controller.
    RootController(SettingsStore& settings, DashboardStore& store, QObject* parent = nullptr);

    RootView::Screen screen() const;
    int screenIndex() const { return static_cast<int>(screen()); }
    bool onboarding() const { return m_onboarding; }
    // The splash never covers onboarding: a first start against an address that does not
    // answer would otherwise leave the offline panel over the only way to change it.
    bool splashAllowed() const { return screen() != RootView::Screen::onboarding; }
    ScenePhase scenePhase() const { return m_phase; }

    // The root view appeared (also after a theme change rebuilt it): the store gets the
    // settings, a start without a token enters onboarding, and an active scene polls.
    void appear(ScenePhase phase);
    void setScenePhase(ScenePhase phase);
    // The onboarding's completion; while no token is stored onboarding stays anyway.
    Q_INVOKABLE void finishOnboarding();

signals:
    void screenChanged();

private:
    void setOnboarding(bool value);
    void revisionChanged();

    SettingsStore& m_settings;
    DashboardStore& m_store;
    bool m_onboarding = false;
    ScenePhase m_phase = ScenePhase::background;
};
