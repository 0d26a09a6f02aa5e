/*
 * Checks that Ticking passes on a UIClock's count while it is active and hands out -1 otherwise,
 * signalling only when that value changes.
 */
#include "ui/ticking.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TestTicking : public QObject {
    Q_OBJECT

private slots:
    void inactiveHandsMinusOne() {
        UIClock clock;
        Ticking ticking;
        QSignalSpy changed(&ticking, &Ticking::tickChanged);
        ticking.setClock(&clock);
        clock.advance();
        clock.advance();
        QCOMPARE(ticking.tick(), -1);
        QCOMPARE(changed.count(), 0); // nothing changes for a hidden screen

        // Shown: the current tick at once, then every tick.
        ticking.setActive(true);
        QCOMPARE(ticking.tick(), 2);
        QCOMPARE(changed.count(), 1);
        clock.advance();
        QCOMPARE(ticking.tick(), 3);
        QCOMPARE(changed.count(), 2);

        // Going from 3 to -1 is the third signal. The clock's next advance emits none, so the
        // total stays at 3.
        ticking.setActive(false);
        QCOMPARE(ticking.tick(), -1);
        clock.advance();
        QCOMPARE(ticking.tick(), -1);
        QCOMPARE(changed.count(), 3);
    }

    void withoutClock() {
        Ticking ticking;
        ticking.setActive(true);
        QCOMPARE(ticking.tick(), -1);

        // Held by pointer so that it can be destroyed while ticking still lives. Ticking does not
        // own its clock and has to notice the loss: the tick returns to -1 and clock() to null.
        auto clock = std::make_unique<UIClock>();
        clock->advance();
        ticking.setClock(clock.get());
        QCOMPARE(ticking.tick(), 1);
        clock.reset(); // the store goes away before the screen
        QCOMPARE(ticking.tick(), -1);
        QVERIFY(!ticking.clock());
    }
};

QTEST_GUILESS_MAIN(TestTicking)
#include "tst_ticking.moc"
