#include "store/timerscheduler.h"

#include <QTimer>

#include <cmath>
#include <limits>

TimerScheduler::TimerScheduler(QObject* parent) : QObject(parent) {}

TimerScheduler::~TimerScheduler() {
    const auto timers = m_timers; // deleting a timer removes its entry
    for (const QPointer<QTimer>& timer : timers)
        delete timer.data();
}

Scheduler::TaskId TimerScheduler::after(QObject* context, double seconds,
                                        std::function<void()> fn) {
    const TaskId id = ++m_nextId;
    // Milliseconds within the timer's range; a wait that is not a finite positive number runs
    // at the next turn.
    int ms = 0;
    if (std::isfinite(seconds) && seconds > 0)
        ms = seconds * 1000 >= std::numeric_limits<int>::max()
                 ? std::numeric_limits<int>::max()
                 : static_cast<int>(std::ceil(seconds * 1000));
    auto* timer = new QTimer(context);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, timer, [this, id, timer, fn = std::move(fn)] {
        m_timers.remove(id);
        timer->deleteLater();
        // The task may destroy its own context, and with it this closure.
        const std::function<void()> run = fn;
        run();
    });
    // A timer that goes with its context leaves no entry behind.
    connect(timer, &QObject::destroyed, this, [this, id] { m_timers.remove(id); });
    m_timers.insert(id, timer);
    timer->start(ms);
    return id;
}

void TimerScheduler::cancel(TaskId id) {
    const QPointer<QTimer> timer = m_timers.take(id);
    if (timer) {
        timer->stop();
        timer->deleteLater();
    }
}
