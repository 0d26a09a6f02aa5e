// A large day on screen: the main thread's time per applied day-data answer and its longest
// stall, with the Trades tab showing 20, 200 and 2,000 trades (the newest trade's close moving
// from answer to answer) and the Journal tab showing 100 and 10,000 feed rows (a new row at
// the head each answer). Every answer is sent in full, as by a dashboard without the narrow
// form. The day is the tests' full day-data fixture with its trades, signals and feed scaled.
//
// Main-thread time is every event the main thread delivers (the worker's read arriving, the
// view models' refresh, the list's delegates, layout and the frame) from an answer until the
// screen is quiet again; a stall is the longest of those single deliveries. Both are given in
// wall time and in the main thread's own processor time, which a busy machine does not inflate.
#include "app/appcontext.h"
#include "client/preferences.h"
#include "platform/fakeownerauthenticator.h"
#include "storerig.h"
#include "tourseen.h"
#include "ui/kitfont.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

namespace {

// Times every event the main thread delivers at the outermost level.
class TimedApp final : public QGuiApplication {
public:
    using QGuiApplication::QGuiApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (m_depth > 0 || QThread::currentThread() != thread())
            return QGuiApplication::notify(receiver, event);
        ++m_depth;
        QElapsedTimer timer;
        timer.start();
        const double cpu0 = threadCpuMs();
        const bool result = QGuiApplication::notify(receiver, event);
        add(double(timer.nsecsElapsed()) / 1e6, threadCpuMs() - cpu0);
        --m_depth;
        return result;
    }

    static double threadCpuMs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }

    void add(double ms, double cpuMs) {
        total += ms;
        longest = std::max(longest, ms);
        cpuTotal += cpuMs;
        cpuLongest = std::max(cpuLongest, cpuMs);
    }
    void reset() {
        total = 0;
        longest = 0;
        cpuTotal = 0;
        cpuLongest = 0;
    }

    double total = 0;
    double longest = 0;
    double cpuTotal = 0;
    double cpuLongest = 0;

private:
    int m_depth = 0;
};

QJsonObject fixture() {
    QFile file(QStringLiteral(QM_FIXTURE_DIR "/daydata_full.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no day-data fixture\n");
        std::exit(1);
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString stamp(int secondsAfterStart) {
    return QDateTime(QDate(2025, 3, 14), QTime(0, 0), Qt::UTC)
        .addSecs(secondsAfterStart)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The fixture's day with `count` trades, each with its signal; answer `k` moves the newest
// trade's close.
QJsonObject tradesDay(const QJsonObject& base, int count, int k) {
    QJsonObject day = base;
    QJsonArray trades;
    QJsonArray signalList;
    const int step = 32400 / count; // all of them close before the fixture's now
    for (int i = 0; i < count; ++i) {
        const bool isLong = i % 2 == 0;
        const double entry = 2960.0 + (i % 97) * 0.1;
        const double move = (i % 3 == 0 ? -2.3 : 3.1) + (i == count - 1 ? 0.1 * k : 0.0);
        const double exit = isLong ? entry + move : entry - move;
        const double net = move * 10 - 1.5;
        trades.append(QJsonObject{{"idx", i + 1},
                                  {"dir", isLong ? "LONG" : "SHORT"},
                                  {"qty", 1},
                                  {"entry", entry},
                                  {"exit", exit},
                                  {"net", net},
                                  {"openUtc", stamp(i * step)},
                                  {"closeUtc", stamp(i * step + step / 2)},
                                  {"est", false},
                                  {"feesUsd", 1.5}});
        signalList.append(QJsonObject{{"idx", 10 * i + 5},
                                      {"ms", 1741910400000.0 + i * step * 1000.0},
                                      {"dir", isLong ? "LONG" : "SHORT"},
                                      {"outcome", "trade"},
                                      {"entry", entry},
                                      {"net", net},
                                      {"r", move / 4.0},
                                      {"rr", 2.0}});
    }
    day.insert("trades", trades);
    day.insert("signals", signalList);
    QJsonObject stats = day.value("stats").toObject();
    stats.insert("trades", count);
    stats.insert("signals", count);
    day.insert("stats", stats);
    return day;
}

// The fixture's day with a feed of `count` rows, the newest first; answer `k` adds one at the
// head and the oldest leaves.
QJsonObject feedDay(const QJsonObject& base, int count, int k) {
    QJsonObject day = base;
    const QJsonArray sample = base.value("feed").toArray();
    QJsonArray feed;
    for (int i = 0; i < count; ++i) {
        const int idx = count + k - i;
        QJsonObject row = sample[idx % sample.size()].toObject();
        row.insert("idx", idx);
        row.insert("msg",
                   row.value("msg").toString() + QStringLiteral(" #") + QString::number(idx));
        feed.append(row);
    }
    day.insert("feed", feed);
    day.insert("feedCounts", QJsonObject{{"all", count}, {"trade", count / 3}, {"sys", count / 2}});
    return day;
}

struct Figures {
    double medianMs = 0;
    double worstMs = 0;
    double stallMs = 0;
    double cpuMedianMs = 0;
    double cpuStallMs = 0;
};

class Scene {
public:
    explicit Scene(const QByteArray& qml) {
        m_preferences =
            std::make_unique<Preferences>(m_rig.dir.filePath(QStringLiteral("app.ini")));
        markTourSeen(*m_preferences);
        m_context =
            std::make_unique<AppContext>(*m_rig.settings, *m_rig.store, m_auth, *m_preferences);
        AppContext::setInstance(m_context.get());
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(m_engine.get());
        component.setData(qml, QUrl());
        m_root.reset(component.create());
        if (!m_root) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            std::exit(1);
        }
        QObject::connect(m_rig.store.get(), &DashboardStore::dataChanged, [this] { ++m_applied; });
    }
    ~Scene() {
        m_root.reset();
        m_engine.reset();
        AppContext::setInstance(nullptr);
    }

    // One answer with this day, and everything the main thread does until it has shown it.
    void apply(TimedApp& app, const QByteArray& body) {
        m_rig.store->refreshData();
        const int before = m_applied;
        app.reset();
        QElapsedTimer sync;
        sync.start();
        const double cpu0 = TimedApp::threadCpuMs();
        m_rig.answer(QStringLiteral("/api/data"), body);
        app.add(double(sync.nsecsElapsed()) / 1e6, TimedApp::threadCpuMs() - cpu0);
        QElapsedTimer waited;
        waited.start();
        // The answer is read on the worker; then the screen settles and draws its frame.
        while (m_applied == before && waited.elapsed() < 20000)
            pump(app);
        waited.restart();
        while (waited.elapsed() < 120)
            pump(app);
    }

private:
    static void pump(TimedApp& app) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QElapsedTimer timer;
        timer.start();
        const double cpu0 = TimedApp::threadCpuMs();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.add(double(timer.nsecsElapsed()) / 1e6, TimedApp::threadCpuMs() - cpu0);
        QThread::usleep(500);
    }

    StoreRig m_rig;
    FakeOwnerAuthenticator m_auth;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_root;
    int m_applied = 0;
};

Figures run(TimedApp& app, const char* screen, const std::function<QJsonObject(int)>& day) {
    const QByteArray qml = QByteArrayLiteral("import QtQuick\nimport Quillowmarsten\n"
                                             "Window { width: 390; height: 844; visible: true\n") +
                           screen + QByteArrayLiteral(" { anchors.fill: parent } }\n");
    Scene scene(qml);
    constexpr int warmup = 3;
    constexpr int measured = 15;
    std::vector<double> totals;
    std::vector<double> cpuTotals;
    Figures figures;
    for (int k = 0; k < warmup + measured; ++k) {
        const QByteArray body = QJsonDocument(day(k)).toJson(QJsonDocument::Compact);
        scene.apply(app, body);
        if (k < warmup)
            continue;
        totals.push_back(app.total);
        cpuTotals.push_back(app.cpuTotal);
        figures.cpuStallMs = std::max(figures.cpuStallMs, app.cpuLongest);
        figures.worstMs = std::max(figures.worstMs, app.total);
        figures.stallMs = std::max(figures.stallMs, app.longest);
    }
    std::nth_element(totals.begin(), totals.begin() + measured / 2, totals.end());
    figures.medianMs = totals[measured / 2];
    std::nth_element(cpuTotals.begin(), cpuTotals.begin() + measured / 2, cpuTotals.end());
    figures.cpuMedianMs = cpuTotals[measured / 2];
    return figures;
}

void print(const QString& what, const Figures& f) {
    const QString line = what.leftJustified(30) +
                         QString::number(f.medianMs, 'f', 1).rightJustified(10) +
                         QString::number(f.worstMs, 'f', 1).rightJustified(10) +
                         QString::number(f.stallMs, 'f', 1).rightJustified(10) +
                         QString::number(f.cpuMedianMs, 'f', 1).rightJustified(10) +
                         QString::number(f.cpuStallMs, 'f', 1).rightJustified(10);
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApp app(argc, argv);
    KitFont::install();
    const QJsonObject base = fixture();

    std::printf("%s\n", qPrintable(QStringLiteral("main thread per answer, ms").leftJustified(30) +
                                   QStringLiteral("median").rightJustified(10) +
                                   QStringLiteral("worst").rightJustified(10) +
                                   QStringLiteral("stall").rightJustified(10) +
                                   QStringLiteral("cpu").rightJustified(10) +
                                   QStringLiteral("cpu stall").rightJustified(10)));
    // A word on the command line runs only the cases whose name holds it (for a profiler).
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto wanted = [&](const QString& name) { return name.contains(only); };
    for (const int count : {20, 200, 2000}) {
        const QString name =
            QStringLiteral("Trades, ") + QString::number(count) + QStringLiteral(" trades");
        if (wanted(name))
            print(name, run(app, "TradesView", [&](int k) { return tradesDay(base, count, k); }));
    }
    for (const int count : {100, 10000}) {
        const QString name =
            QStringLiteral("Journal, ") + QString::number(count) + QStringLiteral(" feed rows");
        if (wanted(name))
            print(name, run(app, "JournalView", [&](int k) { return feedDay(base, count, k); }));
    }
    return 0;
}
