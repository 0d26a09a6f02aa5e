// The program itself, started as a user starts it: on an X server with a window manager, while
// a screen reader listens on the desktop's accessibility bus. What the reader is told comes off
// that bus, and the keys are typed through the X server, so the whole way from the window
// manager's activation to the reader is the real one.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int waitMs = QM_TEST_WAIT_MS;

// Roles of the accessibility bus (AtspiRole).
constexpr uint notificationRole = 101;
constexpr uint passwordTextRole = 40;
constexpr uint pushButtonRole = 43;

const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");

// An element of the app as the reader finds it on the bus.
struct Element {
    QString service;
    QString path;
    uint role = 0;
    QString name;
};

// Runs a command to its end and gives what it printed.
QString run(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(program, arguments);
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

// A screen reader's ears: every Focus event on the accessibility bus, with the element told.
class Reader : public QObject {
    Q_OBJECT

public:
    QDBusConnection bus{QStringLiteral("none")};
    QList<Element> told;
    // Elements told as they show, each with the count of focus events told before it.
    QList<QPair<Element, qsizetype>> shown;

    bool listen() {
        QDBusInterface launcher(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                QStringLiteral("org.a11y.Bus"), QDBusConnection::sessionBus());
        const QDBusReply<QString> address = launcher.call(QStringLiteral("GetAddress"));
        if (!address.isValid())
            return false;
        bus = QDBusConnection::connectToBus(address.value(), QStringLiteral("reader"));
        if (!bus.isConnected())
            return false;
        bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Focus"),
                    QStringLiteral("Focus"), this, SLOT(focused(QDBusMessage)));
        bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                    QStringLiteral("StateChanged"), this, SLOT(stateChanged(QDBusMessage)));
        // The app's bridge sends only the events some listener asked the registry for.
        QDBusInterface registry(QStringLiteral("org.a11y.atspi.Registry"),
                                QStringLiteral("/org/a11y/atspi/registry"),
                                QStringLiteral("org.a11y.atspi.Registry"), bus);
        for (const QString& event :
             {QStringLiteral("focus:"), QStringLiteral("object:state-changed:showing")})
            if (registry.call(QStringLiteral("RegisterEvent"), event).type() ==
                QDBusMessage::ErrorMessage)
                return false;
        return true;
    }

    Element element(const QString& service, const QString& path) {
        Element e{service, path, 0, {}};
        QDBusInterface accessible(service, path, accessibleInterface, bus);
        const QDBusReply<uint> role = accessible.call(QStringLiteral("GetRole"));
        e.role = role.isValid() ? role.value() : 0;
        e.name = accessible.property("Name").toString();
        return e;
    }

    // The characters a text element holds (a password field: its masks).
    int characters(const Element& e) {
        QDBusInterface text(e.service, e.path, QStringLiteral("org.a11y.atspi.Text"), bus);
        return text.property("CharacterCount").toInt();
    }

public slots:
    void focused(const QDBusMessage& message) {
        told.append(element(message.service(), message.path()));
    }

    void stateChanged(const QDBusMessage& message) {
        const QList<QVariant> args = message.arguments();
        if (args.size() >= 2 && args.at(0).toString() == QStringLiteral("showing") &&
            args.at(1).toInt() == 1)
            shown.append({element(message.service(), message.path()), told.size()});
    }
};

class LaunchApp : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    QProcess windowManager;

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

    void writePreferences(const QByteArray& json) {
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("config/Quillowmarsten"))));
        QFile file(home.filePath(QStringLiteral("config/Quillowmarsten/quillowmarsten.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
    }

    void storeToken() {
        QProcess store;
        store.setProcessEnvironment(environment());
        store.start(QStringLiteral("secret-tool"),
                    {QStringLiteral("store"), QStringLiteral("--label=token"),
                     QStringLiteral("user"), QStringLiteral("quilmar.api.token"),
                     QStringLiteral("server"), QStringLiteral(QM_APP_ID), QStringLiteral("type"),
                     QStringLiteral("base64")});
        store.write(QByteArray("token").toBase64());
        store.closeWriteChannel();
        QVERIFY(store.waitForFinished(-1));
        QCOMPARE(store.exitCode(), 0);
    }

    static QString appWindow(const QProcess& app) {
        return run(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), QString::number(app.processId())})
            .section(QLatin1Char('\n'), 0, 0);
    }

    // The app's window holds the X server's keyboard: the window manager activated it.
    static bool keyboardAt(const QString& window) {
        return !window.isEmpty() &&
               run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}) == window;
    }

    // The program as a user starts it, in the test's home, its errors in the test's output;
    // asked to end with the test function that started it.
    struct Program : QProcess {
        ~Program() override {
            terminate();
            waitForFinished(-1);
        }
    };
    bool start(Program& app) {
        app.setProcessEnvironment(environment());
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(QStringLiteral(QM_APP_BINARY), {});
        return app.waitForStarted();
    }

private slots:
    void initTestCase() {
        QVERIFY(home.isValid());
        // A window manager that activates a window once it maps it, as on a desktop. What it
        // says goes to the test's output; one that ends before it is ready (seen once on a
        // loaded machine) is started again, a few times at most, instead of being waited for.
        windowManager.setProcessEnvironment(environment());
        windowManager.setProcessChannelMode(QProcess::ForwardedChannels);
        const auto ready = [] {
            return run(QStringLiteral("xprop"),
                       {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QStringLiteral("window id"));
        };
        const auto ended = [this] { return windowManager.state() == QProcess::NotRunning; };
        for (int attempt = 0; attempt < 3 && !ready(); ++attempt) {
            if (ended()) {
                windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
                QVERIFY(windowManager.waitForStarted());
            }
            QTRY_VERIFY_WITH_TIMEOUT(ready() || ended(), waitMs);
        }
        QVERIFY2(ready(), "the window manager did not start");
        // A keyring for the token the offline start needs, in the throw-away home.
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("data/keyrings"))));
        QProcess keyring;
        keyring.setProcessEnvironment(environment());
        keyring.start(QStringLiteral("gnome-keyring-daemon"),
                      {QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
        keyring.write("quillowmarsten-test");
        keyring.closeWriteChannel();
        QVERIFY(keyring.waitForFinished(-1));
        // Owned by that daemon before anything asks, so the bus starts none of its own.
        QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(
                                     QStringLiteral("org.freedesktop.secrets")),
                                 waitMs);
    }

    void cleanupTestCase() {
        windowManager.terminate();
        windowManager.waitForFinished(-1);
    }

    // Started with the lock on, the password prompt opens over the cover with its field focused
    // and told to the reader before anything else, and what is typed at once lands in it; with
    // a token stored and the dashboard unreachable the offline splash waits beneath the cover.
    void promptAtLaunch_data() {
        QTest::addColumn<bool>("offlineBeneath");
        QTest::newRow("no connection yet") << false;
        QTest::newRow("offline splash beneath") << true;
    }

    void promptAtLaunch() {
        QFETCH(bool, offlineBeneath);
        if (offlineBeneath) {
            // Nothing listens on the discard port: every request fails at once.
            writePreferences(
                "{\"quilmar.appLock\": true, \"quilmar.baseURL\": \"https://127.0.0.1:9\"}");
            storeToken();
        } else {
            writePreferences("{\"quilmar.appLock\": true}");
            run(QStringLiteral("secret-tool"),
                {QStringLiteral("clear"), QStringLiteral("user"),
                 QStringLiteral("quilmar.api.token"), QStringLiteral("server"),
                 QStringLiteral(QM_APP_ID)});
        }

        Reader reader;
        QVERIFY(reader.listen());
        Program app;
        QVERIFY(start(app));

        // The first focus the reader hears is the field, named.
        QTRY_VERIFY_WITH_TIMEOUT(!reader.told.isEmpty(), waitMs);
        const Element field = reader.told.first();
        QCOMPARE(field.role, passwordTextRole);
        QCOMPARE(field.name, QStringLiteral("Пароль"));

        // Keys typed as soon as the window holds the keyboard land in the field.
        QTRY_VERIFY_WITH_TIMEOUT(keyboardAt(appWindow(app)), waitMs);
        run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("abc")});
        QTRY_COMPARE_WITH_TIMEOUT(reader.characters(field), 3, waitMs);
        for (const Element& e : std::as_const(reader.told))
            QVERIFY2(!e.name.isEmpty(), qPrintable(e.path));
    }

    // Started without the lock while the dashboard cannot be reached: the first focus the
    // reader hears is the offline panel's first button, no unnamed panel before it, and a retry
    // that fails again is told as the panel's notice, once the retry began.
    void offlineSplashAtLaunch() {
        writePreferences("{\"quilmar.baseURL\": \"https://127.0.0.1:9\"}");
        storeToken();
        Reader reader;
        QVERIFY(reader.listen());
        Program app;
        QVERIFY(start(app));

        QTRY_VERIFY_WITH_TIMEOUT(!reader.told.isEmpty(), waitMs);
        const Element retry = reader.told.first();
        QCOMPARE(retry.role, pushButtonRole);
        QCOMPARE(retry.name, QStringLiteral("Повторить"));

        QTRY_VERIFY_WITH_TIMEOUT(keyboardAt(appWindow(app)), waitMs);
        const qsizetype before = reader.told.size();
        run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")});
        const auto toldFailure = [&reader, before] {
            for (const auto& [e, focusCount] : std::as_const(reader.shown))
                if (focusCount >= before && e.role == notificationRole &&
                    e.name == QStringLiteral("Нет связи с дашбордом"))
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(toldFailure(), waitMs);
        for (const Element& e : std::as_const(reader.told))
            QVERIFY2(!e.name.isEmpty(), qPrintable(e.path));
    }
};

QTEST_GUILESS_MAIN(LaunchApp)
#include "tst_launchapp.moc"
