// The candle chart's cost: its layout alone, a full frame of the plot as the card shows it
// (offscreen Qt Quick, 390 × 330 at pixel ratio 2, relaid out every frame as during a pinch),
// and a live tick (only the newest candle and the price change).
#include "chart/chartcanvas.h"
#include "chart/chartdraw.h"
#include "chart/chartframe.h"
#include "chart/chartsource.h"
#include "chart/chartviewstate.h"

#include "benchclock.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThreadPool>
#include <QtQml/qqmlextensionplugin.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include <sys/resource.h>

// Builds one fixed synthetic day, then times it in stages: the layout call alone, optionally each
// drawing step, whole window grabs, live ticks, and last relayouts without rendering. The QML view
// state, source and plot are created from a string and driven from C++: the count or the input
// changes, then a grab or a relayout does the work. The stages share that scene, so each sets the
// count it needs before it is timed. Environment variables select the export, parts and profile
// runs, which can end early. The static plugin import makes the QML module available to that
// string.
Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

namespace {

constexpr double t0 = 1765602000; // 2025-12-13 05:00 UTC

// A day of one-minute bars with volume and delta, 5 levels, 5 orders and 30 trades.
ChartInput dayInput() {
    // Everything comes from formulas over the index, with no random numbers, so two runs time the
    // same day and their figures can be compared.
    ChartInput in;
    double price = 2650;
    for (int i = 0; i < 1440; ++i) {
        const double drift = std::sin(i / 37.0) * 0.9 + std::cos(i / 11.0) * 0.4;
        // Each bar opens at the close of the one before, so the series has no price gaps.
        const double o = price;
        const double c = price + drift;
        Bar b;
        b.t = t0 + 60.0 * i;
        b.o = o;
        b.c = c;
        // The wicks reach 0.6 to 1.0 above the body and 0.5 to 0.7 below it, so high and low
        // enclose open and close in every bar.
        b.h = std::max(o, c) + 0.6 + (i % 5) * 0.1;
        b.l = std::min(o, c) - 0.5 - (i % 3) * 0.1;
        // Volume runs from 200 to 1099, and the delta two lines on from -200 to 199, so both signs
        // occur.
        b.v = 200 + (i * 37) % 900;
        b.vKnown = true;
        b.dRaw = ((i * 53) % 400) - 200.0;
        in.bars.push_back(b);
        price = c;
    }
    in.bars.back().src = QStringLiteral("live");
    in.price = in.bars.back().c;
    const double mid = in.bars.back().c;
    in.levels = {{ChartLevelKind::vah, mid + 12},
                 {ChartLevelKind::poc, mid + 3},
                 {ChartLevelKind::val, mid - 9},
                 {ChartLevelKind::long_, mid + 40},
                 {ChartLevelKind::short_, mid - 45}};
    // The entry falls on bar 1400, 39 bars before the newest one.
    const double entryT = t0 + 60 * 1400;
    in.orders = {{ChartOrderKind::entry, mid - 2, entryT},
                 {ChartOrderKind::stop, mid - 8, entryT},
                 {ChartOrderKind::target, mid + 9, entryT},
                 {ChartOrderKind::trail, mid + 4, entryT},
                 {ChartOrderKind::stopInit, mid - 11, entryT}};
    in.entryT = entryT;
    for (int k = 0; k < 30; ++k) {
        // The last mark, k = 29, starts at bar 1325 and exits at bar 1345, inside the 1440 bars. A
        // larger step or more marks must keep at + 20 below 1440.
        const int at = 20 + k * 45;
        const Bar& b = in.bars[std::size_t(at)];
        ChartTradeMark mark;
        mark.isLong = k % 2 == 0;
        mark.entry = b.c;
        mark.exit = in.bars[std::size_t(at + 20)].c;
        mark.openT = b.t + 15;
        mark.closeT = b.t + 20 * 60;
        // Win or loss follows the index, not the prices: every third mark is a loss whatever its
        // entry and exit say.
        mark.win = k % 3 != 0;
        in.trades.push_back(mark);
    }
    in.instrument = QStringLiteral("GC");
    return in;
}

// medianMicros gives microseconds; dividing by 1000 gives the milliseconds printed at the end.
template <class F> double medianMs(F&& call, int rounds) {
    return medianMicros(call, rounds) / 1000;
}

// Processor time of the whole process (all threads) per call: on a machine shared with busy
// builds the wall time mostly measures waiting for a core.
template <class F> double cpuMs(F&& call, int rounds) {
    const auto cpu = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
               (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    };
    // The clock is read once before and once after all rounds, so the result is a mean, unlike the
    // medians elsewhere. With several pool threads it can exceed the wall time of a call.
    const double start = cpu();
    for (int i = 0; i < rounds; ++i)
        call();
    return (cpu() - start) / rounds;
}

// The fixture as JSON, so that another chart can be fed the very same day.
bool exportInput(const ChartInput& in, const QString& path) {
    QJsonArray bars;
    for (const Bar& b : in.bars)
        bars.append(QJsonObject{{"t", b.t},
                                {"o", b.o},
                                {"h", b.h},
                                {"l", b.l},
                                {"c", b.c},
                                {"v", b.v},
                                {"d", b.dRaw.value_or(0)}});
    QJsonArray levels;
    for (const ChartLevel& l : in.levels)
        levels.append(QJsonObject{{"kind", raw(l.kind).toLower()}, {"price", l.price}});
    // Indexed by the numeric value of the order kind, so the names must stay in the order of that
    // enum, and a new kind needs an entry here.
    static const char* const orderKinds[] = {"entry", "stop", "target", "trail", "stopInit"};
    QJsonArray orders;
    for (const ChartOrder& o : in.orders)
        orders.append(QJsonObject{{"kind", orderKinds[int(o.kind)]}, {"price", o.price}});
    QJsonArray trades;
    for (const ChartTradeMark& m : in.trades)
        trades.append(QJsonObject{{"isLong", m.isLong},
                                  {"entry", m.entry},
                                  {"exit", m.exit.value_or(m.entry)},
                                  {"openT", m.openT},
                                  {"closeT", m.closeT.value_or(m.openT)},
                                  {"win", m.win}});
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    out.write(QJsonDocument(QJsonObject{{"bars", bars},
                                        {"levels", levels},
                                        {"orders", orders},
                                        {"trades", trades},
                                        {"price", in.price.value_or(0)}})
                  .toJson(QJsonDocument::Compact));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Both variables must be set before the application object exists, because Qt reads them while
    // it starts up.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QGuiApplication app(argc, argv);
    // One pool thread, as the app keeps it: the layers are painted on the same thread every
    // frame, with warm per-thread font and glyph caches. BENCH_POOL sets another count.
    QThreadPool::globalInstance()->setMaxThreadCount(
        qEnvironmentVariableIsSet("BENCH_POOL") ? qEnvironmentVariableIntValue("BENCH_POOL") : 1);
    const ChartInput input = dayInput();
    // The variable's value is the path to write. The run ends here, before anything is timed.
    if (qEnvironmentVariableIsSet("BENCH_EXPORT"))
        return exportInput(input, qEnvironmentVariable("BENCH_EXPORT")) ? 0 : 1;
    // Volatile, so the compiler has to store each result and cannot drop the layout work as
    // unused.
    volatile double sink = 0;

    // Layout alone: the frame with its pane series over all 1440 bars.
    const double layoutMs = medianMs(
        [&] {
            const auto f = ChartLayout::frame(input.bars, 1440, 0, input.price, input.levels,
                                              input.orders, false, 390, 330, 22, 8, {},
                                              ChartPanelMode::volume, std::nullopt);
            sink = f ? f->pitch + double(f->series->values.size()) : 0;
        },
        401);

    if (qEnvironmentVariableIsSet("BENCH_PARTS")) {
        const auto f =
            ChartLayout::frame(input.bars, 1440, 0, input.price, input.levels, input.orders, false,
                               390, 330, 22, 8, {}, ChartPanelMode::volume, std::nullopt);
        // 780 × 660 pixels at ratio 2 give the same 390 × 330 logical area as the plot, so the
        // drawing code works in its usual coordinates.
        QImage img(780, 660, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(2);
        const ChartDrawContext c{*f, input, ThemeID::gold, true, std::nullopt, true};
        // Every round opens a new painter, so each row includes that set-up. The image is not
        // cleared between rounds or parts; the drawing piles up on what is already there.
        const auto part = [&](const char* name, auto&& fn) {
            printRow(name, medianMicros([&] {
                         QPainter p(&img);
                         p.setRenderHint(QPainter::Antialiasing);
                         fn(p);
                     }));
        };
        part("fill", [&](QPainter&) { img.fill(Qt::transparent); });
        part("background", [&](QPainter& p) { ChartDraw::drawBackground(p, c); });
        part("grid", [&](QPainter& p) { ChartDraw::drawGrid(p, c); });
        part("breaks", [&](QPainter& p) { ChartDraw::drawBreaks(p, c); });
        part("zones", [&](QPainter& p) { ChartDraw::drawZones(p, c); });
        part("levels", [&](QPainter& p) { ChartDraw::drawLevels(p, c); });
        part("candles", [&](QPainter& p) { ChartDraw::drawCandles(p, c, 0, 1440); });
        part("panel", [&](QPainter& p) { ChartDraw::drawPanel(p, c); });
        part("trades", [&](QPainter& p) { ChartDraw::drawTradeMarks(p, c); });
        part("orders", [&](QPainter& p) { ChartDraw::drawOrders(p, c); });
        part("axis", [&](QPainter& p) { ChartDraw::drawAxisTags(p, c, true); });
        // Looked at only within the parts run; without BENCH_PARTS it has no effect.
        if (qEnvironmentVariableIsSet("BENCH_PARTS_ONLY"))
            return 0;
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    // The object names are what findChild looks up below, while the ids only serve the bindings
    // inside the string. Rename an object in both places.
    component.setData("import QtQuick\nimport Quillowmarsten\n"
                      "Item {\n"
                      "  ChartViewState { id: st; objectName: 'st'; initial: 1440 }\n"
                      "  ChartSource { id: src; objectName: 'src'; viewState: st; panel: 0 }\n"
                      "  ChartPlot { objectName: 'plot'; anchors.fill: parent; source: src }\n"
                      "}\n",
                      QUrl());
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) {
        std::fprintf(stderr, "the plot does not load\n");
        return 1;
    }
    QQuickWindow window;
    // This sets the visual parent only. The window does not own the item, which is why each later
    // exit deletes root by hand.
    root->setParentItem(window.contentItem());
    root->setSize(QSizeF(390, 330));
    window.resize(390, 330);
    auto* st = root->findChild<ChartViewState*>(QStringLiteral("st"));
    auto* source = root->findChild<ChartSource*>(QStringLiteral("src"));
    auto* plot = root->findChild<ChartCanvas*>(QStringLiteral("plot"));
    source->setInput(input);
    window.show();
    // The first grab also pays for setting up the renderer and the first paint, so it happens
    // before any timing.
    QImage frame = window.grabWindow();
    // For a profiler: only the relayouts below, BENCH_PROFILE of them, and nothing else.
    if (const int profile = qEnvironmentVariableIntValue("BENCH_PROFILE"); profile > 0) {
        for (int i = 0; i < profile; ++i) {
            // The count has to differ from the previous one for a new layout to be needed: i = 0
            // sets 1439, i = 1 sets 1440, and so on.
            st->setCount(i % 2 ? 1440 : 1439);
            plot->relayout();
        }
        delete root;
        return 0;
    }
    std::printf("pixel ratio %.1f, frame %dx%d px\n", window.effectiveDevicePixelRatio(),
                frame.width(), frame.height());

    // A full frame: a new window every frame (as a pinch gives), laid out, painted, rendered.
    int flip = 0;
    const double fullMs = medianMs(
        [&] {
            // flip runs on through the later loops, so a loop may begin with the count already
            // set. One such round among 201 hardly moves the median.
            st->setCount((flip++ % 2) ? 1440 : 1439);
            frame = window.grabWindow();
        },
        201);
    // Describes the latest repaint only, so it is read straight after the loop. A "no" would mean
    // that the last round left the body out and the figure does not stand for full repaints.
    std::printf("full frame repainted body: %s\n", plot->lastRepaint().body ? "yes" : "no");
    if (qEnvironmentVariableIsSet("BENCH_SAVE"))
        frame.save(QStringLiteral("/tmp/bench_chart_day.png"));

    // The card's own window (Auto, 60 bars) for comparison.
    st->setCount(60);
    const double cardMs = medianMs(
        [&] {
            st->setCount((flip++ % 2) ? 60 : 61);
            frame = window.grabWindow();
        },
        201);

    if (qEnvironmentVariableIsSet("BENCH_SAVE"))
        frame.save(QStringLiteral("/tmp/bench_chart_card.png"));

    // A live tick: the newest candle and the price move, nothing else.
    st->setCount(1440);
    // Paints the return to 1440 bars now; otherwise the first tick would carry that whole
    // relayout.
    frame = window.grabWindow();
    ChartInput live = input;
    int step = 0;
    const double tickMs = medianMs(
        [&] {
            // Each tick starts from the fixture's close, not from the last tick, so the price
            // swings 0.1 either side of it and never drifts. The newest bar's wicks reach 1.0
            // above and 0.7 below its body, so its high and low still hold.
            const double c = input.bars.back().c + ((step++ % 2) ? 0.1 : -0.1);
            live.bars.back().c = c;
            live.price = c;
            source->setInput(live);
            frame = window.grabWindow();
        },
        201);
    std::printf("live tick repainted body: %s\n", plot->lastRepaint().body ? "yes" : "no");

    // The layers alone, without rendering the window (what the tick and a relayout cost before
    // the renderer).
    const double relayoutMs = medianMs(
        [&] {
            st->setCount((flip++ % 2) ? 1440 : 1439);
            plot->relayout();
        },
        201);

    const double relayoutCpuMs = cpuMs(
        [&] {
            st->setCount((flip++ % 2) ? 1440 : 1439);
            plot->relayout();
        },
        401);

    // A live tick without rendering: only the live layers are painted again.
    st->setCount(1440);
    // As before the rendered ticks, the change of count is painted before the timing starts.
    plot->relayout();
    const double tickRelayoutMs = medianMs(
        [&] {
            const double c = input.bars.back().c + ((step++ % 2) ? 0.1 : -0.1);
            live.bars.back().c = c;
            live.price = c;
            source->setInput(live);
            plot->relayout();
        },
        201);
    std::printf("live tick repainted body, no render: %s\n",
                plot->lastRepaint().body ? "yes" : "no");

    std::printf("plot relayout and paint, no render:          %8.3f ms\n", relayoutMs);
    std::printf("plot relayout and paint, no render, CPU:     %8.3f ms\n", relayoutCpuMs);
    std::printf("live tick relayout and paint, no render:     %8.3f ms\n", tickRelayoutMs);
    std::printf("card window (60 bars) full frame:            %8.3f ms\n", cardMs);
    std::printf("chart layout median ms: %.3f\n", layoutMs);
    std::printf("chart full frame median ms: %.3f\n", fullMs);
    std::printf("chart live tick median ms: %.3f\n", tickMs);
    (void)sink;
    // Root goes while the window and the engine are still alive; both are locals, destroyed only
    // when main returns.
    delete root;
    return 0;
}
