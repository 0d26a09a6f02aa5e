#include "store/timerscheduler.h"

#include <QTimer>

#include <cmath>
#include <limits>

TimerScheduler::TimerScheduler(QObject* parent) : QObject(parent) {}

TimerScheduler::~TimerScheduler() = default; // the timers are children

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
    QTimer* timer = nullptr;
    if (m_idle.empty()) {
        timer = new QTimer(this);
        ++m_timerCount;
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, timer] { fire(timer); });
    } else {
        timer = m_idle.back();
        m_idle.pop_back();
    }
    // The pauses of a second or more may move by up to 5 % so that the system can serve
    // several wake-ups at once; the short steps keep their time.
    timer->setTimerType(ms >= 1000 ? Qt::CoarseTimer : Qt::PreciseTimer);
    m_tasks.insert(timer, Task{id, context, std::move(fn)});
    m_running.insert(id, timer);
    timer->start(ms);
    return id;
}

void TimerScheduler::fire(QTimer* timer) {
    const auto it = m_tasks.find(timer);
    if (it == m_tasks.end())
        return;
    // Taken out first: the task may schedule again (on this very timer) or destroy its own
    // context.
    const Task task = std::move(it.value());
    m_tasks.erase(it);
    m_running.remove(task.id);
    m_idle.push_back(timer);
    if (task.context)
        task.fn();
}

void TimerScheduler::cancel(TaskId id) {
    QTimer* const timer = m_running.take(id);
    if (!timer)
        return;
    timer->stop();
    m_tasks.remove(timer);
    m_idle.push_back(timer);
}
