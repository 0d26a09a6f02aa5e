#pragma once

#include "store/scheduler.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <vector>

class QTimer;

// The production scheduler: single-shot QTimers on the thread it is used from (the main
// thread). A timer that has fired or was cancelled waits for the next task instead of being
// deleted, so a loop that schedules one pause after another keeps reusing the same timer.
class TimerScheduler final : public QObject, public Scheduler {
    Q_OBJECT
public:
    explicit TimerScheduler(QObject* parent = nullptr);
    ~TimerScheduler() override;

    TaskId after(QObject* context, double seconds, std::function<void()> fn) override;
    void cancel(TaskId id) override;

    // Timers created so far; they are never more than the tasks that ever waited at once.
    int timerCount() const { return m_timerCount; }

private:
    struct Task {
        TaskId id = 0;
        QPointer<QObject> context;
        std::function<void()> fn;
    };
    void fire(QTimer* timer);

    TaskId m_nextId = 0;
    int m_timerCount = 0;
    QHash<TaskId, QTimer*> m_running;
    QHash<QTimer*, Task> m_tasks;
    std::vector<QTimer*> m_idle;
};
