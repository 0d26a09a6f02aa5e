#include "ui/pressholdtracker.h"

#include <QSignalSpy>
#include <QTest>

using Step = PressHoldTracker::Step;
using Release = PressHoldTracker::Release;

class TestPressHoldTracker : public QObject {
    Q_OBJECT

private slots:
    void holdThenDrag() {
        PressHoldTracker t(std::chrono::milliseconds(250));
        QSignalSpy held(&t, &PressHoldTracker::held);
        t.press(QPointF(10, 10));
        QCOMPARE(t.move(QPointF(15, 15)), Step::waiting);
        t.elapse();
        QCOMPARE(held.count(), 1);
        QCOMPARE(held.first().first().toPointF(), QPointF(15, 15)); // where the finger is now
        QVERIFY(t.holding());
        QCOMPARE(t.move(QPointF(80, 20)), Step::dragging);
        t.elapse(); // a late timer end changes nothing
        QCOMPARE(held.count(), 1);
        QCOMPARE(t.release(), Release::held);
        QVERIFY(!t.pressed());
        QCOMPARE(t.release(), Release::none);
    }

    // Moving more than the slop before the hold spoils it for good: reported once, no hold
    // even when the finger comes back, and no tap on lifting.
    void moveSpoils() {
        PressHoldTracker t(std::chrono::milliseconds(180));
        QSignalSpy held(&t, &PressHoldTracker::held);
        t.press(QPointF(10, 10));
        QCOMPARE(t.move(QPointF(20, 10)), Step::waiting); // exactly the slop
        QCOMPARE(t.move(QPointF(25, 10)), Step::spoiled);
        QCOMPARE(t.move(QPointF(40, 10)), Step::waiting);
        QCOMPARE(t.move(QPointF(10, 10)), Step::waiting);
        t.elapse();
        QCOMPARE(held.count(), 0);
        QCOMPARE(t.release(), Release::none);
    }

    void tapAndNewPress() {
        PressHoldTracker t(std::chrono::milliseconds(180));
        t.press(QPointF(0, 0));
        t.move(QPointF(3, 4));
        QCOMPARE(t.release(), Release::tap);
        // A new press starts clean after a spoiled one.
        t.press(QPointF(0, 0));
        t.move(QPointF(50, 0));
        t.release();
        QSignalSpy held(&t, &PressHoldTracker::held);
        t.press(QPointF(100, 100));
        t.elapse();
        QCOMPARE(held.count(), 1);
    }

    // The item's own hold time drives the timer: no hold on the press itself, one after it.
    void timerEnds() {
        PressHoldTracker t(std::chrono::milliseconds(30));
        QVERIFY(t.holdTime() == std::chrono::milliseconds(30));
        QSignalSpy held(&t, &PressHoldTracker::held);
        t.press(QPointF(1, 1));
        QCOMPARE(held.count(), 0);
        QVERIFY(held.wait(QM_TEST_WAIT_MS));
        // Lifting first cancels it.
        t.release();
        t.press(QPointF(1, 1));
        t.release();
        QVERIFY(!held.wait(200));
        QCOMPARE(held.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPressHoldTracker)
#include "tst_pressholdtracker.moc"
