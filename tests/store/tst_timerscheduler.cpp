#include "store/timerscheduler.h"

#include <QTest>

#include <memory>

// The production scheduler on real (short) times: tasks run once, cancelled ones never, and the
// timers are reused rather than made anew for every pause.
class TestTimerScheduler : public QObject {
    Q_OBJECT

private slots:
    // A loop that schedules its next pause from its task keeps using one timer.
    void aLoopReusesItsTimer() {
        TimerScheduler scheduler;
        QObject context;
        int runs = 0;
        std::function<void()> cycle = [&] {
            if (++runs < 20)
                scheduler.after(&context, 0.001, cycle);
        };
        scheduler.after(&context, 0, cycle);
        QTRY_COMPARE_WITH_TIMEOUT(runs, 20, QM_TEST_WAIT_MS);
        QCOMPARE(scheduler.timerCount(), 1);
    }

    void cancelledAndOrphanedTasksDoNotRun() {
        TimerScheduler scheduler;
        auto context = std::make_unique<QObject>();
        QObject other;
        int cancelledRuns = 0;
        int orphanRuns = 0;
        int runs = 0;
        const auto cancelled = scheduler.after(&other, 0.001, [&] { ++cancelledRuns; });
        scheduler.after(context.get(), 0.001, [&] { ++orphanRuns; });
        scheduler.cancel(cancelled);
        scheduler.cancel(cancelled); // a second cancel is ignored
        context.reset();
        scheduler.after(&other, 0.02, [&] { ++runs; });
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, QM_TEST_WAIT_MS);
        QCOMPARE(cancelledRuns, 0);
        QCOMPARE(orphanRuns, 0);
        // The cancelled task's timer served the last one.
        QCOMPARE(scheduler.timerCount(), 2);
    }
};

QTEST_MAIN(TestTimerScheduler)
#include "tst_timerscheduler.moc"
