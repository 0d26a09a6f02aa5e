// Decoding cost of the two largest answers against the bare JSON parse of the same bytes.
#include "demosim.h"
#include "model/barspayload.h"
#include "model/dashboarddata.h"
#include "model/jsonread.h"

#include "benchclock.h"

#include <QJsonDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

template <class F> double micros(F&& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count();
}

double median(std::vector<double> samples) {
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

template <class T> void compare(const char* name, const QByteArray& body) {
    volatile bool sink = false;
    // The two alternate, round by round: a machine busy with other work slows both alike, so
    // their ratio holds where the times themselves drift.
    constexpr int rounds = 41;
    std::vector<double> parses, fulls;
    for (int i = 0; i < rounds; ++i) {
        parses.push_back(micros([&] { sink = !QJsonDocument::fromJson(body).isNull(); }));
        fulls.push_back(micros([&] { sink = JsonRead::decode<T>(body).value.has_value(); }));
    }
    const double parse = median(parses);
    const double full = median(fulls);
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
