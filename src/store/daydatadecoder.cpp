#include "store/daydatadecoder.h"

#include <QMetaObject>

DayDataDecoder::DayDataDecoder() {
    // One thread keeps the results in order.
    m_pool.setMaxThreadCount(1);
}

DayDataDecoder::~DayDataDecoder() {
    m_pool.waitForDone();
}

void DayDataDecoder::decode(const QByteArray& body, QObject* context, Done done) {
    if (body.size() < workerThreshold) {
        done(JsonRead::decode<DashboardData>(body));
        return;
    }
    m_pool.start([body, context, done = std::move(done)]() mutable {
        auto decoded = JsonRead::decode<DashboardData>(body);
        // Posted to the context: dropped if it is destroyed before the event is delivered. The
        // owner waits for this pool before it goes, so the context is alive while we post.
        QMetaObject::invokeMethod(
            context,
            [done = std::move(done), decoded = std::move(decoded)]() mutable {
                done(std::move(decoded));
            },
            Qt::QueuedConnection);
    });
}
