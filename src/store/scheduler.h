#pragma once

#include <QtGlobal>

#include <functional>

class QObject;

// Runs callbacks later on the main thread. A task whose context object is gone by then is
// dropped, so nothing scheduled for the store outlives it. Production uses Qt timers; tests use
// a virtual timeline that fires due tasks in time order.
class Scheduler {
public:
    using TaskId = quint64;

    virtual ~Scheduler() = default;
    // Runs fn once, `seconds` from now (0 or less: at the next turn), unless cancelled first.
    virtual TaskId after(QObject* context, double seconds, std::function<void()> fn) = 0;
    // A task that already ran or was cancelled is ignored.
    virtual void cancel(TaskId id) = 0;
};
