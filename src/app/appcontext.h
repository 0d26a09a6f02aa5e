#pragma once

#include "platform/scenephase.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

class AppLock;
class BottomBarModel;
class ConnectionEditor;
class DashboardStore;
class OwnerAuthenticator;
class QJSEngine;
class QQmlEngine;
class QQuickWindow;
class Preferences;
class RootController;
class SettingsStore;
class SplashScreenModel;
class TutorialController;
class TutorialFrames;
class TutorialStorage;
class WindowPhase;

Q_MOC_INCLUDE("app/applock.h")
Q_MOC_INCLUDE("app/bottombarmodel.h")
Q_MOC_INCLUDE("app/connectioneditor.h")
Q_MOC_INCLUDE("app/rootcontroller.h")
Q_MOC_INCLUDE("app/splashscreenmodel.h")
Q_MOC_INCLUDE("platform/ownerauthenticator.h")
Q_MOC_INCLUDE(<QQuickWindow>)

// The application object: it holds the long-lived models for the window and turns the
// window's scene phases, theme changes and the root view's appearances into their operations.
// One per process; main (or a test) creates it before the QML engine loads, and QML reaches
// it as the singleton `App`.
class AppContext : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON

    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(RootController* root READ root CONSTANT)
    Q_PROPERTY(AppLock* lock READ lock NOTIFY lockChanged)
    Q_PROPERTY(OwnerAuthenticator* auth READ auth CONSTANT)
    Q_PROPERTY(BottomBarModel* bottomBar READ bottomBar CONSTANT)
    Q_PROPERTY(SplashScreenModel* splash READ splash CONSTANT)
    Q_PROPERTY(int scenePhase READ scenePhaseIndex NOTIFY scenePhaseChanged)

public:
    // Scene phases as QML passes them (same order as ScenePhase).
    enum Phase { Active, Inactive, Background };
    Q_ENUM(Phase)

    // Every reference must outlive the context.
    AppContext(SettingsStore& settings, DashboardStore& store, OwnerAuthenticator& auth,
               Preferences& preferences, QObject* parent = nullptr);
    ~AppContext() override;

    // The instance QML's singletons hand out; set once before the engine loads.
    static void setInstance(AppContext* context);
    static AppContext* instance();
    static AppContext* create(QQmlEngine*, QJSEngine*);

    SettingsStore& settings() { return m_settings; }
    DashboardStore& store() { return m_store; }
    Preferences& preferences() { return m_preferences; }

    static QString displayName();
    // The keychain has been read: before that the route would not know about the token.
    bool ready() const;
    RootController* root() const { return m_root.get(); }
    AppLock* lock() const { return m_lock.get(); }
    OwnerAuthenticator* auth() const { return &m_auth; }
    BottomBarModel* bottomBar() const { return m_bottomBar.get(); }
    SplashScreenModel* splash() const { return m_splash.get(); }
    TutorialController* tutorial() const { return m_tutorial.get(); }
    TutorialFrames* tutorialFrames() const { return m_tutorialFrames.get(); }
    ScenePhase scenePhase() const { return m_phase; }
    int scenePhaseIndex() const { return static_cast<int>(m_phase); }

    // The window's scene phase follows this window from now on.
    Q_INVOKABLE void watchWindow(QQuickWindow* window);
    // A scene phase from elsewhere (tests, a platform without a window to follow).
    Q_INVOKABLE void setScenePhase(int phase);
    void setScenePhase(ScenePhase phase);

    // The root view appeared: fresh lock state, the
    // store gets the settings, and an active scene polls and runs the lock check.
    Q_INVOKABLE void rootAppeared();

    // Stores the theme's raw value and makes it current; the views re-colour in place.
    Q_INVOKABLE void setTheme(const QString& raw);

    // A connection editor owned by `owner` (the view showing it). In first-run form its
    // completion ends onboarding.
    Q_INVOKABLE ConnectionEditor* connectionEditor(bool firstRun, QObject* owner);

signals:
    void readyChanged();
    void themeChanged();
    void lockChanged();
    void scenePhaseChanged();

private:
    void applyStoredTheme();
    SettingsStore& m_settings;
    DashboardStore& m_store;
    OwnerAuthenticator& m_auth;
    Preferences& m_preferences;
    std::unique_ptr<RootController> m_root;
    std::unique_ptr<AppLock> m_lock;
    std::unique_ptr<BottomBarModel> m_bottomBar;
    std::unique_ptr<SplashScreenModel> m_splash;
    std::unique_ptr<WindowPhase> m_windowPhase;
    std::unique_ptr<TutorialStorage> m_tutorialStorage;
    std::unique_ptr<TutorialFrames> m_tutorialFrames;
    std::unique_ptr<TutorialController> m_tutorial;
    ScenePhase m_phase = ScenePhase::background;
};
