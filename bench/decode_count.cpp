// One bare parse or one full decode of a large answer, for an instruction count under
// callgrind (`valgrind --tool=callgrind bench/decode_count parse|decode [data|bars] [rounds]`):
// a busy machine blurs wall times, counts stay put.
#include "demosim.h"
#include "model/barspayload.h"
#include "model/dashboarddata.h"
#include "model/jsonread.h"

#include <QJsonDocument>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Kept out of line so callgrind reports each as one function with its inclusive cost.
[[gnu::noinline]] bool bareParse(const QByteArray& body) {
    return !QJsonDocument::fromJson(body).isNull();
}

template <class T> [[gnu::noinline]] bool fullDecode(const QByteArray& body) {
    return JsonRead::decode<T>(body).value.has_value();
}

} // namespace

int main(int argc, char** argv) {
    const bool bars = argc > 2 && std::strcmp(argv[2], "bars") == 0;
    const QByteArray body = bars ? DemoSim::barsJson(7, 1440) : DemoSim::largeDayDataJson(7);
    const bool decode = argc > 1 && std::strcmp(argv[1], "decode") == 0;
    // More rounds for a sampling profiler (perf record).
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 1;
    bool ok = true;
    for (int i = 0; i < rounds; ++i) {
        if (!decode)
            ok = ok && bareParse(body);
        else if (bars)
            ok = ok && fullDecode<BarsPayload>(body);
        else
            ok = ok && fullDecode<DashboardData>(body);
    }
    if (!ok) {
        std::fprintf(stderr, "the fixture does not decode\n");
        return 1;
    }
    return 0;
}
