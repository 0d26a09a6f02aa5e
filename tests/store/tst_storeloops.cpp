#include "client/preferences.h"
#include "storerig.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString data = QStringLiteral("/api/data");
const QString position = QStringLiteral("/api/position");
const QString markets = QStringLiteral("/api/markets");
const QString telegram = QStringLiteral("/api/telegram");
const QString info = QStringLiteral("/api/info");
const QString bars = QStringLiteral("/api/bars");

// Advances in small steps until a request for the path is pending; the virtual time it took.
double waitForRequest(StoreRig& rig, const QString& path, double limit = 200) {
    const double from = rig.timeline.elapsed();
    while (rig.pendingCount(path) == 0 && rig.timeline.elapsed() - from < limit)
        rig.advance(0.05);
    return rig.timeline.elapsed() - from;
}

} // namespace

class TestStoreLoops : public QObject {
    Q_OBJECT
private slots:
    void everyLoopStartsWithItsWork();
    void fixedIntervals();
    void dataPeriod_data();
    void dataPeriod();
    void restWakesOnlyForWork();
    void positionPeriod_data();
    void positionPeriod();
    void oversizeAnswerTakesTheFailurePace();
    void oversizePositionTakesTheFailurePace();
    void startTwiceLeavesOneSetOfLoops();
    void stopEndsEveryLoop();
    void nothingStartsBeforeSettings();
    void loopsWaitForTheKeychain();
};

void TestStoreLoops::everyLoopStartsWithItsWork() {
    StoreRig rig;
    QSignalSpy ticks(rig.store->clock(), &UIClock::tickChanged);
    rig.store->startLoops();
    QVERIFY(rig.store->foreground());
    for (const QString& path : {data, position, markets, info, bars})
        QCOMPARE(rig.pendingCount(path), 1);
    QCOMPARE(rig.pendingCount(telegram), 0); // after the markets answer
    QCOMPARE(rig.pendingQuery(data).queryItemValue("lite"), QStringLiteral("1"));
    QCOMPARE(rig.pendingQuery(data).queryItemValue("inst"), QStringLiteral("GC"));
    QCOMPARE(rig.pendingQuery(bars).queryItemValue("limit"), QStringLiteral("240"));
    QCOMPARE(rig.pendingQuery(bars).queryItemValue("tf"), QStringLiteral("1m"));
    QVERIFY(!rig.pendingQuery(markets).hasQueryItem("inst"));
    QCOMPARE(ticks.count(), 1);
    QVERIFY(rig.answer(markets, QJsonObject{}));
    QCOMPARE(rig.pendingCount(telegram), 1);
    QCOMPARE(rig.pendingQuery(telegram).queryItemValue("inst"), QStringLiteral("GC"));
}

// Bars 10 s after a success, markets with Telegram every 30 s, info every 60 s, the clock every
// second: none of these pauses is shortened by the time an answer took.
void TestStoreLoops::fixedIntervals() {
    StoreRig rig;
    QSignalSpy ticks(rig.store->clock(), &UIClock::tickChanged);
    rig.store->startLoops();
    rig.advance(2);
    rig.answerAll(); // Telegram follows the markets answer and is answered too
    QCOMPARE(rig.sentCount(telegram), 1);
    QVERIFY(qAbs(waitForRequest(rig, bars) - 10) < 0.06);
    QVERIFY(qAbs(waitForRequest(rig, markets) - 20) < 0.06);
    QVERIFY(qAbs(waitForRequest(rig, info) - 30) < 0.06);
    QCOMPARE(ticks.count(), 63); // at 0, 1, …, 62 s
}

void TestStoreLoops::dataPeriod_data() {
    QTest::addColumn<bool>("feedOn");
    QTest::addColumn<int>("pollSeconds");
    QTest::addColumn<double>("answerAfter");
    QTest::addColumn<double>("pause");

    QTest::newRow("feed on, interval 3") << true << 3 << 0.0 << 10.0;
    QTest::newRow("feed off, interval 1") << false << 1 << 0.0 << 3.0;
    QTest::newRow("feed off, interval 3") << false << 3 << 0.0 << 3.0;
    QTest::newRow("feed off, interval 5") << false << 5 << 0.0 << 5.0;
    QTest::newRow("feed off, interval 10") << false << 10 << 0.0 << 10.0;
    QTest::newRow("slow answer shortens the pause") << true << 3 << 4.0 << 6.0;
    QTest::newRow("answer slower than the period") << true << 3 << 12.0 << 0.5;
}

// The data loop's pause: 10 s while the position feed works, else the user's interval (at
// least 3 s), less the time the cycle took, at least 0.5 s.
void TestStoreLoops::dataPeriod() {
    QFETCH(bool, feedOn);
    QFETCH(int, pollSeconds);
    QFETCH(double, answerAfter);
    QFETCH(double, pause);

    StoreRig::Options options;
    options.pollSeconds = pollSeconds;
    StoreRig rig(options);
    rig.store->startLoops();
    if (!feedOn) {
        QVERIFY(rig.answerStatus(position, 404)); // off at once, and a data refresh
        QVERIFY(!rig.store->usesPositionFeed());
        QVERIFY(rig.answer(data, StoreRig::dayData())); // the refresh
    }
    rig.advance(answerAfter);
    QVERIFY(rig.answer(data, StoreRig::dayData())); // the loop's first cycle
    QCOMPARE(rig.pendingCount(data), 0);
    const double waited = waitForRequest(rig, data);
    QVERIFY2(qAbs(waited - pause) < 0.06, qPrintable(QString::number(waited)));
}

// At rest, with a chart on screen waiting for nothing, the loops wake only to do their work:
// the clock and the position (at the chart's pace) each second, the data every 10 s, the bars
// once after each 10 s wait, the markets every 30 s; nothing polls in between.
void TestStoreLoops::restWakesOnlyForWork() {
    StoreRig rig;
    rig.store->setChartOnScreen(DashboardStore::cardChart, true);
    rig.store->startLoops();
    rig.answerAll();
    const std::size_t before = rig.timeline.ran();
    for (int i = 0; i < 60; ++i) {
        rig.advance(0.5);
        rig.answerAll();
    }
    // 30 s: clock 30, position 30, data 3, bars 3, markets 1.
    QCOMPARE(rig.timeline.ran() - before, std::size_t(67));
}

void TestStoreLoops::positionPeriod_data() {
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<bool>("chart");
    QTest::addColumn<bool>("feedOn");
    QTest::addColumn<double>("answerAfter");
    QTest::addColumn<double>("pause");

    QTest::newRow("feed on") << "GC" << false << true << 0.0 << 1.5;
    QTest::newRow("chart on screen") << "MGC" << true << true << 0.0 << 1.0;
    QTest::newRow("chart in the combined view") << "ALL" << true << true << 0.0 << 1.5;
    QTest::newRow("feed off") << "GC" << true << false << 0.0 << 10.0;
    QTest::newRow("slow answer") << "GC" << false << true << 1.4 << 0.3;
}

void TestStoreLoops::positionPeriod() {
    QFETCH(QString, instrument);
    QFETCH(bool, chart);
    QFETCH(bool, feedOn);
    QFETCH(double, answerAfter);
    QFETCH(double, pause);

    StoreRig::Options options;
    options.instrument = *instrumentChoiceFromRaw(instrument);
    StoreRig rig(options);
    if (chart)
        rig.store->setChartOnScreen(DashboardStore::cardChart, true);
    rig.store->startLoops();
    if (feedOn) {
        rig.advance(answerAfter);
        // The combined view also asks for the MGC position beside the GC one.
        for (int i = rig.pendingCount(position); i > 0; --i)
            QVERIFY(rig.answer(position, StoreRig::positionJson(0)));
    } else {
        QVERIFY(rig.answerStatus(position, 404));
        rig.answerAll(); // the cycle ends with the data refresh the switch starts
    }
    const double waited = waitForRequest(rig, position);
    QVERIFY2(qAbs(waited - pause) < 0.06, qPrintable(QString::number(waited)));
}

// An answer cut off at the size limit is a failure of its endpoint: the data loop asks again
// only at the failure pace, without the full form (larger still) in between, and goes back to
// its own period once an answer reads.
void TestStoreLoops::oversizeAnswerTakesTheFailurePace() {
    StoreRig rig;
    rig.store->startLoops();
    QVERIFY(rig.answer(position, StoreRig::positionJson(0))); // feed on: data every 10 s
    QVERIFY(rig.failTooLarge(data));
    QCOMPARE(rig.pendingCount(data), 0);
    const EndpointState state = rig.store->state().at(APIEndpoint::data);
    QVERIFY(state.kind && state.kind->tooLarge);
    QCOMPARE(state.error,
             QStringLiteral("Не удалось разобрать ответ сервера: ответ сервера больше 8 МБ"));
    QVERIFY(rig.store->isOffline());

    double waited = waitForRequest(rig, data);
    QVERIFY2(qAbs(waited - DashboardStore::failurePause) < 0.06,
             qPrintable(QString::number(waited)));
    QCOMPARE(rig.pendingQuery(data).queryItemValue("lite"), QStringLiteral("1"));
    QVERIFY(rig.failTooLarge(data));
    waited = waitForRequest(rig, data);
    QVERIFY2(qAbs(waited - DashboardStore::failurePause) < 0.06,
             qPrintable(QString::number(waited)));

    // An answer that reads: the ordinary period again. A lost link never took the slow pace.
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    QVERIFY(qAbs(waitForRequest(rig, data) - 10) < 0.06);
    QVERIFY(rig.failNetwork(data));
    QVERIFY(qAbs(waitForRequest(rig, data) - 10) < 0.06);
}

// The position feed counts an oversize answer as any failure (off at the third in a row); once
// off, it is asked again at the failure pace instead of every 10 s.
void TestStoreLoops::oversizePositionTakesTheFailurePace() {
    StoreRig rig;
    rig.store->startLoops();
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            QVERIFY(qAbs(waitForRequest(rig, position) - 1.5) < 0.06);
        QVERIFY(rig.failTooLarge(position));
    }
    QVERIFY(!rig.store->usesPositionFeed());
    QVERIFY(rig.answer(data, StoreRig::dayData())); // the refresh the switch starts
    const double waited = waitForRequest(rig, position);
    QVERIFY2(qAbs(waited - DashboardStore::failurePause) < 0.06,
             qPrintable(QString::number(waited)));
}

void TestStoreLoops::startTwiceLeavesOneSetOfLoops() {
    StoreRig rig;
    QSignalSpy ticks(rig.store->clock(), &UIClock::tickChanged);
    rig.store->startLoops();
    rig.answerAll();
    rig.store->startLoops(); // restarts: every loop works at once again
    QCOMPARE(rig.sentCount(data), 2);
    rig.answerAll();
    for (int i = 0; i < 3; ++i) {
        rig.advance(10);
        rig.answerAll();
    }
    // One data cycle every 10 s, one tick a second: one set of loops.
    QCOMPARE(rig.sentCount(data), 5);
    QCOMPARE(ticks.count(), 2 + 30);
}

void TestStoreLoops::stopEndsEveryLoop() {
    StoreRig rig;
    QSignalSpy ticks(rig.store->clock(), &UIClock::tickChanged);
    rig.store->startLoops();
    rig.answerAll();
    rig.answerAll();
    rig.advance(5);
    rig.store->stopLoops();
    QVERIFY(!rig.store->foreground());
    const int sent = int(rig.transport.sent().size());
    const QDateTime now = rig.store->now();
    const int ticked = int(ticks.count());
    rig.advance(120);
    QCOMPARE(int(rig.transport.sent().size()), sent);
    QCOMPARE(rig.store->now(), now); // the store's clock stands still in the background
    QCOMPARE(int(ticks.count()), ticked);
    QCOMPARE(rig.timeline.waiting(), std::size_t(0));
}

// Before the store has its settings nothing runs. An answer in flight when the loops stop is
// still applied, but its loop ends there.
void TestStoreLoops::nothingStartsBeforeSettings() {
    StoreRig::Options options;
    options.begin = false;
    StoreRig rig(options);
    rig.store->startLoops();
    QVERIFY(!rig.store->foreground());
    QVERIFY(rig.transport.sent().isEmpty());
    rig.store->begin(rig.settings.get());
    rig.store->startLoops();
    QVERIFY(rig.store->foreground());
    QCOMPARE(rig.sentCount(data), 1);
    rig.store->stopLoops();
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    QVERIFY(rig.store->data());
    rig.advance(60);
    QCOMPARE(rig.sentCount(data), 1);
}

// Until the keychain has answered the settings carry no token: requests then would come back
// refused, so the loops start once it has.
void TestStoreLoops::loopsWaitForTheKeychain() {
    StoreRig rig;
    MemoryKeychain keychain;
    keychain.items[KeychainStore::Key::apiToken] = "tok";
    SettingsStore settings(std::make_unique<Preferences>(rig.dir.filePath("other.ini")), keychain);
    settings.setBaseURL("https://dash.test");
    QVERIFY(!settings.keychainLoaded());
    rig.store->begin(&settings);
    rig.store->startLoops();
    QVERIFY(rig.transport.sent().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(settings.keychainLoaded(), QM_TEST_WAIT_MS);
    QCOMPARE(rig.sentCount(data), 1);
    QVERIFY(headerValue(rig.pending(data).first().request.headers, "Authorization"));
}

QTEST_GUILESS_MAIN(TestStoreLoops)
#include "tst_storeloops.moc"
