/*
 * Keeps simulated time as one elapsed count and runs scheduled callbacks from an ordered map when
 * advance moves the count forward. wall adds the count and any manual shift to the start time,
 * rounded to milliseconds.
 */
#include "virtualtimeline.h"

#include <QCoreApplication>

#include <cmath>

VirtualTimeline::VirtualTimeline(QDateTime start) : m_start(std::move(start)) {}

QDateTime VirtualTimeline::wall() const {
    return m_start.addMSecs(std::llround((m_elapsed + m_wallShift) * 1000));
}

Scheduler::TaskId VirtualTimeline::after(QObject* context, double seconds,
                                         std::function<void()> fn) {
    const TaskId id = ++m_nextId;
    // A negative pause counts as zero, so no task is due before the present.
    m_tasks.emplace(std::pair(m_elapsed + std::max(seconds, 0.0), id),
                    Task{context, std::move(fn)});
    return id;
}

void VirtualTimeline::cancel(TaskId id) {
    for (auto it = m_tasks.begin(); it != m_tasks.end(); ++it) {
        if (it->first.second == id) {
            m_tasks.erase(it);
            return;
        }
    }
}

void VirtualTimeline::advance(double seconds) {
    const double target = m_elapsed + seconds;
    QCoreApplication::processEvents();
    // A small tolerance keeps sums of 0.25 s steps from missing their moment.
    while (!m_tasks.empty() && m_tasks.begin()->first.first <= target + 1e-9) {
        // The task leaves the map before it runs, so its callback can schedule or cancel others
        // freely.
        auto node = m_tasks.extract(m_tasks.begin());
        m_elapsed = std::max(m_elapsed, node.key().first);
        ++m_ran;
        if (node.mapped().context)
            node.mapped().fn();
        QCoreApplication::processEvents();
    }
    m_elapsed = target;
}
