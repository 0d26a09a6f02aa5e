// The program entry: reads the command line, builds the application object with its two
// stores, and opens the window.
#include "app/appcontext.h"
#include "client/preferences.h"
#include "client/secretservicekeychain.h"
#include "client/settingsstore.h"
#include "platform/durablefile.h"
#include "platform/heaplimits.h"
#include "platform/pamownerauthenticator.h"
#include "platform/quitsignal.h"
#include "platform/textscale.h"
#include "store/dashboardstore.h"
#include "store/productionenvironment.h"
#include "ui/kitfont.h"
#include "ui/theme.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QThreadPool>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

int main(int argc, char* argv[]) {
    HeapLimits::shareOneHeap();
    QGuiApplication app(argc, argv);
    // A log-out's SIGTERM runs the clean end, where the preferences get their last write.
    QuitSignal::install();
    // A write over a file size limit fails like a full disk (told, tried again) instead of
    // ending the app, at a start on a large damaged file too.
    DurableFile::failWritesOverSizeLimit();
    // Qt splits large image work over the shared pool, one thread per core, and each of those
    // threads keeps a malloc arena of its own for the life of the process: an app that sits
    // open for hours wants that memory more than parallel fills.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QGuiApplication::setOrganizationName(QStringLiteral("Quillowmarsten"));
    QGuiApplication::setApplicationName(QStringLiteral("quillowmarsten"));
    QGuiApplication::setApplicationVersion(QStringLiteral(QM_APP_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Read-only monitor of a trading bot"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption caFile(
        QStringLiteral("ca-file"),
        QStringLiteral("Also trust the certificate authority in <file> (PEM), for a dashboard "
                       "with a certificate of its own."),
        QStringLiteral("file"));
    parser.addOption(caFile);
    parser.process(app);

    // The one object of the preferences; everything that reads or writes one goes through it.
    // It is destroyed after the event loop ends (a quit or SIGTERM), writing what is pending.
    auto ownedPreferences = std::make_unique<Preferences>(PreferencesFile::defaultPath());
    Preferences& preferences = *ownedPreferences;
    Preferences::setShared(&preferences);
    ProductionEnvironment environment(preferences);
    if (parser.isSet(caFile) && !environment.transport().trustExtraCaFile(parser.value(caFile))) {
        std::fprintf(stderr, "quillowmarsten: no certificate authority read from %s\n",
                     qPrintable(parser.value(caFile)));
        return 2;
    }

    SecretServiceKeychain keychain;
    SettingsStore settings(std::move(ownedPreferences), keychain);
    PamOwnerAuthenticator auth;
    Theme::instance()->setTextRatio(TextScale::systemRatio());
    if (!KitFont::install())
        std::fprintf(stderr, "quillowmarsten: the bundled font could not be loaded\n");

    DashboardStore store(environment.environment());
    // scripts/rest-meter.sh measures each tab at rest from the start.
    if (const int tab = qEnvironmentVariableIntValue("QM_START_TAB"); tab > 0 && tab < 6)
        store.setTab(tab);
    AppContext context(settings, store, auth, preferences);
    AppContext::setInstance(&context);
    environment.setApplicationActive(
        [&context] { return context.scenePhase() == ScenePhase::active; });

    // Our own controls draw every element; the Basic style adds nothing platform-specific.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/")); // where the module's qmldir lives
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Quillowmarsten/app/Main.qml")));
    return app.exec();
}
