/*
 * Registers C++ classes as QML types through small wrapper structs, so the classes' own headers
 * need no QML macros for it. `QML_FOREIGN` names the class being registered; the wrapper itself
 * holds no state. The registrations come in three kinds: singletons handed out by a `create`
 * function, types QML may instantiate, and types it may name but not instantiate.
 */
#pragma once

#include "app/applock.h"
#include "app/bottombarmodel.h"
#include "app/connectioneditor.h"
#include "app/onboarding.h"
#include "app/rootcontroller.h"
#include "app/splashscreenmodel.h"
#include "client/settingsstore.h"
#include "platform/ownerauthenticator.h"
#include "store/dashboardstore.h"
#include "store/maintab.h"
#include "store/splashmodel.h"
#include "store/uiclock.h"
#include "tutorial/tutorialcontroller.h"
#include "tutorial/tutorialframes.h"
#include "ui/ticking.h"

#include <QtQml/qqml.h>

// Only pointers to these appear below, so their full definitions are not needed here.
class QJSEngine;
class QQmlEngine;

// The two stores as QML singletons: the application object's instances, owned by C++.
struct DashboardStoreSingleton {
    // `Q_GADGET` lets moc process a struct that is no QObject. It also leaves the access private,
    // which is why `public:` has to precede `create`.
    Q_GADGET
    QML_FOREIGN(DashboardStore)
    QML_NAMED_ELEMENT(DashboardStore)
    QML_SINGLETON

public:
    // The engine calls this to get the singleton's object. Qt lets the engine delete that object
    // unless its ownership is set to C++, so handing out a longer-lived instance depends on that
    // setting.
    static DashboardStore* create(QQmlEngine*, QJSEngine*);
};

struct SettingsStoreSingleton {
    Q_GADGET
    QML_FOREIGN(SettingsStore)
    QML_NAMED_ELEMENT(SettingsStore)
    QML_SINGLETON

public:
    static SettingsStore* create(QQmlEngine*, QJSEngine*);
};

// The guided tour's controller and anchor frames registry: the application object's instances,
// owned by C++.
struct TutorialControllerSingleton {
    Q_GADGET
    QML_FOREIGN(TutorialController)
    QML_NAMED_ELEMENT(TutorialController)
    QML_SINGLETON

public:
    static TutorialController* create(QQmlEngine*, QJSEngine*);
};

struct TutorialFramesSingleton {
    Q_GADGET
    QML_FOREIGN(TutorialFrames)
    QML_NAMED_ELEMENT(TutorialFrames)
    QML_SINGLETON

public:
    static TutorialFrames* create(QQmlEngine*, QJSEngine*);
};

// The tabs by name: `MainTab.Journal`, as `DashboardStore.tab` holds them.
struct MainTabType {
    // The text is the error QML reports on an attempt to create the type.
    Q_GADGET
    QML_FOREIGN(MainTab)
    QML_NAMED_ELEMENT(MainTab)
    QML_UNCREATABLE("only the tabs' names")
};

// Types QML creates.
struct TickingType {
    Q_GADGET
    QML_FOREIGN(Ticking)
    QML_NAMED_ELEMENT(Ticking)
};

struct OnboardingModelType {
    // QML can create it because `OnboardingModel` inherits the QObject constructor and needs no
    // arguments.
    Q_GADGET
    QML_FOREIGN(OnboardingModel)
    QML_NAMED_ELEMENT(OnboardingModel)
};

// Types QML only reads through the application object; named so views can declare them.
struct RootControllerType {
    Q_GADGET
    QML_FOREIGN(RootController)
    QML_NAMED_ELEMENT(RootController)
    QML_UNCREATABLE("owned by the application object")
};

struct AppLockType {
    Q_GADGET
    QML_FOREIGN(AppLock)
    QML_NAMED_ELEMENT(AppLock)
    QML_UNCREATABLE("owned by the application object")
};

struct BottomBarModelType {
    Q_GADGET
    QML_FOREIGN(BottomBarModel)
    QML_NAMED_ELEMENT(BottomBarModel)
    QML_UNCREATABLE("owned by the application object")
};

struct SplashScreenModelType {
    Q_GADGET
    QML_FOREIGN(SplashScreenModel)
    QML_NAMED_ELEMENT(SplashScreenModel)
    QML_UNCREATABLE("owned by the application object")
};

struct ConnectionEditorType {
    // QML could not build one in any case: the constructor needs references to both stores.
    Q_GADGET
    QML_FOREIGN(ConnectionEditor)
    QML_NAMED_ELEMENT(ConnectionEditor)
    QML_UNCREATABLE("owned by the application object")
};

struct OwnerAuthenticatorType {
    // `LockCoverModel` and `PasswordPromptModel` have an `auth` property of this type, which is
    // set from outside rather than created by them.
    Q_GADGET
    QML_FOREIGN(OwnerAuthenticator)
    QML_NAMED_ELEMENT(OwnerAuthenticator)
    QML_UNCREATABLE("owned by the application object")
};

struct UIClockType {
    Q_GADGET
    QML_FOREIGN(UIClock)
    QML_NAMED_ELEMENT(UIClock)
    QML_UNCREATABLE("owned by the application object")
};

struct SplashModelType {
    Q_GADGET
    QML_FOREIGN(SplashModel)
    QML_NAMED_ELEMENT(SplashModel)
    QML_UNCREATABLE("owned by the application object")
};
