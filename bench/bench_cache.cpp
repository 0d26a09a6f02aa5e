// Scrubbing an answer for the disk cache: a hostile or broken server may send thousands of
// account numbers, and the one cache-writer thread (which the app's exit waits for) scrubs
// every string of the answer against all of them.
#include "benchclock.h"

#include "store/diskcache.h"

#include <QByteArray>

#include <cstdio>

namespace {

// `count` distinct account numbers, each under an account key and quoted in a log line.
QByteArray answerWithAccounts(int count) {
    QByteArray out = "{\"accounts\":[";
    for (int i = 0; i < count; ++i) {
        const QByteArray number = QByteArray::number(4'100'000'000LL + i * 7919LL);
        if (i)
            out += ',';
        out += "{\"account\":\"" + number + "\",\"msg\":\"fill on " + number + "\"}";
    }
    return out + "]}";
}

} // namespace

int main() {
    for (const int count : {4'000, 16'000}) {
        const QByteArray body = answerWithAccounts(count);
        char label[64];
        std::snprintf(label, sizeof label, "scrub %d account numbers (%lld KB)", count,
                      static_cast<long long>(body.size() / 1024));
        printRow(label, medianMicros(
                            [&] {
                                const auto cleaned = DiskCache::sanitize(body);
                                if (!cleaned)
                                    std::abort();
                            },
                            3));
    }
    return 0;
}
