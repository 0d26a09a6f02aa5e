#include "app/splashscreenmodel.h"
#include "storerig.h"

#include <QSignalSpy>
#include <QTest>

class TestSplashScreenModel : public QObject {
    Q_OBJECT

private slots:
    void offlineWithoutCacheRetries();
};

void TestSplashScreenModel::offlineWithoutCacheRetries() {
    StoreRig rig;
    SplashScreenModel splash(*rig.store);
    QVERIFY(splash.shown());
    QVERIFY(!splash.offline());

    // The dashboard cannot be reached before any day data: the offline panel names the failure.
    rig.store->refreshData();
    QVERIFY(rig.failNetwork(QStringLiteral("/api/data")));
    QTRY_VERIFY_WITH_TIMEOUT(splash.offline(), QM_TEST_WAIT_MS);
    QCOMPARE(splash.stepLabel(), QStringLiteral("Нет связи с дашбордом"));
    QVERIFY(!splash.hasCache());
    const QString failure = *rig.store->state().at(APIEndpoint::data).error;
    QCOMPARE(splash.offlineInfo(), failure);

    // Going on with saved data needs saved data: nothing happens without.
    splash.continueWithCache();
    QVERIFY(splash.offline());

    // Retry shows the progress again before any answer, and asks every endpoint again.
    const int sent = rig.sentCount(QStringLiteral("/api/data"));
    QVERIFY(!splash.retrying());
    splash.retry();
    QVERIFY(!splash.offline());
    QVERIFY(splash.retrying());
    QVERIFY(splash.shown());
    QCOMPARE(rig.sentCount(QStringLiteral("/api/data")), sent + 1);
    QCOMPARE(rig.sentCount(QStringLiteral("/api/position")), 1);
}

QTEST_GUILESS_MAIN(TestSplashScreenModel)
#include "tst_splashscreenmodel.moc"
