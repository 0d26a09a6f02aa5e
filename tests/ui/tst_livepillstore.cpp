#include "storerig.h"
#include "ui/livepill.h"

#include <QTest>

// The live pill read from a running store: the endpoint state, the last success and the
// store's clock are the ones the pill's rule expects.
class TestLivePillStore : public QObject {
    Q_OBJECT

private slots:
    void followsTheDataEndpoint() {
        StoreRig rig;
        const QString data = QStringLiteral("/api/data");
        QCOMPARE(LivePill::make(*rig.store).text, QStringLiteral("Связь…"));

        rig.store->startLoops();
        QVERIFY(rig.answer(data, StoreRig::dayData()));
        LivePill pill = LivePill::make(*rig.store);
        QCOMPARE(pill.tone, Tone::pos);
        QCOMPARE(pill.text, QStringLiteral("0 с"));

        // Later polls stay unanswered: the age grows with the store's clock.
        rig.advance(17);
        pill = LivePill::make(*rig.store);
        QCOMPARE(pill.tone, Tone::warn);
        QCOMPARE(pill.text, QStringLiteral("17 с"));

        QVERIFY(rig.failNetwork(data));
        pill = LivePill::make(*rig.store);
        QCOMPARE(pill.tone, Tone::neg);
        QCOMPARE(pill.text, QStringLiteral("Нет связи"));
        QCOMPARE(pill.accessibilityLabel, QStringLiteral("Нет связи с дашбордом"));

        // The server answers with something that cannot be read (the narrow form, then the
        // full one it falls back to): the pill says so.
        rig.advance(5);
        QVERIFY(rig.answer(data, QByteArray("{\"live\": [")));
        QTRY_VERIFY(rig.pendingCount(data) > 0);
        QVERIFY(rig.answer(data, QByteArray("{\"live\": [")));
        QTRY_COMPARE(LivePill::make(*rig.store).text, QStringLiteral("Ответ не прочитан"));
        pill = LivePill::make(*rig.store);
        QCOMPARE(pill.tone, Tone::neg);
        QCOMPARE(pill.text, QStringLiteral("Ответ не прочитан"));
    }
};

QTEST_GUILESS_MAIN(TestLivePillStore)
#include "tst_livepillstore.moc"
