#pragma once

#include "store/scheduler.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <utility>

// Time for store tests: a wall clock and a monotonic clock that move only when the test says
// so, and a scheduler whose tasks run in time order (ties in the order they were scheduled) as
// the test advances the clocks.
class VirtualTimeline final : public Scheduler {
public:
    explicit VirtualTimeline(QDateTime start);

    QDateTime wall() const;
    double monotonic() const { return 1000 + m_elapsed; }
    double elapsed() const { return m_elapsed; }
    // Moves only the wall clock (a user setting the device's clock).
    void shiftWall(double seconds) { m_wallShift += seconds; }

    TaskId after(QObject* context, double seconds, std::function<void()> fn) override;
    void cancel(TaskId id) override;

    // Runs every task due within the next `seconds`, each at its own time, then stops there.
    // Queued Qt events are delivered after each task.
    void advance(double seconds);
    // The number of tasks waiting.
    std::size_t waiting() const { return m_tasks.size(); }
    // The number of tasks run so far: each is a wake-up of the app.
    std::size_t ran() const { return m_ran; }

private:
    struct Task {
        QPointer<QObject> context;
        std::function<void()> fn;
    };
    QDateTime m_start;
    double m_elapsed = 0;
    double m_wallShift = 0;
    TaskId m_nextId = 0;
    std::size_t m_ran = 0;
    // (due, id) keeps time order and, at equal times, scheduling order.
    std::map<std::pair<double, TaskId>, Task> m_tasks;
};
