#include "chart/chartprobe.h"
#include "storerig.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace {

// The position loop's pause after an answer, on the store's virtual clock.
double positionPause(StoreRig& rig) {
    const QString position = QStringLiteral("/api/position");
    rig.answerAll();
    const double from = rig.timeline.elapsed();
    while (rig.pendingCount(position) == 0 && rig.timeline.elapsed() - from < 20)
        rig.advance(0.05);
    return rig.timeline.elapsed() - from;
}

// A phone-sized window holding a chart's probe 100 px down inside `holder`, owned by "card" in
// the rig's store, shown and judged on screen.
struct ProbeScene {
    explicit ProbeScene(double holderHeight) : holder(window.contentItem()) {
        window.resize(390, 844);
        holder.setSize(QSizeF(390, holderHeight));
        probe = new ChartVisibilityProbe(&holder);
        probe->setY(100);
        probe->setSize(QSizeF(358, 330));
        probe->setStore(rig.store.get());
        probe->setOwner(QStringLiteral("card"));
        window.show();
    }
    ~ProbeScene() { delete probe; }

    StoreRig rig;
    QQuickWindow window;
    QQuickItem holder;
    ChartVisibilityProbe* probe = nullptr;
};

} // namespace

class TestChartProbe : public QObject {
    Q_OBJECT

private slots:
    void rule_data() {
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<bool>("visible");
        QTest::newRow("on screen") << QRectF(16, 100, 358, 330) << true;
        QTest::newRow("no height") << QRectF(16, 100, 358, 0) << false;
        QTest::newRow("top at the screen's bottom") << QRectF(16, 844, 358, 330) << false;
        QTest::newRow("bottom at the screen's top") << QRectF(16, -330, 358, 330) << false;
        QTest::newRow("only its lowest point left") << QRectF(16, -329.5, 358, 330) << true;
        QTest::newRow("only its top edge left") << QRectF(16, 843.5, 358, 330) << true;
        QTest::newRow("sideways out of the screen") << QRectF(-2000, 100, 358, 330) << true;
    }
    void rule() {
        QFETCH(QRectF, frame);
        QFETCH(bool, visible);
        QCOMPARE(ChartVisibilityProbe::isVisible(frame, 844), visible);
    }

    // The probe follows its frame as what holds it moves, without being told, and leaves the
    // set when it goes.
    void followsScrolling() {
        ProbeScene scene(2000);
        QQuickWindow& window = scene.window;
        QQuickItem& holder = scene.holder;
        ChartVisibilityProbe* probe = scene.probe;
        QVERIFY(QTest::qWaitForWindowExposed(&window, QM_TEST_WAIT_MS));
        QTRY_VERIFY_WITH_TIMEOUT(probe->onScreen(), QM_TEST_WAIT_MS);

        // Scrolled down until the chart is below the screen, then until only its lowest point
        // is left at the top.
        holder.setY(800);
        window.update();
        QTRY_VERIFY_WITH_TIMEOUT(!probe->onScreen(), QM_TEST_WAIT_MS);
        holder.setY(-429);
        window.update();
        QTRY_VERIFY_WITH_TIMEOUT(probe->onScreen(), QM_TEST_WAIT_MS);
        holder.setY(-430);
        window.update();
        QTRY_VERIFY_WITH_TIMEOUT(!probe->onScreen(), QM_TEST_WAIT_MS);

        // A change of height alone is no new judgement.
        probe->setHeight(1);
        window.update();
        QTest::qWait(50); // a quiet interval: a new judgement would come in it
        QVERIFY(!probe->onScreen());

        holder.setY(0);
        window.update();
        QTRY_VERIFY_WITH_TIMEOUT(probe->onScreen(), QM_TEST_WAIT_MS);
        QSignalSpy gone(probe, &ChartVisibilityProbe::onScreenChanged);
        probe->setParentItem(nullptr); // off the screen
        QCOMPARE(gone.count(), 1);
        QVERIFY(!probe->onScreen());
    }

    // A chart on a hidden tab stays built, but it is not on screen: the position feed goes back
    // to its own pace until the tab is shown again.
    void hiddenTabGivesUpThePace() {
        ProbeScene scene(844);
        StoreRig& rig = scene.rig;
        QQuickWindow& window = scene.window;
        QQuickItem& tab = scene.holder;
        ChartVisibilityProbe* probe = scene.probe;
        QVERIFY(QTest::qWaitForWindowExposed(&window, QM_TEST_WAIT_MS));
        QTRY_VERIFY_WITH_TIMEOUT(probe->onScreen(), QM_TEST_WAIT_MS);
        rig.store->startLoops();
        QVERIFY(qAbs(positionPause(rig) - 1.0) < 0.06);

        // Another tab chosen: this one fades to nothing.
        tab.setOpacity(0);
        window.update();
        QTRY_VERIFY_WITH_TIMEOUT(!probe->onScreen(), QM_TEST_WAIT_MS);
        QVERIFY(qAbs(positionPause(rig) - 1.5) < 0.06);

        tab.setOpacity(1);
        window.update();
        QTRY_VERIFY_WITH_TIMEOUT(probe->onScreen(), QM_TEST_WAIT_MS);
        QVERIFY(qAbs(positionPause(rig) - 1.0) < 0.06);

        // Hidden outright, the chart leaves at once.
        tab.setVisible(false);
        QVERIFY(!probe->onScreen());
        QVERIFY(qAbs(positionPause(rig) - 1.5) < 0.06);
    }
};

QTEST_MAIN(TestChartProbe)
#include "tst_chartprobe.moc"
