// The whole app on a first start against the demo dashboard over HTTPS: the production client,
// store and screens, driven through the window like a person would.
#include "app/appcontext.h"
#include "app/splashscreenmodel.h"
#include "client/preferences.h"
#include "client/qthttptransport.h"
#include "client/settingsstore.h"
#include "demodashboardprocess.h"
#include "memorykeychain.h"
#include "platform/desktophapticsink.h"
#include "platform/fakeownerauthenticator.h"
#include "quickdriver.h"
#include "store/dashboardstore.h"
#include "store/diskcachewriter.h"
#include "store/memorykeyvaluestore.h"
#include "store/splashmodel.h"
#include "store/timerscheduler.h"
#include "tourseen.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

namespace {

// Real HTTPS answers and the splash's own minimum time: as long as a loaded machine takes.
constexpr int waitMs = QM_TEST_WAIT_MS;

// The running app's composition: Qt timers, the network transport trusting only the demo's
// certificate authority besides the system's, and the real QML. What would touch the user's
// own files stays in a temporary folder: preferences, read marks, the disk cache; the token
// goes to a keychain in memory (the system keychain has its own test).
struct App {
    QTemporaryDir dir;
    TimerScheduler scheduler;
    QtHttpTransport transport;
    MemoryKeyValueStore marks;
    DesktopHapticSink haptics;
    DiskCache::Writer cache{dir.filePath(QStringLiteral("cache"))};
    MemoryKeychain keychain;
    FakeOwnerAuthenticator auth;
    std::unique_ptr<SettingsStore> settings;
    Preferences* preferences = nullptr; // owned by settings
    std::unique_ptr<DashboardStore> store;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<QQmlApplicationEngine> engine;

    App() {
        // One object for both, as in the running app.
        auto owned = std::make_unique<Preferences>(dir.filePath(QStringLiteral("app.json")));
        preferences = owned.get();
        settings = std::make_unique<SettingsStore>(std::move(owned), keychain);
        markTourSeen(*preferences);
        StoreEnvironment env;
        env.wallClock = [] { return QDateTime::currentDateTimeUtc(); };
        env.monotonic = SplashModel::systemUptime;
        env.scheduler = &scheduler;
        env.transport = &transport;
        env.readMarks = &marks;
        env.cache = &cache;
        env.haptics = &haptics;
        env.applicationActive = [this] {
            return context && context->scenePhase() == ScenePhase::active;
        };
        store = std::make_unique<DashboardStore>(env);
        context = std::make_unique<AppContext>(*settings, *store, auth, *preferences);
        AppContext::setInstance(context.get());
    }

    ~App() {
        engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppContext::setInstance(nullptr);
        context.reset();
        store.reset();
        cache.waitForDone();
    }

    void load() {
        engine = std::make_unique<QQmlApplicationEngine>();
        // The module is compiled in; its qmldir is found in the resources.
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->load(QUrl(QStringLiteral("qrc:/Quillowmarsten/app/Main.qml")));
    }

    QQuickItem* find(const char* objectName) const {
        return QuickDriver::find(QuickDriver::window(*engine), QLatin1String(objectName));
    }
};

} // namespace

class TestAppE2E : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void firstStartThroughTheScreens();
    void refusedTokenStaysInTheEditor();

private:
    // The app on its first start, the welcome page left through "Подключить"; the address and
    // the token typed into the editor and saved.
    void saveInEditor(App& app, const QString& address, const QString& token);

    DemoDashboardProcess m_demo;
};

void TestAppE2E::initTestCase() {
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // Around the clock, so a weekend run has a market and a position, too.
    QVERIFY2(m_demo.start(QStringLiteral("normal"), {QStringLiteral("--always-open")}),
             qPrintable(m_demo.errorString()));
}

void TestAppE2E::saveInEditor(App& app, const QString& address, const QString& token) {
    QVERIFY(app.transport.trustExtraCaFile(m_demo.caPath()));
    // The dashboard is where the app first looks: without a token it refuses the first requests,
    // which ends the splash over the welcome page.
    app.settings->setBaseURL(m_demo.baseURL().toString());
    app.load();
    QVERIFY(QuickDriver::window(*app.engine));
    QTRY_VERIFY_WITH_TIMEOUT(app.find("OnboardingView"), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!app.context->splash()->shown(), waitMs);

    QVERIFY(QuickDriver::click(app.find("onboardingConnectButton")));
    QTRY_VERIFY_WITH_TIMEOUT(app.find("connectionTokenField"), QM_TEST_WAIT_MS);
    QVERIFY(QuickDriver::type(app.find("connectionAddressField"), address));
    QVERIFY(QuickDriver::type(app.find("connectionTokenField"), token));
    QVERIFY(QuickDriver::click(app.find("connectionSaveButton")));
}

// No token yet: the welcome page, "Подключить", the address and the token typed into the
// editor, saved and checked against the dashboard; "Готово" opens the tabs, which fill with live
// data once the splash has gone.
void TestAppE2E::firstStartThroughTheScreens() {
    App app;
    const QString address = m_demo.baseURL().toString();
    // Typed with a trailing slash, stored without.
    saveInEditor(app, address + u'/', m_demo.token());
    if (QTest::currentTestFailed())
        return;

    // The check's verdict turns the button into "Готово". Saving restarted the store, whose
    // splash covers the editor until the first answers are in.
    QTRY_VERIFY_WITH_TIMEOUT(
        QuickDriver::texts(app.find("connectionSaveButton")).contains(QStringLiteral("Готово")),
        waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!app.context->splash()->shown(), waitMs);
    QCOMPARE(app.settings->baseURL(), address);
    QVERIFY(app.settings->hasToken());
    QCOMPARE(app.keychain.items.count(KeychainStore::Key::apiToken), std::size_t(1));
    QCOMPARE(app.keychain.items.at(KeychainStore::Key::apiToken), m_demo.token().toUtf8());
    QVERIFY(app.find("OnboardingView"));

    QVERIFY(QuickDriver::click(app.find("connectionSaveButton")));
    QTRY_VERIFY_WITH_TIMEOUT(app.find("mainTabs"), waitMs);
    QVERIFY(!app.find("OnboardingView"));
    QTRY_VERIFY_WITH_TIMEOUT(app.store->data().has_value() && app.store->position().has_value(),
                             waitMs);
    QVERIFY(!app.context->splash()->shown());
    QVERIFY(!app.store->accessDenied());
    QVERIFY(app.store->loopsRunning());
}

// A token the dashboard does not know: the check list says so, the button offers to save and
// check again, and the app stays in onboarding.
void TestAppE2E::refusedTokenStaysInTheEditor() {
    App app;
    saveInEditor(app, m_demo.baseURL().toString(), QStringLiteral("not-the-demo-token"));
    if (QTest::currentTestFailed())
        return;

    QTRY_VERIFY_WITH_TIMEOUT(
        QuickDriver::texts(app.find("connectionCheckList")).contains(QStringLiteral("отклонён")),
        waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!app.context->splash()->shown(), waitMs);
    QVERIFY(QuickDriver::texts(app.find("connectionSaveButton"))
                .contains(QStringLiteral("Сохранить и проверить")));
    QVERIFY(QuickDriver::click(app.find("connectionSaveButton")));
    QTest::qWait(500); // a quiet interval: a move to the tabs would come in it
    QVERIFY(app.find("OnboardingView"));
    QVERIFY(!app.find("mainTabs"));
}

QTEST_MAIN(TestAppE2E)
#include "tst_appe2e.moc"
