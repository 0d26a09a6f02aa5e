#pragma once

#include "model/dashboarddata.h"
#include "model/jsonread.h"

#include <QByteArray>
#include <QObject>
#include <QThreadPool>

#include <functional>

// Decodes day-data answers. A small body is read at once; a large one on a worker thread, with
// the result handed back on the context object's thread, so the main thread never stalls on a
// full answer. Results come back in the order the bodies were given.
class DayDataDecoder {
public:
    using Done = std::function<void(JsonRead::Decoded<DashboardData>)>;

    // Bodies from this size on go to the worker (decoding runs at roughly 100 MB/s in a
    // release build, so this keeps the main thread's share under a millisecond).
    static constexpr qsizetype workerThreshold = 64 * 1024;

    DayDataDecoder();
    ~DayDataDecoder(); // waits for the worker

    DayDataDecoder(const DayDataDecoder&) = delete;
    DayDataDecoder& operator=(const DayDataDecoder&) = delete;

    // `done` runs on `context`'s thread: at once for a small body, later for a large one, and
    // never once `context` is gone.
    void decode(const QByteArray& body, QObject* context, Done done);

    void waitForDone() { m_pool.waitForDone(); }

private:
    QThreadPool m_pool;
};
