/*
 * Checks two pieces that follow the dashboard store: the placeholder shown while there is no data,
 * and the pull that refreshes it. The data-driven tests call static functions with plain values,
 * so they need no store. The others attach a model to a StoreRig store, answer or fail its
 * requests by hand, and count both the requests sent and the change signals.
 */
#include "storerig.h"
#include "ui/offlineorloading.h"
#include "ui/pullrefresh.h"

#include <QSignalSpy>
#include <QTest>

// Lets addColumn and QFETCH carry this type through Qt's metatype system. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(EndpointStates)

// The no-data placeholder's two faces and the pull-to-refresh action the tabs share.
class TestTabKit : public QObject {
    Q_OBJECT

private slots:
    void placeholderFace_data();
    void placeholderFace();
    void placeholderFollowsTheStore();
    void pullProgress_data();
    void pullProgress();
    void pullRefreshesOnceUntilEveryRequestReturns();
    void shortPullDoesNothing();
};

void TestTabKit::placeholderFace_data() {
    QTest::addColumn<EndpointStates>("states");
    QTest::addColumn<bool>("offline");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("error");

    const QString timeout = QStringLiteral("Превышено время ожидания ответа");
    const QString lost = QStringLiteral("Нет связи с дашбордом");
    QTest::newRow("first start, nothing answered")
        << EndpointStates{} << false << QString() << QString();
    // The three values are success, the error text and the typed error. With no typed error, a
    // failure gets the lost-connection title and the text goes through unchanged.
    QTest::newRow("data failed") << EndpointStates{{APIEndpoint::data, {false, timeout, {}}}}
                                 << true << lost << timeout;
    QTest::newRow("data ok, still no data")
        << EndpointStates{{APIEndpoint::data, {true, {}, {}}}} << false << QString() << QString();
    // Only the data endpoint counts: another endpoint's failure keeps the loading face.
    QTest::newRow("other endpoint failed")
        << EndpointStates{{APIEndpoint::markets, {false, timeout, {}}}} << false << QString()
        << QString();
    // An answer that could not be read is named as the live pill names it; the reason follows.
    const APIError large = APIError::answerTooLarge(QStringLiteral("ответ сервера больше 8 МБ"));
    // The same failed state with a typed error gets another title, since the server did answer.
    QTest::newRow("answer too large")
        << EndpointStates{{APIEndpoint::data, {false, large.errorDescription(), large}}} << true
        << QStringLiteral("Ответ не прочитан") << large.errorDescription();
    const APIError html = APIError::notJSON(QStringLiteral("text/html"));
    QTest::newRow("answer not JSON")
        << EndpointStates{{APIEndpoint::data, {false, html.errorDescription(), html}}} << true
        << QStringLiteral("Ответ не прочитан") << html.errorDescription();
}

void TestTabKit::placeholderFace() {
    QFETCH(EndpointStates, states);
    QFETCH(bool, offline);
    QFETCH(QString, title);
    QFETCH(QString, error);
    const OfflineOrLoading::View view = OfflineOrLoading::view(states);
    QCOMPARE(view.offline, offline);
    QCOMPARE(view.title, title);
    QCOMPARE(view.error, error);
}

void TestTabKit::placeholderFollowsTheStore() {
    StoreRig rig;
    OfflineOrLoadingModel model;
    // Attached before the store is set, so a needless signal from setStore or startLoops would
    // raise the count checked below.
    QSignalSpy changed(&model, &OfflineOrLoadingModel::changed);
    model.setStore(rig.store.get());
    rig.store->startLoops();
    QVERIFY(!model.view().offline);

    QVERIFY(rig.failNetwork(QStringLiteral("/api/data")));
    model.flush();
    QVERIFY(model.view().offline);
    QVERIFY(!model.view().error.isEmpty());
    // Only the change to offline is published, not every state the store went through.
    QCOMPARE(changed.count(), 1);

    // Retry asks for the data again; every tap starts a refresh of its own.
    const int sent = rig.sentCount(QStringLiteral("/api/data"));
    // Two calls in a row must add two requests; PullRefresh, in contrast, turns down a second pull
    // while one runs.
    model.retry();
    model.retry();
    QCOMPARE(rig.sentCount(QStringLiteral("/api/data")), sent + 2);
}

void TestTabKit::pullProgress_data() {
    QTest::addColumn<double>("overshoot");
    QTest::addColumn<double>("progress");
    QTest::newRow("at rest") << 0.0 << 0.0;
    QTest::newRow("scrolled into the content") << 300.0 << 0.0;
    // A pull past the top is a negative overshoot. Progress is its size divided by the threshold,
    // held between 0 and 1, so half the threshold gives 0.5 and -1000 still gives 1.
    QTest::newRow("half way") << -PullRefresh::threshold / 2 << 0.5;
    QTest::newRow("at the threshold") << -PullRefresh::threshold << 1.0;
    QTest::newRow("far past it") << -1000.0 << 1.0;
    // Comparisons with NaN are false, so a plain clamp could let it through; it has to count as no
    // pull.
    QTest::newRow("not a number") << qQNaN() << 0.0;
}

void TestTabKit::pullProgress() {
    QFETCH(double, overshoot);
    QFETCH(double, progress);
    QCOMPARE(PullRefresh::progress(overshoot), progress);
}

void TestTabKit::pullRefreshesOnceUntilEveryRequestReturns() {
    StoreRig rig;
    PullRefresh pull;
    pull.setStore(rig.store.get());
    QSignalSpy refreshing(&pull, &PullRefresh::refreshingChanged);

    // release() returns whether it started a refresh. One unit past the threshold is enough.
    QVERIFY(pull.release(-PullRefresh::threshold - 1));
    QVERIFY(pull.refreshing());
    // A second pull while the first runs starts nothing.
    const int sent = rig.sentCount(QStringLiteral("/api/data"));
    QVERIFY(!pull.release(-PullRefresh::threshold - 1));
    QCOMPARE(rig.sentCount(QStringLiteral("/api/data")), sent);

    // The indicator stays while any of the five requests is still out.
    QVERIFY(rig.answer(QStringLiteral("/api/data"), StoreRig::dayData()));
    QVERIFY(pull.refreshing());
    rig.answerAll();
    QVERIFY(!pull.refreshing());
    // One signal for the start and one for the end; the pull that was turned down adds none.
    QCOMPARE(refreshing.count(), 2);
}

void TestTabKit::shortPullDoesNothing() {
    StoreRig rig;
    PullRefresh pull;
    pull.setStore(rig.store.get());
    const int sent = rig.sentCount(QStringLiteral("/api/data"));
    QVERIFY(!pull.release(-PullRefresh::threshold / 2));
    QVERIFY(!pull.refreshing());
    QCOMPARE(rig.sentCount(QStringLiteral("/api/data")), sent);
}

QTEST_GUILESS_MAIN(TestTabKit)
#include "tst_tabkit.moc"
