#include "screens/now/nowviewmodel.h"
#include "screens/settings/settingsview.h"
#include "storerig.h"
#include "ui/livepill.h"
#include "ui/offlineorloading.h"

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
        QTRY_VERIFY_WITH_TIMEOUT(rig.pendingCount(data) > 0, QM_TEST_WAIT_MS);
        QVERIFY(rig.answer(data, QByteArray("{\"live\": [")));
        QTRY_COMPARE_WITH_TIMEOUT(LivePill::make(*rig.store).text,
                                  QStringLiteral("Ответ не прочитан"), QM_TEST_WAIT_MS);
        pill = LivePill::make(*rig.store);
        QCOMPARE(pill.tone, Tone::neg);
        QCOMPARE(pill.text, QStringLiteral("Ответ не прочитан"));
    }

    // Every place that names the link says the same of an answer that could not be read (cut
    // off at the size limit, or unreadable), and of a lost link; Now's banner names the pace
    // the store asks again at.
    void oneWordForTheLink_data() {
        QTest::addColumn<bool>("heldData");
        QTest::addColumn<int>("failure"); // 0 lost link, 1 too large, 2 unreadable
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("retry");

        const QString lost = QStringLiteral("Нет связи с дашбордом");
        const QString unread = QStringLiteral("Ответ не прочитан");
        const QString tenSeconds = QStringLiteral("Повтор позиция 1,5 с · данные 10 с.");
        const QString slow = QStringLiteral("Повтор каждые 30 с.");
        QTest::newRow("lost link, data held")
            << true << 0 << "Нет связи" << lost << "Нет связи" << tenSeconds;
        QTest::newRow("too large, data held") << true << 1 << unread << unread << unread << slow;
        QTest::newRow("unreadable, data held")
            << true << 2 << unread << unread << unread << tenSeconds;
        QTest::newRow("lost link, no data")
            << false << 0 << "Нет связи" << lost << "Нет связи" << QString();
        QTest::newRow("too large, no data")
            << false << 1 << unread << unread << unread << QString();
    }

    void oneWordForTheLink() {
        QFETCH(bool, heldData);
        QFETCH(int, failure);
        QFETCH(QString, pill);
        QFETCH(QString, title);
        QFETCH(QString, status);
        QFETCH(QString, retry);

        const QString data = QStringLiteral("/api/data");
        StoreRig rig;
        NowViewModel now;
        now.setStore(rig.store.get());
        now.setSettings(rig.settings.get());
        OfflineOrLoadingModel placeholder;
        placeholder.setStore(rig.store.get());
        rig.store->startLoops();
        QVERIFY(rig.answer(QStringLiteral("/api/position"), StoreRig::positionJson(0)));
        if (heldData) {
            QVERIFY(rig.answer(data, StoreRig::dayData()));
            rig.advance(10);
        }
        if (failure == 0) {
            QVERIFY(rig.failNetwork(data));
        } else if (failure == 1) {
            QVERIFY(rig.failTooLarge(data));
        } else {
            QVERIFY(rig.answer(data, QByteArray("{\"live\": [")));
            QTRY_VERIFY_WITH_TIMEOUT(rig.pendingCount(data) > 0,
                                     QM_TEST_WAIT_MS); // the full form it falls back to
            QVERIFY(rig.answer(data, QByteArray("{\"live\": [")));
        }
        QTRY_VERIFY_WITH_TIMEOUT(rig.store->isOffline(), QM_TEST_WAIT_MS);
        now.flush();
        placeholder.flush();

        QCOMPARE(LivePill::make(*rig.store).text, pill);
        const auto state = rig.store->state().find(APIEndpoint::data);
        QVERIFY(state != rig.store->state().end());
        QCOMPARE(SettingsView::connectionStatus(state->second, std::nullopt, rig.store->now()).text,
                 status);
        if (heldData) {
            QCOMPARE(now.screen().connectionBanner, int(NowView::ConnectionBanner::offline));
            QCOMPARE(now.screen().offlineTitle, title);
            QVERIFY2(now.screen().offlineText.endsWith(retry),
                     qPrintable(now.screen().offlineText));
        } else {
            QVERIFY(placeholder.view().offline);
            QCOMPARE(placeholder.view().title, title);
            // The reason stays under the title.
            QCOMPARE(placeholder.view().error, *state->second.error);
        }
    }
};

QTEST_GUILESS_MAIN(TestLivePillStore)
#include "tst_livepillstore.moc"
