#pragma once

#include "store/scheduler.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QTimer;

// The production scheduler: one precise single-shot QTimer per task, on the thread it is used
// from (the main thread).
class TimerScheduler final : public QObject, public Scheduler {
    Q_OBJECT
public:
    explicit TimerScheduler(QObject* parent = nullptr);
    ~TimerScheduler() override;

    TaskId after(QObject* context, double seconds, std::function<void()> fn) override;
    void cancel(TaskId id) override;

private:
    TaskId m_nextId = 0;
    QHash<TaskId, QPointer<QTimer>> m_timers;
};
