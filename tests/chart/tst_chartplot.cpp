// The plot item in an offscreen window: what it draws where (pixels that matter, not whole
// images), which layers a change repaints, and what its gestures do to the view state.
#include "chart/chartcanvas.h"
#include "chart/chartdraw.h"
#include "chart/chartsource.h"
#include "chart/chartviewstate.h"
#include "chartfixtures.h"
#include "ui/palette.h"

#include <QPainter>
#include <QPixmap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <cmath>

Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

using namespace ChartFixtures;

namespace {

constexpr double t0 = 1765688400; // 2025-12-14 05:00 UTC, 10:00 Tashkent

int distance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// 30 bars alternating up and down between 2000 and 2010, the newest one forming.
ChartInput sampleInput() {
    ChartInput in;
    for (int i = 0; i < 30; ++i) {
        const bool up = i % 2 == 0;
        in.bars.push_back(bar(t0 + 60 * i, up ? 2002 : 2008, 2009, 2001, up ? 2008 : 2002, 100));
    }
    Bar& live = in.bars.back();
    live.o = 2002;
    live.c = 2008;
    live.src = QStringLiteral("live");
    in.price = 2008;
    in.levels = {{ChartLevelKind::vah, 2012}};
    in.instrument = QStringLiteral("GC");
    return in;
}

struct PlotWindow {
    PlotWindow() {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Quillowmarsten\n"
                          "Item {\n"
                          "  ChartViewState { id: st; objectName: 'st' }\n"
                          "  ChartSource { id: src; objectName: 'src'; viewState: st; panel: 0 }\n"
                          "  ChartPlot { objectName: 'plot'; anchors.fill: parent; source: src }\n"
                          "}\n",
                          QUrl());
        root = qobject_cast<QQuickItem*>(component.create());
        if (!root) {
            qWarning() << component.errors();
            return;
        }
        root->setParentItem(window.contentItem());
        root->setSize(QSizeF(390, 330));
        window.resize(390, 330);
        window.setColor(Qt::black);
        st = root->findChild<ChartViewState*>(QStringLiteral("st"));
        source = root->findChild<ChartSource*>(QStringLiteral("src"));
        plot = root->findChild<ChartCanvas*>(QStringLiteral("plot"));
    }
    ~PlotWindow() { delete root; }

    bool show(const ChartInput& input) {
        if (!root || !st || !source || !plot)
            return false;
        source->setInput(input);
        window.show();
        return QTest::qWaitForWindowExposed(&window, QM_TEST_WAIT_MS) &&
               QQuickTest::qWaitForPolish(&window, QM_TEST_WAIT_MS);
    }

    QImage grab() { return window.grabWindow(); }

    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem* root = nullptr;
    ChartViewState* st = nullptr;
    ChartSource* source = nullptr;
    ChartCanvas* plot = nullptr;
};

} // namespace

class TestChartPlot : public QObject {
    Q_OBJECT

private slots:
    void drawsCandlesLevelsAndLiveCandle() {
        PlotWindow w;
        QVERIFY(w.show(sampleInput()));
        QVERIFY(w.plot->hasFrame());
        const ChartFrame& f = *w.plot->frame();
        const ThemeID theme = themeIDFromIndex(w.plot->theme());
        const QImage img = w.grab();
        const qreal dpr = img.devicePixelRatio();
        const auto pixel = [&](double x, double y) {
            return img.pixelColor(int(x * dpr), int(y * dpr));
        };
        // A rising candle (index 0) and a falling one (index 1) at the middle of their bodies.
        const double mid = f.yOf(2005);
        QVERIFY2(distance(pixel(f.xOf(0), mid), Palette::positive(theme)) < 12,
                 qPrintable(pixel(f.xOf(0), mid).name()));
        QVERIFY2(distance(pixel(f.xOf(1), mid), Palette::negative(theme)) < 12,
                 qPrintable(pixel(f.xOf(1), mid).name()));
        // Between two candles: no candle colour.
        QVERIFY(distance(pixel((f.xOf(0) + f.xOf(1)) / 2, mid), Palette::positive(theme)) > 60);
        // The newest bar is forming: hollow, its outline in the rising colour.
        const double x = f.xOf(29);
        QVERIFY(distance(pixel(x, mid), Palette::positive(theme)) > 60);
        const double bodyW = std::max(f.pitch * 0.68, 1.6);
        QVERIFY2(distance(pixel(x - bodyW / 2, mid), Palette::positive(theme)) < 90,
                 qPrintable(pixel(x - bodyW / 2, mid).name()));
        // The VAH line's row carries its violet in the dashes (antialiased over two rows, so
        // only its hue is checked); a few rows above it, none.
        const auto violetAt = [&](double y) {
            int count = 0;
            for (int px = 0; px < int((f.plotRight() - 80) * dpr); ++px) {
                const QColor c = img.pixelColor(px, int(y * dpr));
                if (c.blue() - c.green() > 40 && c.red() - c.green() > 10)
                    ++count;
            }
            return count;
        };
        const double y = f.yOf(2012);
        QVERIFY2(violetAt(y) > 60, qPrintable(QString::number(violetAt(y))));
        QCOMPARE(violetAt(y - 5), 0);
    }

    // The pane's bars and the density columns blended into an image of their own come out as
    // the shapes filled or stroked one by one do (a pixmap takes that path): a day of bars,
    // delta bars over and under the middle, pixel ratios that map columns onto fractional
    // device pixels, and a pattern underneath.
    // The plot paints in the theme it is given, every layer again when it changes, whatever the
    // process-wide theme is.
    void repaintsInTheGivenTheme_data() {
        QTest::addColumn<ThemeID>("from");
        QTest::addColumn<ThemeID>("to");
        QTest::newRow("gold to day") << ThemeID::gold << ThemeID::day;
        QTest::newRow("day to night") << ThemeID::day << ThemeID::night;
        QTest::newRow("night to graphite") << ThemeID::night << ThemeID::graphite;
        QTest::newRow("graphite to gold") << ThemeID::graphite << ThemeID::gold;
    }
    void repaintsInTheGivenTheme() {
        QFETCH(ThemeID, from);
        QFETCH(ThemeID, to);
        const ThemeID saved = currentTheme();
        setCurrentTheme(from);
        const auto restore = qScopeGuard([saved] { setCurrentTheme(saved); });
        PlotWindow w;
        QVERIFY(w.show(sampleInput()));
        QCOMPARE(w.plot->theme(), int(from)); // bound to the kit's theme
        const ChartFrame& f = *w.plot->frame();
        const auto paintedIn = [&](ThemeID theme) {
            const QImage img = w.grab();
            const qreal dpr = img.devicePixelRatio();
            const auto pixel = [&](double x, double y) {
                return img.pixelColor(int(x * dpr), int(y * dpr));
            };
            // A rising candle's body, and the chart's ground (the page colour at 0.55 over the
            // window's black) in its corner.
            const QColor body = pixel(f.xOf(0), f.yOf(2005));
            QVERIFY2(distance(body, Palette::positive(theme)) < 12, qPrintable(body.name()));
            const QColor page = Palette::background(theme);
            const QColor ground = pixel(1, 1);
            QVERIFY2(distance(ground, QColor(qRound(page.red() * 0.55), qRound(page.green() * 0.55),
                                             qRound(page.blue() * 0.55))) <= 4,
                     qPrintable(ground.name()));
        };
        paintedIn(from);
        if (QTest::currentTestFailed())
            return;
        QSignalSpy changed(w.plot, &ChartCanvas::themeChanged);
        w.plot->setTheme(int(to));
        w.plot->setTheme(int(to));
        QCOMPARE(changed.count(), 1);
        QVERIFY(QQuickTest::qWaitForPolish(&w.window, QM_TEST_WAIT_MS));
        QVERIFY(w.plot->lastRepaint().body);
        QVERIFY(w.plot->lastRepaint().live);
        paintedIn(to);
        QCOMPARE(currentTheme(), from);
    }

    void barsAsTheirShapes_data() {
        QTest::addColumn<bool>("columns"); // density columns, else the pane
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("ratio");
        QTest::newRow("pane, day, volume, ratio 2")
            << false << 1440 << int(ChartPanelMode::volume) << 2.0;
        QTest::newRow("pane, day, delta, ratio 2")
            << false << 1440 << int(ChartPanelMode::delta) << 2.0;
        QTest::newRow("pane, hour, volume, ratio 1")
            << false << 60 << int(ChartPanelMode::volume) << 1.0;
        QTest::newRow("pane, 4 hours, delta, ratio 2.625")
            << false << 240 << int(ChartPanelMode::delta) << 2.625;
        QTest::newRow("columns, day, ratio 2")
            << true << 1440 << int(ChartPanelMode::volume) << 2.0;
        QTest::newRow("columns, day, ratio 2.625")
            << true << 1440 << int(ChartPanelMode::volume) << 2.625;
        QTest::newRow("columns, 4 hours, ratio 1")
            << true << 600 << int(ChartPanelMode::volume) << 1.0;
    }
    void barsAsTheirShapes() {
        QFETCH(bool, columns);
        QFETCH(int, count);
        QFETCH(int, mode);
        QFETCH(double, ratio);
        ChartInput in;
        in.bars = minutes(t0, count);
        for (int i = 0; i < count; ++i)
            in.bars[std::size_t(i)].dRaw = ((i * 53) % 400) - 200.0;
        const auto f = ChartLayout::frame(in.bars, count, 0, std::nullopt, {}, {}, false, 390, 330,
                                          22, 8, {}, ChartPanelMode(mode), std::nullopt);
        QVERIFY(f && f->series);
        if (columns)
            QVERIFY(!ChartDraw::candleMode(*f));
        const ChartDrawContext c{*f, in, ThemeID::gold, true, std::nullopt, true};
        const QSize size(int(std::ceil(390 * ratio)), int(std::ceil(330 * ratio)));
        const auto paint = [&](QPaintDevice& device, bool pane = true) {
            QPainter p(&device);
            p.fillRect(QRectF(0, 0, 390, 330), QColor(40, 44, 52));
            for (int x = 0; x < 390; x += 7)
                p.fillRect(QRectF(x, 0, 2, 330), QColor(90, 60, 30, 140));
            p.setRenderHint(QPainter::Antialiasing);
            if (pane && columns)
                ChartDraw::drawCandles(p, c, 0, count);
            else if (pane)
                ChartDraw::drawPanel(p, c);
        };
        QImage direct(size, QImage::Format_ARGB32_Premultiplied);
        direct.setDevicePixelRatio(ratio);
        paint(direct);
        QPixmap oneByOne(size);
        oneByOne.setDevicePixelRatio(ratio);
        paint(oneByOne);
        QImage blank(size, QImage::Format_ARGB32_Premultiplied);
        blank.setDevicePixelRatio(ratio);
        paint(blank, false);
        const QImage expected =
            oneByOne.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int worst = 0;
        int painted = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QColor a = direct.pixelColor(x, y);
                const QColor b = expected.pixelColor(x, y);
                worst = std::max(worst, distance(a, b));
                if (distance(a, blank.pixelColor(x, y)) > 30)
                    ++painted;
            }
        }
        // Antialiased edges may differ by a few levels, no more.
        QVERIFY2(worst <= (columns ? 12 : 3), qPrintable(QString::number(worst)));
        QVERIFY(painted > 1000); // the bars are there at all
    }

    void liveTickRepaintsOnlyTheLivePart() {
        PlotWindow w;
        ChartInput in = sampleInput();
        QVERIFY(w.show(in));
        in.bars.back().c = 2007;
        in.price = 2007;
        w.source->setInput(in);
        w.plot->relayout();
        QVERIFY(!w.plot->lastRepaint().body);
        QVERIFY(w.plot->lastRepaint().live);
        // A new minute changes the body.
        in.bars.push_back(bar(t0 + 60 * 30, 2007, 2008, 2006, 2007.5));
        w.source->setInput(in);
        w.plot->relayout();
        QVERIFY(w.plot->lastRepaint().body);
        // A change of the input that gives the same frame paints no layer again.
        in.priceStale = !in.priceStale;
        w.source->setInput(in);
        w.plot->relayout();
        QVERIFY(!w.plot->lastRepaint().body);
        QVERIFY(!w.plot->lastRepaint().live);
        QVERIFY(!w.plot->bodyImage().isNull());
        // A change the chart does not draw announces nothing.
        QSignalSpy changed(w.source, &ChartSource::inputChanged);
        w.source->setInput(in);
        QCOMPARE(changed.count(), 0);
    }

    void doubleTapResets() {
        PlotWindow w;
        QVERIFY(w.show(sampleInput()));
        w.st->setCount(20);
        w.st->setOffset(5);
        w.st->setManual(true);
        const QPoint at(150, 120);
        // The second tap at once: well within the double-tap interval however busy the machine.
        QTest::mouseClick(&w.window, Qt::LeftButton, {}, at);
        QTest::mouseClick(&w.window, Qt::LeftButton, {}, at);
        QTRY_VERIFY_WITH_TIMEOUT(!w.st->count().has_value(), QM_TEST_WAIT_MS);
        QCOMPARE(w.st->offset(), 0);
        QVERIFY(!w.st->manual());
    }

    void verticalDragDoesNotPan() {
        PlotWindow w;
        ChartInput in = sampleInput();
        in.bars = minutes(t0, 200);
        QVERIFY(w.show(in));
        w.st->setCount(60);
        QVERIFY(QQuickTest::qWaitForPolish(&w.window, QM_TEST_WAIT_MS));
        QTest::mousePress(&w.window, Qt::LeftButton, {}, QPoint(150, 40));
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&w.window, QPoint(150 + step, 40 + 20 * step), 10);
        QTest::mouseRelease(&w.window, Qt::LeftButton, {}, QPoint(160, 240));
        QCOMPARE(w.st->offset(), 0);
        QVERIFY(!w.st->manual());
        QVERIFY(!w.plot->crossActive());
    }

    void horizontalDragPans() {
        PlotWindow w;
        ChartInput in = sampleInput();
        in.bars = minutes(t0, 200);
        in.price.reset();
        QVERIFY(w.show(in));
        QVERIFY(QQuickTest::qWaitForPolish(&w.window, QM_TEST_WAIT_MS));
        const double pitch = w.plot->frame()->pitch;
        QTest::mousePress(&w.window, Qt::LeftButton, {}, QPoint(100, 100));
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&w.window, QPoint(100 + 10 * step, 100), 10);
        QTest::mouseRelease(&w.window, Qt::LeftButton, {}, QPoint(200, 100));
        // The Auto window was frozen into an explicit one, then moved into the past.
        QCOMPARE(w.st->count(), std::optional<int>(60));
        QVERIFY(w.st->manual());
        QCOMPARE(w.st->offset(), int(std::round(100 / pitch)));
    }

    void pressAndHoldShowsTheCrosshair() {
        PlotWindow w;
        QVERIFY(w.show(sampleInput()));
        QTest::mousePress(&w.window, Qt::LeftButton, {}, QPoint(120, 100));
        QTRY_VERIFY_WITH_TIMEOUT(w.plot->crossActive(), QM_TEST_WAIT_MS);
        QTest::mouseMove(&w.window, QPoint(200, 120), 20);
        QVERIFY(w.plot->crossActive());
        // No pan while the crosshair is held.
        QCOMPARE(w.st->offset(), 0);
        QTest::mouseRelease(&w.window, Qt::LeftButton, {}, QPoint(200, 120));
        // In the card the crosshair goes with the finger.
        QVERIFY(!w.plot->crossActive());
    }

    void expandedKeepsTheCrosshairUntilATap() {
        PlotWindow w;
        w.plot->setExpanded(true);
        QVERIFY(w.show(sampleInput()));
        QTest::mousePress(&w.window, Qt::LeftButton, {}, QPoint(120, 100));
        QTRY_VERIFY_WITH_TIMEOUT(w.plot->crossActive(), QM_TEST_WAIT_MS);
        QTest::mouseRelease(&w.window, Qt::LeftButton, {}, QPoint(120, 100));
        QVERIFY(w.plot->crossActive());
        QVERIFY(w.plot->readout().shown);
        QTest::mouseClick(&w.window, Qt::LeftButton, {}, QPoint(60, 60));
        QTRY_VERIFY_WITH_TIMEOUT(!w.plot->crossActive(), QM_TEST_WAIT_MS);
    }

    void quickPressMovingAwayShowsNoCrosshair() {
        PlotWindow w;
        w.plot->setExpanded(true);
        QVERIFY(w.show(sampleInput()));
        QTest::mousePress(&w.window, Qt::LeftButton, {}, QPoint(120, 100));
        QTest::mouseMove(&w.window, QPoint(120, 115), 20); // 15 pt within the hold
        QTest::qWait(400); // a quiet interval: the hold would show the crosshair in it
        QVERIFY(!w.plot->crossActive());
        QTest::mouseRelease(&w.window, Qt::LeftButton, {}, QPoint(120, 115));
    }
};

QTEST_MAIN(TestChartPlot)
#include "tst_chartplot.moc"
