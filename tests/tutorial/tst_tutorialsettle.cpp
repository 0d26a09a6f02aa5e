#include "platform/recordingannouncer.h"
#include "tutorial/tutorialsettle.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <optional>

// The coach's settling: the card waits until the step has stayed the same for the delay, and
// each settle announces the screen change once.
class TstTutorialSettle : public QObject {
    Q_OBJECT

private:
    // A settle object as QML builds it: properties first, then completion.
    static void appear(TutorialSettle& settle, const QString& key, bool reduceMotion = false) {
        settle.classBegin();
        settle.setReduceMotion(reduceMotion);
        settle.setStepKey(key);
        settle.componentComplete();
    }

private slots:
    void appearingSettlesOnceAndAnnouncesOnce() {
        RecordingAnnouncer announcer;
        QObject card;
        TutorialSettle settle;
        settle.setAnnounceSource(&card);
        QSignalSpy settledSpy(&settle, &TutorialSettle::settledChanged);
        QElapsedTimer clock;
        clock.start();
        appear(settle, "now.0");
        QVERIFY(!settle.settled());

        QTRY_VERIFY_WITH_TIMEOUT(settle.settled(), QM_TEST_WAIT_MS);
        QVERIFY(clock.elapsed() >= TutorialSettle::settleDelayMs);
        QTRY_COMPARE_WITH_TIMEOUT(announcer.sources.size(), 1, QM_TEST_WAIT_MS);
        QCOMPARE(announcer.sources.first().data(), &card);
        // The initial key before completion did not start a settle of its own: its
        // announcement would come in this quiet interval.
        QTest::qWait(TutorialSettle::announceDelayMs);
        QCOMPARE(announcer.sources.size(), 1);
        QCOMPARE(settledSpy.count(), 1);
    }

    void quickStepChangesShowTheCardOnlyAfterTheLastOne() {
        RecordingAnnouncer announcer;
        TutorialSettle settle;
        appear(settle, "now.0");
        QTRY_VERIFY_WITH_TIMEOUT(settle.settled(), QM_TEST_WAIT_MS);

        settle.setStepKey("now.1");
        QVERIFY(!settle.settled()); // hidden at once
        // Timers fire in the order they fall due, however busy the machine is: the step moves
        // on before the first change's wait ends, and the look falls after that wait but before
        // the second change's ends.
        QTimer::singleShot(300, &settle, [&] { settle.setStepKey("now.2"); });
        std::optional<bool> settledBetween;
        QTimer::singleShot(TutorialSettle::settleDelayMs + 100, &settle,
                           [&] { settledBetween = settle.settled(); });
        QTRY_VERIFY_WITH_TIMEOUT(settledBetween.has_value(), QM_TEST_WAIT_MS);
        // The first change's wait has passed, but its step is gone.
        QVERIFY(!*settledBetween);
        QTRY_VERIFY_WITH_TIMEOUT(settle.settled(), QM_TEST_WAIT_MS);
        QCOMPARE(settle.stepKey(), QString("now.2"));
        // One announcement per settle, the superseded ones included.
        QTRY_COMPARE_WITH_TIMEOUT(announcer.sources.size(), 3, QM_TEST_WAIT_MS);
    }

    void reducedMotionSettlesSooner_data() {
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<bool>("beforeMarker");
        QTest::newRow("reduced") << true << true;
        QTest::newRow("full motion") << false << false;
    }
    void reducedMotionSettlesSooner() {
        QFETCH(bool, reduceMotion);
        QFETCH(bool, beforeMarker);
        RecordingAnnouncer announcer;
        TutorialSettle settle;
        // A marker between the two delays: timers fire in the order they fall due, so the
        // comparison holds however busy the machine is.
        bool markerFired = false;
        QTimer::singleShot(300, [&] { markerFired = true; });
        bool settledBeforeMarker = false;
        connect(&settle, &TutorialSettle::settledChanged, this,
                [&] { settledBeforeMarker = settle.settled() && !markerFired; });
        appear(settle, "trades.0", reduceMotion);
        QTRY_VERIFY_WITH_TIMEOUT(settle.settled(), QM_TEST_WAIT_MS);
        QCOMPARE(settledBeforeMarker, beforeMarker);
    }

    void noStepNeverSettles() {
        RecordingAnnouncer announcer;
        TutorialSettle settle;
        appear(settle, "");
        // A quiet interval: it would settle in it.
        QTest::qWait(TutorialSettle::settleDelayMs + 100);
        QVERIFY(!settle.settled());
        // Leaving the step hides the card at once.
        settle.setStepKey("now.0");
        QTRY_VERIFY_WITH_TIMEOUT(settle.settled(), QM_TEST_WAIT_MS);
        settle.setStepKey("");
        QVERIFY(!settle.settled());
    }
};

QTEST_GUILESS_MAIN(TstTutorialSettle)
#include "tst_tutorialsettle.moc"
