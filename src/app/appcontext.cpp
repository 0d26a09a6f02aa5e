/*
 * Builds the controllers behind the app's screens around the settings, store and preferences
 * passed in, and hands them to QML. setInstance() has to register the context before QML loads,
 * because create() and the singleton factories at the end go through instance(). Window phases
 * arrive through setScenePhase(), which passes them on to the root and the lock. A theme comes
 * from the preferences at start or from setTheme() later.
 */
#include "app/appcontext.h"

#include "app/applock.h"
#include "app/bottombarmodel.h"
#include "app/connectioneditor.h"
#include "app/displayname.h"
#include "app/qmlstores.h"
#include "app/rootcontroller.h"
#include "app/splashscreenmodel.h"
#include "client/settingsstore.h"
#include "platform/ownerauthenticator.h"
#include "platform/windowphase.h"
#include "store/dashboardstore.h"
#include "tutorial/tutorialcontroller.h"
#include "tutorial/tutorialframes.h"
#include "tutorial/tutorialstorage.h"
#include "ui/theme.h"

#include "client/preferences.h"
#include <QQmlEngine>
#include <QQuickWindow>

namespace {
// The QPointer turns null when the context is destroyed, so instance() then returns null instead
// of a dangling pointer.
QPointer<AppContext>& slot() {
    static QPointer<AppContext> context;
    return context;
}
} // namespace

// The tutorial controller is given the storage and the frames by dereferencing their pointers, so
// both must be constructed before it.
AppContext::AppContext(SettingsStore& settings, DashboardStore& store, OwnerAuthenticator& auth,
                       Preferences& preferences, QObject* parent)
    : QObject(parent), m_settings(settings), m_store(store), m_auth(auth),
      m_preferences(preferences), m_root(std::make_unique<RootController>(settings, store)),
      m_lock(std::make_unique<AppLock>(auth, preferences, store.splash())),
      m_bottomBar(std::make_unique<BottomBarModel>(store)),
      m_splash(std::make_unique<SplashScreenModel>(store)),
      m_windowPhase(std::make_unique<WindowPhase>()),
      m_tutorialStorage(std::make_unique<TutorialDefaultsStorage>(preferences)),
      m_tutorialFrames(std::make_unique<TutorialFrames>()),
      m_tutorial(std::make_unique<TutorialController>(*m_tutorialStorage, *m_tutorialFrames)) {
    m_tutorial->setStore(&m_store);
    // The Settings tab's tutorial row reaches the tour through the entry.
    TutorialEntry::install(m_tutorial.get());
    connect(&m_settings, &SettingsStore::keychainLoadedChanged, this, &AppContext::readyChanged);
    // setScenePhase() also has an int overload, so the enum one has to be named for the
    // connection.
    connect(m_windowPhase.get(), &WindowPhase::phaseChanged, this,
            qOverload<ScenePhase>(&AppContext::setScenePhase));
    applyStoredTheme();
    // A theme the preferences file had no room for gives way to the one it keeps, which the
    // next start shows.
    connect(&m_preferences, &Preferences::givenUp, this, [this](const QStringList& keys) {
        if (!keys.contains(themePreferenceKey))
            return;
        applyStoredTheme();
        emit themeChanged();
    });
}

void AppContext::applyStoredTheme() {
    // The type is checked because toString() would also turn a stored number such as 2 into the
    // text "2". A value that is missing or not a string is passed on as no preference.
    const QVariant stored = m_preferences.value(themePreferenceKey);
    Theme::instance()->apply(themeFromPreference(stored.typeId() == QMetaType::QString
                                                     ? std::optional<QString>(stored.toString())
                                                     : std::nullopt));
}

AppContext::~AppContext() {
    // Members are destroyed after this body, so the entry lets go of the tutorial while it still
    // exists.
    TutorialEntry::install(nullptr);
}

void AppContext::setInstance(AppContext* context) {
    slot() = context;
}

AppContext* AppContext::instance() {
    return slot();
}

AppContext* AppContext::create(QQmlEngine*, QJSEngine*) {
    AppContext* context = instance();
    Q_ASSERT_X(context, "AppContext", "the application object must exist before QML loads");
    // Without this the QML engine would take ownership of the singleton and delete it along with
    // itself, though the application object owns it.
    QQmlEngine::setObjectOwnership(context, QQmlEngine::CppOwnership);
    return context;
}

QString AppContext::displayName() {
    return appDisplayName;
}

bool AppContext::ready() const {
    return m_settings.keychainLoaded();
}

void AppContext::watchWindow(QQuickWindow* window) {
    m_windowPhase->watch(window);
}

void AppContext::setScenePhase(int phase) {
    // A number outside Active to Background is dropped, so the cast yields only phases within that
    // range.
    if (phase >= Active && phase <= Background)
        setScenePhase(static_cast<ScenePhase>(phase));
}

void AppContext::setScenePhase(ScenePhase phase) {
    // A repeated phase stops here, so the root and the lock are told of changes only.
    if (phase == m_phase)
        return;
    m_phase = phase;
    // The root and the lock follow the same phase: loops first, then the lock check.
    m_root->setScenePhase(phase);
    m_lock->setScenePhase(phase);
    emit scenePhaseChanged();
}

void AppContext::rootAppeared() {
    // A new root view starts with fresh lock state, as at launch.
    // The old one may still be bound by a view being torn down.
    m_lock.release()->deleteLater();
    m_lock.reset(new AppLock(m_auth, m_preferences, m_store.splash()));
    emit lockChanged();
    m_root->appear(m_phase);
    // The new lock has not heard the current phase, and setScenePhase() above would return early
    // because the phase has not changed, so it is told directly.
    m_lock->setScenePhase(m_phase);
}

void AppContext::setTheme(const QString& rawValue) {
    // The raw text is stored as given; what is shown goes through themeFromPreference(), as it
    // does at the next start.
    m_preferences.setValue(themePreferenceKey, rawValue);
    Theme::instance()->apply(themeFromPreference(rawValue));
    emit themeChanged();
}

ConnectionEditor* AppContext::connectionEditor(bool firstRun, QObject* owner) {
    // Stays empty outside the first run, so an editor opened later does not finish onboarding.
    std::function<void()> done;
    // The editor belongs to another owner and may outlive the root, hence the guarded pointer
    // checked at the call.
    if (firstRun)
        done = [root = QPointer<RootController>(m_root.get())] {
            if (root)
                root->finishOnboarding();
        };
    auto* editor = new ConnectionEditor(m_settings, m_store, firstRun, std::move(done),
                                        ConnectionEditor::clearDiskCache, owner);
    // Keeps the JavaScript garbage collector from deleting an editor handed to QML.
    QQmlEngine::setObjectOwnership(editor, QQmlEngine::CppOwnership);
    return editor;
}

DashboardStore* DashboardStoreSingleton::create(QQmlEngine*, QJSEngine*) {
    // Dereferences instance() unchecked, so the context must be registered before QML first asks
    // for this singleton; the same holds for the three factories below. Each marks its object as
    // owned by C++, since these objects belong to the application and must outlast the engine's
    // own cleanup.
    DashboardStore* store = &AppContext::instance()->store();
    QQmlEngine::setObjectOwnership(store, QQmlEngine::CppOwnership);
    return store;
}

TutorialController* TutorialControllerSingleton::create(QQmlEngine*, QJSEngine*) {
    TutorialController* tutorial = AppContext::instance()->tutorial();
    QQmlEngine::setObjectOwnership(tutorial, QQmlEngine::CppOwnership);
    return tutorial;
}

TutorialFrames* TutorialFramesSingleton::create(QQmlEngine*, QJSEngine*) {
    TutorialFrames* frames = AppContext::instance()->tutorialFrames();
    QQmlEngine::setObjectOwnership(frames, QQmlEngine::CppOwnership);
    return frames;
}

SettingsStore* SettingsStoreSingleton::create(QQmlEngine*, QJSEngine*) {
    SettingsStore* settings = &AppContext::instance()->settings();
    QQmlEngine::setObjectOwnership(settings, QQmlEngine::CppOwnership);
    return settings;
}
