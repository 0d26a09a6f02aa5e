#include "store/maintab.h"
#include "storerig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

Q_DECLARE_METATYPE(ConnCheck)

namespace {

const QString data = QStringLiteral("/api/data");
const QString position = QStringLiteral("/api/position");
const QString markets = QStringLiteral("/api/markets");
const QString info = QStringLiteral("/api/info");
const QString telegram = QStringLiteral("/api/telegram");
const QString journal = QStringLiteral("/api/journal-days");
const QString files = QStringLiteral("/api/files");

const QString notConfigured = APIError::notConfigured().errorDescription();
const QJsonArray journalFiles{QJsonObject{{"name", "decisions_20240501_090000.csv"}}};

} // namespace

class TestStoreLifecycle : public QObject {
    Q_OBJECT
private slots:
    void configError_data();
    void configError();
    void resetDropsTheConnection();
    void cacheRoundTrip();
    void cacheKeepsTheShownFeed();
    void cacheFifoNeverHoldsTheStart();
    void instrumentSwitch();
    void splashDriven();
    void manualRefresh();
    void secondaryNotModified();
    void journalDaysThrottle();
    void journalFileLists();
    void fileData_data();
    void fileData();
    void connectionCheck_data();
    void connectionCheck();
};

void TestStoreLifecycle::configError_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("error");
    QTest::newRow("https") << "https://dash.test" << QString();
    QTest::newRow("upper-case scheme") << "HTTPS://dash.test" << QString();
    QTest::newRow("http") << "http://dash.test" << APIError::insecureURL().errorDescription();
    QTest::newRow("empty") << "" << notConfigured;
}

// Without a usable address the splash starts hidden and every recording feed says why.
void TestStoreLifecycle::configError() {
    QFETCH(QString, address);
    QFETCH(QString, error);
    StoreRig::Options options;
    options.baseURL = address;
    StoreRig rig(options);
    QCOMPARE(rig.store->configError().value_or(QString()), error);
    QCOMPARE(rig.store->splash()->flow().phase == SplashPhase::done, !error.isEmpty());
    if (address.isEmpty()) {
        rig.store->refreshAll();
        QCOMPARE(*rig.store->state().at(APIEndpoint::data).error, notConfigured);
        QCOMPARE(*rig.store->state().at(APIEndpoint::markets).error, notConfigured);
        QVERIFY(!rig.store->state().at(APIEndpoint::markets).kind);
        QVERIFY(!rig.store->loading());
        rig.store->fetchJournalDays();
        QVERIFY(!rig.store->state().count(APIEndpoint::journalDays));
        QVERIFY(rig.transport.sent().isEmpty());
    }
}

void TestStoreLifecycle::resetDropsTheConnection() {
    StoreRig rig;
    rig.store->refreshAll();
    QVERIFY(rig.answer(data, StoreRig::dayData(), "\"d1\""));
    rig.answerAll();
    QVERIFY(rig.store->markets());
    QVERIFY(rig.store->lastOk(APIEndpoint::data));
    // The answer is on disk before the reset (the writer runs on its own thread): the reset
    // drops the live data and shows the saved copy of this server again, marked as saved.
    rig.cache->waitForDone();
    rig.store->reset();
    QVERIFY(rig.store->data());
    QVERIFY(rig.store->cachedAt());
    QVERIFY(!rig.store->markets());
    QVERIFY(rig.store->state().empty());
    QVERIFY(!rig.store->lastOk(APIEndpoint::data));
    QVERIFY(!rig.store->accessDenied());
    QVERIFY(!rig.store->isOffline());
    QCOMPARE(rig.store->instGen(), 1);
    rig.store->refreshData();
    QVERIFY(!headerValue(rig.pending(data).first().request.headers, "If-None-Match"));
    // A late markets answer of the old connection is still published.
    rig.store->refreshMarkets();
    rig.store->refreshTelegram();
    rig.store->reset();
    QVERIFY(rig.answer(markets, QJsonObject{}));
    QVERIFY(rig.answer(telegram, QJsonObject{{"enabled", true}}));
    QVERIFY(rig.store->markets());
    QVERIFY(!rig.store->telegram());
}

// Answers are written scrubbed to the cache folder; the next start (or a reset) shows them at
// once, marked as saved, until the first live answer.
void TestStoreLifecycle::cacheRoundTrip() {
    StoreRig rig;
    rig.store->refreshData();
    rig.store->pollPosition();
    QVERIFY(rig.answer(data, StoreRig::dayData({{"mode", "cached"}, {"logDir", "C:\\bot"}})));
    QVERIFY(rig.answer(position, StoreRig::positionJson(1)));
    rig.cache->waitForDone();

    auto again = rig.makeStore();
    QSignalSpy flows(again->splash(), &SplashModel::flowChanged);
    again->begin(rig.settings.get());
    QVERIFY(again->data());
    QCOMPARE(again->data()->mode, QStringLiteral("cached"));
    QVERIFY(!again->data()->logDir);
    QVERIFY(again->cachedAt());
    QCOMPARE(again->position()->cPos, 1);
    QCOMPARE(again->cposWatch().last, 1);
    QVERIFY(again->splash()->flow().hasCache);
    again.reset();

    rig.store->reset();
    QVERIFY(rig.store->data());
    QVERIFY(rig.store->cachedAt());
    rig.store->refreshData();
    QVERIFY(rig.answerStatus(data, 500)); // a failure keeps the saved data
    QVERIFY(rig.store->cachedAt());
    rig.store->refreshData();
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    QVERIFY(!rig.store->cachedAt());

    // Another server's cache is not shown.
    rig.settings->setBaseURL("https://other.test");
    rig.store->reset();
    QVERIFY(!rig.store->data());
    QVERIFY(!rig.store->splash()->flow().hasCache);
}

// The Journal's feed comes with the full form only; a narrow answer leaves it out and the feed
// shown is carried over. Saved after a narrow answer, the cache still holds the feed, so a start
// without a connection shows the records it showed.
void TestStoreLifecycle::cacheKeepsTheShownFeed() {
    StoreRig rig;
    QJsonArray feed;
    for (int i = 1; i <= 37; ++i)
        feed.append(QJsonObject{{"idx", i}, {"msg", "row"}, {"cat", "entries"}});
    rig.store->refreshData();
    QCOMPARE(rig.pendingQuery(data).queryItemValue("lite"), QStringLiteral("1"));
    QVERIFY(rig.answerStatus(data, 400)); // no narrow form: the full one follows at once
    QVERIFY(!rig.pendingQuery(data).hasQueryItem("lite"));
    QVERIFY(rig.answer(data, StoreRig::dayData({{"feed", feed},
                                                {"feedCounts", QJsonObject{{"all", 37}}},
                                                {"files", journalFiles}})));
    // Ten minutes on the narrow form is tried again, and answers.
    rig.advance(601);
    rig.store->refreshData();
    QCOMPARE(rig.pendingQuery(data).queryItemValue("lite"), QStringLiteral("1"));
    QVERIFY(rig.answer(data, StoreRig::dayData({{"mode", "narrow"}})));
    QCOMPARE(rig.store->data()->feed->size(), 37u);
    rig.cache->waitForDone();

    auto again = rig.makeStore();
    again->begin(rig.settings.get());
    QVERIFY(again->cachedAt());
    QCOMPARE(again->data()->mode, QStringLiteral("narrow"));
    QVERIFY(again->data()->feed);
    QCOMPARE(again->data()->feed->size(), 37u);
    QCOMPARE(again->data()->feedCounts->at("all"), 37);
    QCOMPARE(again->data()->files->size(), 1u);
}

// A FIFO in the day data's place never holds the start: the saved position still comes back,
// the live day data are shown, and nothing is written into the FIFO or replaces it.
void TestStoreLifecycle::cacheFifoNeverHoldsTheStart() {
#ifdef Q_OS_UNIX
    StoreRig rig;
    rig.store->pollPosition();
    QVERIFY(rig.answer(position, StoreRig::positionJson(1)));
    rig.cache->waitForDone();
    const QByteArray fifo = QFile::encodeName(rig.dir.filePath(QStringLiteral("cache/data.json")));
    QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
    // Held open for reading, the FIFO shows any byte written into it.
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    const QRegularExpression told(QStringLiteral("cache file data\\.json is no regular file"));
    QTest::ignoreMessage(QtWarningMsg, told);
    QTest::failOnWarning(told);

    rig.store->refreshData();
    QVERIFY(rig.answer(data, StoreRig::dayData({{"mode", "live"}})));
    QCOMPARE(rig.store->data()->mode, QStringLiteral("live"));
    rig.cache->waitForDone();

    auto again = rig.makeStore();
    again->begin(rig.settings.get());
    QVERIFY(!again->data());
    QVERIFY(!again->cachedAt());
    QCOMPARE(again->position()->cPos, 1);
    again->reset();
    QVERIFY(!again->data());
    QCOMPARE(again->position()->cPos, 1);

    struct stat st {};
    QCOMPARE(lstat(fifo.constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    char byte = 0;
    QVERIFY(::read(reader, &byte, 1) <= 0);
    ::close(reader);
#else
    QSKIP("needs FIFOs");
#endif
}

void TestStoreLifecycle::instrumentSwitch() {
    StoreRig rig;
    rig.store->refreshAll();
    rig.answerAll();
    QVERIFY(rig.store->data());
    QSignalSpy loading(rig.store.get(), &DashboardStore::loadingChanged);
    rig.store->setInstrument(InstrumentChoice::gc); // the same: nothing
    QVERIFY(rig.transport.pending().isEmpty());
    QCOMPARE(loading.count(), 0);

    rig.store->setInstrument(InstrumentChoice::mgc);
    QCOMPARE(rig.settings->instrument(), InstrumentChoice::mgc);
    QVERIFY(!rig.store->data());
    QVERIFY(rig.store->markets()); // kept
    QVERIFY(!rig.store->telegram());
    QVERIFY(rig.store->loading()); // a manual refresh runs for the new instrument
    QCOMPARE(rig.pendingQuery(data).queryItemValue("inst"), QStringLiteral("MGC"));
    QCOMPARE(rig.store->barsStatus(), BarsStatus::loading());
    rig.answerAll();
    QVERIFY(!rig.store->loading());
    QVERIFY(rig.store->data());
}

void TestStoreLifecycle::splashDriven() {
    StoreRig rig;
    QCOMPARE(rig.store->splash()->flow().phase, SplashPhase::loading);
    rig.store->refreshData();
    QVERIFY(rig.failNetwork(data));
    QCOMPARE(rig.store->splash()->flow().phase, SplashPhase::offline);
    QVERIFY(rig.store->isOffline());
    rig.store->pollPosition();
    QVERIFY(rig.answer(position, StoreRig::positionJson(0)));
    QVERIFY(rig.store->splash()->flow().positionDone);
    rig.store->refreshData();
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    QVERIFY(rig.store->splash()->flow().dataDone);
    QCOMPARE(rig.store->splash()->flow().phase, SplashPhase::loading);

    // A refusal ends the splash so the access-denied screen can show, whatever data are held.
    rig.store->reset();
    rig.store->refreshData();
    QVERIFY(rig.answerStatus(data, 401));
    QCOMPARE(rig.store->splash()->flow().phase, SplashPhase::done);
    QCOMPARE(rig.store->accessDenied(), APIError::unauthorized());
    QVERIFY(!rig.store->isOffline());
}

// The five requests run at once; the flag goes down when the slowest has finished, and a
// failing one leaves what the store held.
void TestStoreLifecycle::manualRefresh() {
    StoreRig rig;
    rig.store->refreshAll();
    rig.answerAll();
    QVERIFY(rig.store->markets());
    bool done = false;
    rig.store->refreshAll([&] { done = true; });
    QVERIFY(rig.store->loading());
    for (const QString& path : {data, position, markets, info, telegram})
        QCOMPARE(rig.pendingCount(path), 1);
    for (const QString& path : {data, position, markets, info})
        QVERIFY(rig.failNetwork(path));
    QVERIFY(rig.store->loading());
    QVERIFY(rig.failNetwork(telegram));
    QVERIFY(done);
    QVERIFY(!rig.store->loading());
    QVERIFY(rig.store->markets());
    QVERIFY(rig.store->data());
    QVERIFY(!rig.store->state().at(APIEndpoint::markets).ok);
}

// Markets, info and Telegram are asked for without an ETag, so a 304 is the server's fault.
void TestStoreLifecycle::secondaryNotModified() {
    StoreRig rig;
    rig.store->refreshMarkets();
    QVERIFY(rig.answerStatus(markets, 304));
    const EndpointState state = rig.store->state().at(APIEndpoint::markets);
    QVERIFY(state.kind);
    QCOMPARE(state.kind->kind, APIError::Kind::http);
    QCOMPARE(state.kind->status, 304);
    QCOMPARE(*state.error, APIError::http(304).errorDescription());
}

// One journal-days request per 3 s on the monotonic clock, even when the first failed or the
// wall clock was set back.
void TestStoreLifecycle::journalDaysThrottle() {
    StoreRig rig;
    rig.store->setTab(MainTab::Journal);
    rig.store->setTab(MainTab::Journal);
    QCOMPARE(rig.sentCount(journal), 1);
    QVERIFY(rig.answerStatus(journal, 500));
    QVERIFY(!rig.store->state().at(APIEndpoint::journalDays).ok);
    rig.answerAll();
    rig.store->setTab(MainTab::Market);
    rig.store->setTab(MainTab::Journal);
    QCOMPARE(rig.sentCount(journal), 1);
    rig.timeline.shiftWall(-3600);
    rig.advance(3);
    rig.store->setTab(MainTab::Now);
    rig.store->setTab(MainTab::Journal);
    QCOMPARE(rig.sentCount(journal), 2);
}

void TestStoreLifecycle::journalFileLists() {
    StoreRig rig;
    rig.store->fetchJournalDays();
    QVERIFY(rig.answer(journal, QJsonObject{{"days", QJsonArray()}}, "\"j1\""));
    QVERIFY(rig.store->journalDays());
    QVERIFY(rig.store->state().at(APIEndpoint::journalDays).ok);
    QCOMPARE(rig.pendingCount(files), 1);
    QVERIFY(rig.answer(files, QByteArray("[]")));
    // No journal day from anything held: the full day data name the known files.
    QVERIFY(rig.store->csvDays().empty());
    QVERIFY(QUrlQuery(rig.pending(data).first().request.url).hasQueryItem("file"));
    QVERIFY(rig.answer(data, StoreRig::dayData({{"files", journalFiles}})));
    QCOMPARE(rig.store->knownFiles()->size(), std::size_t(1));
    QCOMPARE(rig.store->csvDays().size(), std::size_t(1));
    QVERIFY(!rig.store->data()); // only the file list is used

    // A 304 keeps the days, records a success and still refreshes the sizes; with a day known,
    // no full day data are asked for.
    rig.advance(3);
    rig.store->fetchJournalDays();
    QVERIFY(rig.answerStatus(journal, 304));
    QVERIFY(rig.answer(files, QJsonDocument(journalFiles).toJson()));
    QCOMPARE(rig.store->journalSizes()->size(), std::size_t(1));
    QCOMPARE(rig.pendingCount(data), 0);

    // File lists that come back after an instrument switch belong to the old instrument.
    rig.advance(3);
    rig.store->fetchJournalDays();
    QVERIFY(rig.answer(journal, QJsonObject{{"days", QJsonArray()}}));
    rig.store->setInstrument(InstrumentChoice::mgc);
    const QJsonArray other{QJsonObject{{"name", "decisions_20240430_090000.csv"}}};
    QVERIFY(rig.answer(files, QJsonDocument(other).toJson()));
    QVERIFY(!rig.store->journalSizes());
}

void TestStoreLifecycle::fileData_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("requested");
    QTest::newRow("journal file") << "decisions_20240501_090000.csv" << true;
    // The form alone decides: digits that make no calendar date are still asked for.
    QTest::newRow("not a date") << "decisions_20241399_250000.csv" << true;
    QTest::newRow("nine-digit date") << "decisions_202405010_090000.csv" << false;
    QTest::newRow("letter in time") << "decisions_20240501_09000a.csv" << false;
    QTest::newRow("line break after") << "decisions_20240501_090000.csv\n" << false;
    QTest::newRow("other name") << "../decisions_20240501_090000.csv" << false;
    QTest::newRow("other form") << "decisions_20240501.csv" << false;
}

void TestStoreLifecycle::fileData() {
    QFETCH(QString, name);
    QFETCH(bool, requested);
    StoreRig rig;
    std::optional<DashboardStore::FileData> result;
    rig.store->fetchFileData(name, [&](DashboardStore::FileData d) { result = std::move(d); });
    if (!requested) {
        QCOMPARE(result->error, QStringLiteral("Неизвестное имя файла"));
        QVERIFY(rig.transport.sent().isEmpty());
        return;
    }
    QCOMPARE(rig.pendingQuery(data).queryItemValue("file"), name);
    QVERIFY(rig.answerStatus(data, 404));
    QCOMPARE(result->error, APIError::http(404).errorDescription());
    QVERIFY(!result->data);
    QVERIFY(rig.store->state().empty()); // the store is left untouched
    rig.store->fetchFileData(name, [&](DashboardStore::FileData d) { result = std::move(d); });
    QVERIFY(rig.answer(data, StoreRig::dayData({{"file", name}})));
    QCOMPARE(result->data->file, name);
    QVERIFY(!result->error);
    QVERIFY(!rig.store->data());
}

void TestStoreLifecycle::connectionCheck_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<ConnCheck>("expected");
    const auto failed = [](std::optional<bool> server, std::optional<bool> token, APIError e) {
        return ConnCheck{server, token, std::nullopt, e.errorDescription()};
    };
    QTest::newRow("refused") << 401 << QJsonObject{}
                             << failed(true, false, APIError::unauthorized());
    QTest::newRow("server error") << 500 << QJsonObject{}
                                  << failed(true, std::nullopt, APIError::http(500));
    QTest::newRow("network") << 0 << QJsonObject{}
                             << failed(false, std::nullopt,
                                       APIError::network(TransportFailure{
                                           TransportFailure::Kind::timeout,
                                           {}}.message()));
    // The check's rows name a refused dashboard certificate in Russian.
    QTest::newRow("certificate not trusted")
        << -1 << QJsonObject{}
        << ConnCheck{
               false, std::nullopt, std::nullopt,
               QStringLiteral("Нет связи с сервером: сертификат дашборда не является доверенным")};
    QTest::newRow("empty journal")
        << 200 << QJsonObject{{"empty", true}, {"live", QJsonObject{{"account", "12345678"}}}}
        << ConnCheck{true, true, "журнал не найден", std::nullopt};
    QTest::newRow("blank account")
        << 200 << QJsonObject{{"live", QJsonObject{{"instrument", "MGC"}, {"account", "  "}}}}
        << ConnCheck{true, true, "MGC · —", std::nullopt};
    QTest::newRow("short account") << 200 << QJsonObject{{"live", QJsonObject{{"account", "AB"}}}}
                                   << ConnCheck{true, true, "GC · ••AB", std::nullopt};
    QTest::newRow("guard account")
        << 200
        << QJsonObject{{"live", QJsonObject{{"instrument", "GC"}}},
                       {"guard", QJsonObject{{"account", " 98765432\t"}}}}
        << ConnCheck{true, true, "GC · ••5432", std::nullopt};
    QTest::newRow("no account") << 200 << QJsonObject{}
                                << ConnCheck{true, true, "GC", std::nullopt};
}

void TestStoreLifecycle::connectionCheck() {
    QFETCH(int, status);
    QFETCH(QJsonObject, answer);
    QFETCH(ConnCheck, expected);
    StoreRig rig;
    std::optional<ConnCheck> result;
    rig.store->checkConnection([&](ConnCheck c) { result = c; });
    QVERIFY(QUrlQuery(rig.pending(data).first().request.url).hasQueryItem("file"));
    if (status == 0)
        QVERIFY(rig.failNetwork(data));
    else if (status < 0)
        QVERIFY(rig.transport.fail(rig.pending(data).first().id,
                                   TransportFailure{TransportFailure::Kind::untrustedCertificate,
                                                    "unable to get issuer"}));
    else if (status == 200)
        QVERIFY(rig.answer(data, answer));
    else
        QVERIFY(rig.answerStatus(data, status));
    QCOMPARE(*result, expected);
    QVERIFY(rig.store->state().empty());
}

QTEST_GUILESS_MAIN(TestStoreLifecycle)
#include "tst_storelifecycle.moc"
