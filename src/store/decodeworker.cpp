#include "store/decodeworker.h"

#include <QMetaObject>

DecodeWorker::DecodeWorker() {
    // One thread keeps the continuations in order.
    m_pool.setMaxThreadCount(1);
}

DecodeWorker::~DecodeWorker() {
    m_pool.waitForDone();
}

void DecodeWorker::run(qsizetype bodySize, QObject* context, std::function<void()> work,
                       std::function<void()> then) {
    if (bodySize < workerThreshold) {
        work();
        then();
        return;
    }
    ++*m_unfinished;
    // Counts down when the continuation has run, or is dropped with its context.
    std::shared_ptr<void> finished(nullptr, [unfinished = m_unfinished](void*) { --*unfinished; });
    m_pool.start([context, work = std::move(work), then = std::move(then),
                  finished = std::move(finished)]() mutable {
        work();
        // A posted call is dropped with its context if that goes first.
        QMetaObject::invokeMethod(
            context, [then = std::move(then), finished = std::move(finished)]() mutable { then(); },
            Qt::QueuedConnection);
    });
}

void DecodeWorker::release(std::vector<std::shared_ptr<const void>> held) {
    m_pool.start([held = std::move(held)]() mutable { held.clear(); });
}
