/*
 * Runs BottomBarModel against a real store whose network answers come from StoreRig. Data flows
 * from a canned reply into the store and on to the badge, and read marks made in the store must
 * reach the badge too. The second test covers choosing a tab that is already chosen.
 */
#include "app/bottombarmodel.h"
#include "store/alarmidentity.h"
#include "store/maintab.h"
#include "storerig.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

class TestBottomBarModel : public QObject {
    Q_OBJECT

private slots:
    void badgeFollowsAlarmsAndReadMarks();
    void reselectingJournalFetchesOnce();
};

void TestBottomBarModel::badgeFollowsAlarmsAndReadMarks() {
    StoreRig rig;
    BottomBarModel bar(*rig.store);
    QCOMPARE(bar.badgeCount(), 0);
    QCOMPARE(bar.accessibilityLabel(0), QStringLiteral("Сейчас"));

    QSignalSpy spy(&bar, &BottomBarModel::badgeChanged);
    // The refresh has to come first, since the rig can only answer a request that is waiting.
    rig.store->refreshData();
    const QJsonArray alarms{
        QJsonObject{
            {"kind", "error"}, {"level", "red"}, {"ms", qint64(1714557600000)}, {"text", "a"}},
        QJsonObject{
            {"kind", "warn"}, {"level", "amber"}, {"ms", qint64(1714557600000)}, {"text", "b"}}};
    QVERIFY(rig.answer(QStringLiteral("/api/data"), StoreRig::dayData({{"alarms", alarms}})));
    QTRY_COMPARE_WITH_TIMEOUT(bar.badgeCount(), 2, QM_TEST_WAIT_MS);
    QVERIFY(bar.badgeRed());
    QCOMPARE(bar.accessibilityLabel(0), QStringLiteral("Сейчас, предупреждений: 2"));
    // Only a lower bound, as one reply may signal more than once.
    QVERIFY(spy.count() >= 1);

    // Reading the red alarm leaves one amber alarm on the badge.
    QStringList red;
    // The id is taken from the store's own alarms, so it matches what the store compares on
    // marking.
    for (const Alarm& a : rig.store->computeAlarms()) {
        if (a.level == QStringLiteral("red"))
            red << alarmID(a.ms, a.level, a.text);
    }
    QCOMPARE(red.size(), 1);
    rig.store->markAlarmsRead(red);
    // No waiting here: the badge must be right as soon as markAlarmsRead() returns.
    QCOMPARE(bar.badgeCount(), 1);
    QVERIFY(!bar.badgeRed());
    QCOMPARE(bar.badgeText(), QStringLiteral("1"));
}

void TestBottomBarModel::reselectingJournalFetchesOnce() {
    StoreRig rig;
    BottomBarModel bar(*rig.store);
    QSignalSpy spy(&bar, &BottomBarModel::tabChanged);
    bar.select(MainTab::Journal);
    bar.select(MainTab::Journal);
    QCOMPARE(bar.tab(), MainTab::Journal);
    // Both selections signal, yet only the first one requests the journal days.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(rig.sentCount(QStringLiteral("/api/journal-days")), 1);
}

QTEST_GUILESS_MAIN(TestBottomBarModel)
#include "tst_bottombarmodel.moc"
