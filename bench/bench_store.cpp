// The main thread's share of one large day-data answer (about 0.85 MB) going through the store:
// the answer's completion (checked and handed to the worker) and the continuation that applies
// the decoded answer, beside what reading it on the main thread would cost.
#include "benchclock.h"
#include "demosim.h"

#include "client/keychainstore.h"
#include "client/settingsstore.h"
#include "model/jsonread.h"
#include "store/dashboardstore.h"
#include "store/timerscheduler.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

// Answers each request at once with the body the benchmark sets, when told to.
class InstantTransport final : public HttpTransport {
public:
    RequestId send(const HttpRequest&, Completion done) override {
        m_done = std::move(done);
        return ++m_id;
    }
    void cancel(RequestId) override {}
    void complete(const QByteArray& body) {
        HttpAnswer answer;
        answer.status = 200;
        answer.headers = {{"Content-Type", "application/json"}};
        answer.body = body;
        auto done = std::move(m_done);
        done(std::move(answer));
    }

private:
    RequestId m_id = 0;
    Completion m_done;
};

class NoKeychain final : public KeychainStore {
protected:
    void readItem(Key, std::function<void(std::optional<QByteArray>)> done) override {
        done(QByteArray("token"));
    }
    void deleteItem(Key, std::function<void()> done) override { done(); }
    void addItem(Key, const QByteArray&, std::function<void(bool)> done) override { done(true); }
};

struct Split {
    double completion = 0;
    double apply = 0;
};

Split measure(DashboardStore& store, InstantTransport& transport, const QByteArray& body,
              bool combined) {
    std::vector<double> completion;
    std::vector<double> apply;
    for (int i = 0; i < 21; ++i) {
        store.refreshData();
        auto t0 = std::chrono::steady_clock::now();
        transport.complete(body);
        auto t1 = std::chrono::steady_clock::now();
        completion.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        QThread::msleep(80); // the worker reads the answer meanwhile
        t0 = std::chrono::steady_clock::now();
        QCoreApplication::processEvents();
        t1 = std::chrono::steady_clock::now();
        apply.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (combined) { // the MGC answer that follows
            transport.complete(body);
            QThread::msleep(80);
            QCoreApplication::processEvents();
        }
    }
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    return {median(completion), median(apply)};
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
    SettingsStore settings(
        std::make_unique<QSettings>(dir.filePath("prefs.ini"), QSettings::IniFormat), keychain);
    settings.setBaseURL("https://dash.test");
    while (!settings.keychainLoaded())
        QCoreApplication::processEvents();

    for (const bool combined : {false, true}) {
        TimerScheduler scheduler;
        InstantTransport transport;
        StoreEnvironment env;
        env.wallClock = [] { return QDateTime::currentDateTimeUtc(); };
        env.monotonic = SplashModel::systemUptime;
        env.scheduler = &scheduler;
        env.transport = &transport;
        settings.setInstrument(combined ? InstrumentChoice::all : InstrumentChoice::gc);
        DashboardStore store(env);
        store.begin(&settings);
        const Split split = measure(store, transport, body, combined);
        std::printf("%s\n",
                    combined ? "combined view (GC answer merged with MGC)" : "one instrument");
        printRow("  main thread: answer completion", split.completion);
        printRow("  main thread: apply the read answer", split.apply);
    }
    return 0;
}
