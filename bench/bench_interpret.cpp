// Cost of the derivations the screens run on every redraw, over the large day answer.
#include "demosim.h"
#include "interpret/alltime.h"
#include "interpret/insightsday.h"
#include "interpret/instrumentmerge.h"
#include "model/dashboarddata.h"
#include "model/jsonread.h"

#include "benchclock.h"

#include <QDateTime>
#include <QTimeZone>

#include <cstdio>

// Decodes two generated day answers once, outside the timing, then times four derivations on the
// decoded records. The merge takes both days, the other three only the first. If either answer
// does not decode, the run ends with code 1 before any row is printed.
int main() {
    const auto gc = JsonRead::decode<DashboardData>(DemoSim::largeDayDataJson(7)).value;
    const auto mgc = JsonRead::decode<DashboardData>(DemoSim::largeDayDataJson(8)).value;
    if (!gc || !mgc) {
        std::fprintf(stderr, "the fixture does not decode\n");
        return 1;
    }
    // Read once, so every round of the summary and the all-time build works with the same moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Takes a number from each result, so the compiler cannot drop the work.
    volatile std::size_t sink = 0;

    std::printf("large day answer: %zu trades\n", gc->trades ? gc->trades->size() : 0);
    printRow("InstrumentMerge::merge",
             medianMicros([&] { sink = InstrumentMerge::merge(gc, mgc)->trades->size(); }));
    printRow("Insights::dayTrades", medianMicros([&] { sink = Insights::dayTrades(*gc).size(); }));
    printRow("Insights::summary", medianMicros([&] {
                 sink = static_cast<std::size_t>(Insights::summary(*gc, now).count);
             }));
    printRow("AllTime::build", medianMicros([&] {
                 sink = static_cast<std::size_t>(AllTime::build(*gc, now).trades.value_or(0));
             }));
    (void)sink;
    return 0;
}
