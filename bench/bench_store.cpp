// The main thread's share of one large day-data answer (about 0.85 MB) going through the store:
// the answer's completion (checked and handed to the worker) and the continuation that applies
// the read answer (in the combined view also the MGC answer that follows), beside what reading
// the answer on the main thread would cost.
#include "benchclock.h"
#include "demosim.h"

#include "client/keychainstore.h"
#include "client/preferences.h"
#include "client/settingsstore.h"
#include "model/jsonread.h"
#include "store/dashboardstore.h"
#include "store/timerscheduler.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <utility>

namespace {

// Answers each request at once with the body the benchmark sets, when told to.
class InstantTransport final : public HttpTransport {
public:
    // Only the completion is kept; the request itself is ignored and nothing is answered until
    // complete(). The benchmark can thus wait for a request first and time its answer separately.
    // A later send() replaces the completion held.
    RequestId send(const HttpRequest&, Completion done) override {
        m_done = std::move(done);
        // The count goes up before it is returned, so the first request gets 1.
        return ++m_id;
    }
    void cancel(RequestId) override {}
    bool pending() const { return bool(m_done); }
    void complete(const QByteArray& body) {
        HttpAnswer answer;
        answer.status = 200;
        answer.headers = {{"Content-Type", "application/json"}};
        answer.body = body;
        // The member is emptied before the call, so a completion that sends the next request from
        // inside itself leaves that request's completion in place, and pending() then reports the
        // new one.
        auto done = std::exchange(m_done, nullptr);
        done(std::move(answer));
    }

private:
    RequestId m_id = 0;
    Completion m_done;
};

// Each operation calls back before it returns, and a read gives the same fixed token whatever was
// added or deleted, so loading the settings needs no system keychain.
class NoKeychain final : public KeychainStore {
protected:
    void readItem(Key, std::function<void(std::optional<QByteArray>)> done) override {
        done(QByteArray("token"));
    }
    void deleteItem(Key, std::function<void()> done) override { done(); }
    void addItem(Key, const QByteArray&, std::function<void(bool)> done) override { done(true); }
};

// Medians in microseconds. altApply stays 0 for a single instrument, and main() prints its row
// only in the combined view.
struct Split {
    double completion = 0;
    double apply = 0;
    double altApply = 0; // the combined view's MGC answer
};

double micros(std::chrono::steady_clock::time_point from,
              std::chrono::steady_clock::time_point to) {
    // The double keeps fractions of a microsecond: 1500 ns gives 1.5.
    return std::chrono::duration<double, std::micro>(to - from).count();
}

// Runs the main thread's queue until `reached` holds and returns the duration of the one pass
// that got there: what the main thread spent on it, without the waiting for the worker.
template <class F> double pumpUntil(F reached) {
    // With 100 us of sleep after each failed pass, the loop waits at least about 10 s before it
    // gives up and ends the benchmark.
    for (int i = 0; i < 100000; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        QCoreApplication::processEvents();
        const auto t1 = std::chrono::steady_clock::now();
        // The condition is tested after the queue has run, so one pass is made even when it held
        // from the start.
        if (reached())
            return micros(t0, t1);
        // Outside the timed span, so giving the worker time to finish does not count.
        QThread::usleep(100);
    }
    std::fprintf(stderr, "the store never got there\n");
    std::exit(1);
}

// Takes a copy, since nth_element reorders it, and needs at least one sample. The 21 samples of
// measure() give index 10, the eleventh smallest; an even count gives the upper of the two middle
// ones.
double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

Split measure(DashboardStore& store, InstantTransport& transport, const QByteArray& body,
              bool combined) {
    // The counters only grow; each round compares them with a value noted in that round, so
    // earlier signals do not end its wait.
    int applied = 0;
    int altApplied = 0;
    QObject::connect(&store, &DashboardStore::dataChanged, [&] { ++applied; });
    QObject::connect(&store, &DashboardStore::altDataChanged, [&] { ++altApplied; });
    std::vector<double> completion;
    std::vector<double> apply;
    std::vector<double> altApply;
    for (int i = 0; i < 21; ++i) {
        store.refreshData();
        pumpUntil([&] { return transport.pending(); });
        const auto t0 = std::chrono::steady_clock::now();
        transport.complete(body);
        const auto t1 = std::chrono::steady_clock::now();
        completion.push_back(micros(t0, t1));
        // Noted after the completion has returned: a signal raised inside complete() would belong
        // to the completion's time, and the wait below ends only on one raised while the queue
        // runs.
        const int before = applied;
        apply.push_back(pumpUntil([&] { return applied > before; }));
        if (combined) { // the MGC answer that follows
            // This request has to be answered within the round. Left open, it would make pending()
            // true at the start of the next one, and its completion would be timed as that of the
            // GC answer.
            pumpUntil([&] { return transport.pending(); });
            transport.complete(body);
            const int altBefore = altApplied;
            altApply.push_back(pumpUntil([&] { return altApplied > altBefore; }));
        }
    }
    // altApply is empty for a single instrument, and median() cannot take an empty vector.
    return {median(completion), median(apply), combined ? median(altApply) : 0};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QByteArray body = DemoSim::largeDayDataJson(20261214);
    std::printf("day-data answer: %lld bytes\n", static_cast<long long>(body.size()));

    printRow("read on the main thread (decode)", medianMicros(
                                                     [&] {
                                                         auto decoded =
                                                             JsonRead::decode<DashboardData>(body);
                                                         (void)decoded;
                                                     },
                                                     21));
    const auto decoded = JsonRead::decode<DashboardData>(body).value;
    printRow("fill from the previous answer",
             medianMicros(
                 [&] {
                     auto filled = DashboardData::fillingShared(*decoded, decoded);
                     (void)filled;
                 },
                 21));

    NoKeychain keychain;
    SettingsStore settings(std::make_unique<Preferences>(dir.filePath("prefs.ini")), keychain);
    settings.setBaseURL("https://dash.test");
    // Running the queue here lets a load that finishes through queued events land before a store
    // begins with these settings.
    while (!settings.keychainLoaded())
        QCoreApplication::processEvents();

    for (const bool combined : {false, true}) {
        // The scheduler and the transport are declared before the store that gets pointers to
        // them, so they are destroyed after it. Each view starts with fresh ones, and no request
        // carries over.
        TimerScheduler scheduler;
        InstantTransport transport;
        StoreEnvironment env;
        env.wallClock = [] { return QDateTime::currentDateTimeUtc(); };
        env.monotonic = SplashModel::systemUptime;
        env.scheduler = &scheduler;
        env.transport = &transport;
        // Chosen before the store begins, so begin() already meets the view to be measured.
        settings.setInstrument(combined ? InstrumentChoice::all : InstrumentChoice::gc);
        DashboardStore store(env);
        store.begin(&settings);
        const Split split = measure(store, transport, body, combined);
        std::printf("%s\n",
                    combined ? "combined view (GC answer merged with MGC)" : "one instrument");
        printRow("  main thread: answer completion", split.completion);
        printRow("  main thread: apply the read answer", split.apply);
        if (combined)
            printRow("  main thread: apply the MGC answer", split.altApply);
    }
    return 0;
}
