// Decoding cost of the two largest answers against the bare JSON parse of the same bytes.
#include "demosim.h"
#include "model/barspayload.h"
#include "model/dashboarddata.h"
#include "model/jsonread.h"

#include "benchclock.h"

#include <QJsonDocument>

#include <cstdio>
#include <cstdlib>

namespace {

template <class T> void compare(const char* name, const QByteArray& body) {
    volatile bool sink = false;
    const double parse = medianMicros([&] { sink = !QJsonDocument::fromJson(body).isNull(); });
    const double full = medianMicros([&] { sink = JsonRead::decode<T>(body).value.has_value(); });
    if (!JsonRead::decode<T>(body).value) {
        std::fprintf(stderr, "%s: the fixture does not decode\n", name);
        std::exit(1);
    }
    std::printf("%s (%lld bytes)\n", name, static_cast<long long>(body.size()));
    printRow("  QJsonDocument::fromJson alone", parse);
    printRow("  full decode (parse + records)", full);
    std::printf("  ratio full / parse: %.2f\n", full / parse);
}

} // namespace

int main() {
    compare<DashboardData>("/api/data, large day", DemoSim::largeDayDataJson(7));
    compare<BarsPayload>("/api/bars, 1440 bars", DemoSim::barsJson(7, 1440));
    return 0;
}
