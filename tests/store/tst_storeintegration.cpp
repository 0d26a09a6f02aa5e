// The real store and client against the demo dashboard over HTTPS, in real time.
#include "client/preferences.h"
#include "client/qthttptransport.h"
#include "client/settingsstore.h"
#include "memorykeychain.h"
#include "platform/recordinghapticsink.h"
#include "store/dashboardstore.h"
#include "store/diskcachewriter.h"
#include "store/maintab.h"
#include "store/memorykeyvaluestore.h"
#include "store/splashmodel.h"
#include "store/timerscheduler.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

const QByteArray token = "store-integration-token";

// One demo dashboard process on a free port, read through its READY line.
class DemoServer {
public:
    bool start(const QString& scenario, const QString& caPath) {
        m_process.setProgram(QStringLiteral(QM_DEMO_DASHBOARD));
        m_process.setArguments({"--port", "0", "--cert-out", caPath, "--token",
                                QString::fromLatin1(token), "--scenario", scenario,
                                "--always-open"});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(1000) && m_process.state() != QProcess::Running)
                return false;
        const QList<QByteArray> parts = m_process.readLine().trimmed().split(' ');
        if (parts.size() != 4 || parts[0] != "READY")
            return false;
        m_base = QString::fromLatin1(parts[1]);
        return true;
    }
    ~DemoServer() {
        if (m_process.state() != QProcess::NotRunning) {
            // However long a busy machine takes to let it end; CTest stops one that hangs.
            m_process.terminate();
            m_process.waitForFinished(-1);
        }
    }
    QString base() const { return m_base; }

private:
    QProcess m_process;
    QString m_base;
};

// The requests as they leave for the server.
class RecordingTransport final : public HttpTransport {
public:
    explicit RecordingTransport(HttpTransport& inner) : m_inner(inner) {}
    RequestId send(const HttpRequest& request, Completion done) override {
        sent.append(request.url);
        return m_inner.send(request, std::move(done));
    }
    void cancel(RequestId id) override { m_inner.cancel(id); }

    QList<QUrl> sent;

    int count(const QString& path, const QString& item = {}, const QString& value = {}) const {
        int n = 0;
        for (const QUrl& url : sent)
            n += url.path() == path &&
                 (item.isEmpty() || QUrlQuery(url).queryItemValue(item) == value);
        return n;
    }

private:
    HttpTransport& m_inner;
};

// The production pieces, with the read marks in memory and the cache in a temporary folder.
struct Rig {
    QTemporaryDir dir;
    TimerScheduler scheduler;
    QtHttpTransport network;
    RecordingTransport transport{network};
    MemoryKeyValueStore marks;
    RecordingHapticSink haptics;
    DiskCache::Writer cache{dir.filePath("cache")};
    MemoryKeychain keychain;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<DashboardStore> store;

    explicit Rig(const QString& base) {
        keychain.items[KeychainStore::Key::apiToken] = token;
        settings = std::make_unique<SettingsStore>(
            std::make_unique<Preferences>(dir.filePath("prefs.ini")), keychain);
        settings->setBaseURL(base);
        settings->setPollSeconds(3);
        StoreEnvironment env;
        env.wallClock = [] { return QDateTime::currentDateTimeUtc(); };
        env.monotonic = SplashModel::systemUptime;
        env.scheduler = &scheduler;
        env.transport = &transport;
        env.readMarks = &marks;
        env.cache = &cache;
        env.haptics = &haptics;
        store = std::make_unique<DashboardStore>(env);
        store->begin(settings.get());
    }
    ~Rig() {
        store.reset();
        cache.waitForDone();
    }
};

} // namespace

class TestStoreIntegration : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void loopsAgainstTheDashboard();
    void faultScenarios_data();
    void faultScenarios();
    void emptyJournal();

private:
    QTemporaryDir m_dir;
    DemoServer m_normal;
    QString m_normalCa;
};

void TestStoreIntegration::initTestCase() {
    m_normalCa = m_dir.filePath("normal-ca.pem");
    QVERIFY(m_normal.start("normal", m_normalCa));
}

// A few seconds of the loops: the requests the server sees are those the loops make.
void TestStoreIntegration::loopsAgainstTheDashboard() {
    Rig rig(m_normal.base());
    QVERIFY(rig.network.trustExtraCaFile(m_normalCa));
    rig.store->setChartOnScreen(DashboardStore::cardChart, true);
    // Each loop's pace runs from the start of its round: a slow machine stretches the wait
    // below, and the rounds each loop may have begun in it follow from its length.
    QElapsedTimer clock;
    clock.start();
    rig.store->startLoops();
    const auto& t = rig.transport;
    // The loops' first round answered, with the position asked for a few times at its pace;
    // the data's next round is ten seconds away.
    const auto answered = [&](APIEndpoint endpoint) {
        const auto it = rig.store->state().find(endpoint);
        return it != rig.store->state().end() && it->second.ok;
    };
    QTRY_VERIFY_WITH_TIMEOUT(answered(APIEndpoint::data) && answered(APIEndpoint::position) &&
                                 answered(APIEndpoint::markets) &&
                                 answered(APIEndpoint::telegram) && answered(APIEndpoint::info) &&
                                 rig.store->barsStatus() == BarsStatus::ok() &&
                                 t.count("/api/position") >= 3,
                             QM_TEST_WAIT_MS);
    rig.store->stopLoops();
    const qint64 ran = clock.elapsed();
    // Every 10 s: one round unless the machine took that long.
    const int dataRounds = t.count("/api/data");
    QVERIFY2(dataRounds >= 1 && dataRounds <= 1 + ran / 10000,
             qPrintable(QStringLiteral("%1 in %2 ms").arg(dataRounds).arg(ran)));
    QCOMPARE(t.count("/api/data", "lite", "1"), dataRounds);
    QCOMPARE(t.count("/api/data", "inst", "GC"), dataRounds);
    // Every 1.0 s with a chart on screen (a slow answer may cost one).
    QVERIFY2(t.count("/api/position") >= 3 && t.count("/api/position") <= 1 + ran / 1000,
             qPrintable(QStringLiteral("%1 in %2 ms").arg(t.count("/api/position")).arg(ran)));
    // Every 30 s, and info every 60 s: once, unless the machine took that long.
    for (const auto& [path, period] :
         {std::pair{"/api/markets", 30000}, {"/api/telegram", 30000}, {"/api/info", 60000}})
        QVERIFY2(
            t.count(path) >= 1 && t.count(path) <= 1 + ran / period,
            qPrintable(QStringLiteral("%1: %2 in %3 ms").arg(path).arg(t.count(path)).arg(ran)));
    QCOMPARE(t.count("/api/bars", "limit", "240"), 1);
    QCOMPARE(t.count("/api/bars", "tf", "1m"), t.count("/api/bars"));
    for (const APIEndpoint endpoint :
         {APIEndpoint::data, APIEndpoint::position, APIEndpoint::markets, APIEndpoint::telegram,
          APIEndpoint::info})
        QVERIFY2(rig.store->state().at(endpoint).ok, qPrintable(raw(endpoint)));
    QVERIFY(rig.store->data());
    QVERIFY(rig.store->position());
    QVERIFY(rig.store->markets());
    QVERIFY(rig.store->info());
    QVERIFY(rig.store->telegram());
    QCOMPARE(rig.store->barsStatus(), BarsStatus::ok());
    QVERIFY(!rig.store->isOffline());
    QVERIFY(!rig.store->accessDenied());

    // The connection check and a journal file summary.
    std::optional<ConnCheck> check;
    rig.store->checkConnection([&](ConnCheck c) { check = c; });
    QTRY_VERIFY_WITH_TIMEOUT(check.has_value(), QM_TEST_WAIT_MS);
    QCOMPARE(check->token, true);
    QVERIFY(check->bot->startsWith("GC"));

    // The Journal tab: journal days, then the file list, give the runs.
    rig.store->setTab(MainTab::Journal);
    QTRY_VERIFY_WITH_TIMEOUT(!rig.store->csvDays().empty(), QM_TEST_WAIT_MS);
    QVERIFY(rig.store->state().at(APIEndpoint::journalDays).ok);
    QCOMPARE(t.count("/api/journal-days"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(t.count("/api/files"), 1, QM_TEST_WAIT_MS);
}

void TestStoreIntegration::faultScenarios_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("denied");
    QTest::addColumn<bool>("offline");
    QTest::newRow("unauthorized") << "unauthorized" << true << false;
    QTest::newRow("forbidden") << "forbidden" << true << false;
    QTest::newRow("redirect") << "redirect" << true << false;
    QTest::newRow("loginPage") << "login-page" << true << false;
    QTest::newRow("brokenJson") << "broken-json" << false << true;
    QTest::newRow("noPosition") << "no-position" << false << false;
    QTest::newRow("noLite") << "no-lite" << false << false;
}

// The store first reads a working dashboard, then the address moves to a faulty one: each
// fault ends in its endpoint state and verdict, with the last good data kept.
void TestStoreIntegration::faultScenarios() {
    QFETCH(QString, scenario);
    QFETCH(bool, denied);
    QFETCH(bool, offline);
    const QString ca = m_dir.filePath(scenario + "-ca.pem");
    DemoServer faulty;
    QVERIFY(faulty.start(scenario, ca));

    Rig rig(m_normal.base());
    QVERIFY(rig.network.trustExtraCaFile(m_normalCa));
    QVERIFY(rig.network.trustExtraCaFile(ca));
    rig.store->startLoops();
    QTRY_VERIFY_WITH_TIMEOUT(rig.store->data() && rig.store->position(), QM_TEST_WAIT_MS);
    const auto good = rig.store->data();

    rig.settings->setBaseURL(faulty.base());
    rig.store->refreshAll(); // the loops would get there too, only later
    QTRY_VERIFY_WITH_TIMEOUT(!rig.store->loading(), QM_TEST_WAIT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(rig.store->isOffline() == offline &&
                                 rig.store->accessDenied().has_value() == denied,
                             QM_TEST_WAIT_MS);
    QVERIFY(rig.store->data()); // the last good data stay
    if (offline)
        QCOMPARE(rig.store->data()->nowUtc, good->nowUtc);

    const auto& dataState = rig.store->state().at(APIEndpoint::data);
    if (scenario == "unauthorized")
        QCOMPARE(*dataState.kind, APIError::unauthorized());
    else if (scenario == "forbidden")
        QCOMPARE(*dataState.kind, APIError::forbidden());
    else if (scenario == "redirect")
        QCOMPARE(dataState.kind->kind, APIError::Kind::redirected);
    else if (scenario == "login-page")
        QCOMPARE(*dataState.kind, APIError::accessLogin());
    else if (scenario == "broken-json")
        QCOMPARE(dataState.kind->kind, APIError::Kind::decoding);
    else if (scenario == "no-position") {
        QVERIFY(dataState.ok);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.store->usesPositionFeed(), QM_TEST_WAIT_MS);
        QCOMPARE(*rig.store->state().at(APIEndpoint::position).error,
                 QStringLiteral("нет /api/position — полные данные каждые 3 с"));
    } else if (scenario == "no-lite") {
        QVERIFY(dataState.ok);
        QVERIFY(rig.store->lite().fellBackAt);
        QVERIFY(rig.transport.count("/api/data", "file", "") >= 1);
    }
    rig.store->stopLoops();
}

void TestStoreIntegration::emptyJournal() {
    const QString ca = m_dir.filePath("empty-ca.pem");
    DemoServer empty;
    QVERIFY(empty.start("empty", ca));
    Rig rig(empty.base());
    QVERIFY(rig.network.trustExtraCaFile(ca));
    rig.store->startLoops();
    QTRY_VERIFY_WITH_TIMEOUT(rig.store->data() && rig.store->barsStatus() != BarsStatus::loading(),
                             QM_TEST_WAIT_MS);
    QCOMPARE(rig.store->data()->empty, true);
    QCOMPARE(rig.store->barsStatus(), BarsStatus::empty());
    std::optional<ConnCheck> check;
    rig.store->checkConnection([&](ConnCheck c) { check = c; });
    QTRY_VERIFY_WITH_TIMEOUT(check.has_value(), QM_TEST_WAIT_MS);
    QCOMPARE(check->bot, QStringLiteral("журнал не найден"));
    rig.store->stopLoops();
}

QTEST_GUILESS_MAIN(TestStoreIntegration)
#include "tst_storeintegration.moc"
