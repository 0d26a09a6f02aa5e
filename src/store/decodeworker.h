#pragma once

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// Keeps the reading of large answers off the main thread. Work for a small body runs at once;
// work for a large one runs on one worker thread, and its continuation comes back on the
// context object's thread, in the order the work was given.
class DecodeWorker {
public:
    // Bodies from this size on go to the worker: a full day-data answer (about 0.85 MB) takes
    // some 10 ms to read in a release build, so anything above this would cost the main thread
    // more than about a millisecond.
    static constexpr qsizetype workerThreshold = 64 * 1024;

    DecodeWorker();
    ~DecodeWorker(); // waits for the worker

    DecodeWorker(const DecodeWorker&) = delete;
    DecodeWorker& operator=(const DecodeWorker&) = delete;

    // `work` must touch only what it owns; `then` runs on `context`'s thread (never once the
    // context is gone). The context's owner must wait for this worker before it goes.
    void run(qsizetype bodySize, QObject* context, std::function<void()> work,
             std::function<void()> then);

    // Drops these references on the worker thread: freeing a large decoded answer costs
    // about as much as reading it.
    void release(std::vector<std::shared_ptr<const void>> held);

    void waitForDone() { m_pool.waitForDone(); }

    // Whether a large answer is being read or its continuation is yet to run: nothing on screen
    // shows that, and a tool that waits for the screens to settle needs to know it.
    bool busy() const { return m_unfinished->load() > 0; }

private:
    QThreadPool m_pool;
    // Shared with the continuations: one dropped with its context may go after this worker.
    std::shared_ptr<std::atomic<int>> m_unfinished = std::make_shared<std::atomic<int>>(0);
};
