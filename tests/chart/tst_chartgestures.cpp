/*
 * Checks the arithmetic behind the chart's gestures and the text of its readouts with plain
 * values, without a window. The gesture functions take the view's present state as arguments and
 * leave their optional result empty when there is nothing to hit or change. The readout tests
 * start from a bar or a chart input and compare finished strings, so separators, signs and wording
 * are part of what they pin down.
 */
#include "chart/chartgestures.h"
#include "chart/chartreadout.h"
#include "chartfixtures.h"

#include <QTest>

#include <cmath>

using namespace ChartFixtures;

class TestChartGestures : public QObject {
    Q_OBJECT

private slots:
    void scaleKey() {
        // An unset flag or an empty level list leaves its field blank but keeps the separators, so
        // the later fields hold their place in the key.
        QCOMPARE(ChartGestures::scaleKey("GC", 60, 0, false,
                                         {ChartLevelKind::long_, ChartLevelKind::vah},
                                         ChartPanelMode::volume, false),
                 QStringLiteral("GC|60|0||LONG,VAH|volume|"));
        QCOMPARE(ChartGestures::scaleKey("MGC", 240, 3, true, {}, ChartPanelMode::off, true),
                 QStringLiteral("MGC|240|3|all||off|x"));
    }

    void crossHit() {
        ChartFrame f;
        f.bars = {bar(0, 1, 2, 0, 1), bar(60, 1, 2, 0, 1)};
        f.timeSlots = {0, 1};
        f.pitch = 10;
        f.width = 200;
        f.height = 230;
        f.axisW = 50;
        f.axisH = 22;
        f.top = 8;
        f.lo = 100;
        f.hi = 200;
        // Price area 8 … 208 without a pane.
        QVERIFY(!ChartGestures::crossHit(f, std::nullopt));
        // The price area is 200 high for a range of 100, so y 108 lies halfway down and gives 200
        // - 100 * 0.5 = 150.
        auto hit = ChartGestures::crossHit(f, QPointF(16, 108));
        QVERIFY(hit);
        QCOMPARE(hit->index, 1);
        QCOMPARE(hit->price, 150.0);
        // Over the time axis: the bottom edge's price.
        hit = ChartGestures::crossHit(f, QPointF(0, 225));
        QCOMPARE(hit->index, 0);
        QCOMPARE(hit->price, 100.0);
        f.pitch = 0;
        QVERIFY(!ChartGestures::crossHit(f, QPointF(16, 108)));
    }

    void pinch() {
        // A still pinch changes nothing once applied.
        const auto first = ChartGestures::pinch(1000, 60, 0, 2.0, std::nullopt, 0, false);
        // Scale 2 halves the window: 60 / 2 = 30 bars.
        QCOMPARE(first, (std::optional<ChartGestures::ViewChange>({30, 0})));
        QVERIFY(!ChartGestures::pinch(1000, 60, 0, 2.0, 30, 0, true));
        // Below 0.05 counts as 0.05.
        QCOMPARE(ChartGestures::pinch(1440, 60, 0, 0.001, 60, 0, true)->count,
                 std::optional<int>(1200));
    }

    void pan() {
        QVERIFY(ChartGestures::panStarts(13, 2));
        QVERIFY(!ChartGestures::panStarts(5, 5));
        QVERIFY(!ChartGestures::panStarts(2, -30));
        // Auto frozen into the window, then moved.
        QCOMPARE(ChartGestures::panStep(200, 60, 0, 25, 5, std::nullopt, 0, false),
                 (std::optional<ChartGestures::ViewChange>({60, 5})));
        // Unchanged offset while already manual: nothing.
        QVERIFY(!ChartGestures::panStep(200, 60, 5, 1, 5, 60, 5, true));
    }

    void readout() {
        Bar b = bar(1765689900, 2000.5, 2003, 1999, 2001.9, 1234); // Пн? 2025-12-14 is a Sunday
        b.dRaw = 350;
        ChartReadout r = ChartReadout::make(b, ChartPanelMode::volume);
        // The bar opens at 05:25 UTC, which is 10:25 in Tashkent and 00:25 in New York.
        QCOMPARE(r.dateTime, QStringLiteral("Вс 14.12  10:25"));
        QCOMPARE(r.zoneLine, QStringLiteral("Ташкент · 00:25 ET"));
        QCOMPARE(r.open, QStringLiteral("2000.5"));
        QCOMPARE(r.close, QStringLiteral("2001.9"));
        QCOMPARE(r.change, QStringLiteral("+1.4 п"));
        QVERIFY(r.rising);
        QVERIFY(!r.live);
        QCOMPARE(r.flow, QStringLiteral("v 1.2k · d +350"));
        // The live mark is matched by exact case, unlike the heartbeat marks.
        b.src = QStringLiteral("Live");
        QVERIFY(!ChartReadout::make(b, ChartPanelMode::off).live);
        QVERIFY(ChartReadout::make(b, ChartPanelMode::off).flow.isEmpty());
        b.src = QStringLiteral("live");
        QVERIFY(ChartReadout::make(b, ChartPanelMode::delta).live);
        b.src = QStringLiteral("HB");
        QVERIFY(ChartReadout::make(b, ChartPanelMode::volume).flow.isEmpty());
    }

    void changeText() {
        // The sign comes from the difference before rounding, so a tiny fall still reads as minus
        // zero.
        QCOMPARE(ChartReadoutText::changeText(10, 10 - 1e-9), QStringLiteral("−0.0 п"));
        QCOMPARE(ChartReadoutText::changeText(10, 10), QStringLiteral("+0.0 п"));
    }

    void accessibility() {
        ChartInput in;
        in.orders = {{ChartOrderKind::stopInit, 1990, std::nullopt}};
        // A stop order is not spoken, and without a price or levels only the title remains.
        QCOMPARE(ChartReadoutText::accessibilityText(in, ChartPanelMode::off),
                 QStringLiteral("График 1 минута"));
        in.price = 12.5;
        in.levels = {{ChartLevelKind::vah, 13.2}};
        in.orders.insert(in.orders.begin(), {ChartOrderKind::entry, 12.1, std::nullopt});
        QCOMPARE(ChartReadoutText::accessibilityText(in, ChartPanelMode::volume),
                 QStringLiteral("График 1 минута, цена 12.5, VAH 13.2, вход 12.1, панель: объём"));
    }
};

QTEST_GUILESS_MAIN(TestChartGestures)
#include "tst_chartgestures.moc"
