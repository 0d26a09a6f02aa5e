/*
 * Checks the arithmetic that lays out the chart: which bars are shown, which price range they get,
 * where the price ticks fall, and how zooming and panning change the view. Most checks are tables:
 * QTest calls the slot ending in _data first, then runs the slot of the same name once per row,
 * fetching columns by name and type. The calls share no state; what yRange remembers between calls
 * goes in and comes out as a YHold value. So every expected number can be worked out from its own
 * row.
 */
#include "chart/chartscale.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace ChartLayout;

// Lets QTest carry an optional number as a table column, so a row can tell a missing time from any
// real one.
Q_DECLARE_METATYPE(std::optional<double>)

class TestChartScale : public QObject {
    Q_OBJECT

private slots:
    void autoWindow_data() {
        QTest::addColumn<std::optional<double>>("entryT");
        QTest::addColumn<std::optional<double>>("lastT");
        QTest::addColumn<bool>("noBars");
        QTest::addColumn<int>("expected");
        // Rounded down to a whole minute, as a bar's start is: 1'700'000'000 leaves 20 over, so
        // last is 1'699'999'980. An entry at last + 20 is then still inside the last bar's minute.
        const double last = 1'700'000'000 - 1'700'000'000 % 60;
        QTest::newRow("same minute")
            << std::optional<double>(last + 20) << std::optional(last) << false << 30;
        QTest::newRow("20 minutes")
            << std::optional(last - 1200) << std::optional(last) << false << 36;
        QTest::newRow("2 hours") << std::optional(last - 7200) << std::optional(last) << false
                                 << 60;
        QTest::newRow("no position")
            << std::optional<double>() << std::optional(last) << false << 60;
        QTest::newRow("no bars") << std::optional(last) << std::optional<double>() << true << 60;
        // An infinite entry time counts as no position and gives the plain 60, while the finite
        // 1e300 below is merely later than the last bar and gives the smallest window, 30.
        QTest::newRow("not finite") << std::optional(std::numeric_limits<double>::infinity())
                                    << std::optional(last) << false << 60;
        QTest::newRow("far future entry")
            << std::optional(1e300) << std::optional(last) << false << 30;
    }
    void autoWindow() {
        QFETCH(std::optional<double>, entryT);
        QFETCH(std::optional<double>, lastT);
        QFETCH(bool, noBars);
        QFETCH(int, expected);
        // The qualifier is needed despite the using directive: inside the class the bare name
        // finds the test slot, which hides the function under test.
        QCOMPARE(ChartLayout::autoWindow(entryT, lastT, noBars), expected);
    }

    void visibleRange_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        // The offset counts bars back from the newest and stops where the window still fills: 100
        // - 60 = 40 at most, so 500 shows bars 0 to 60, the end being exclusive.
        QTest::newRow("offset beyond") << 100 << 60 << 500 << 0 << 60;
        QTest::newRow("negative offset") << 100 << 60 << -5 << 40 << 100;
        QTest::newRow("fewer bars") << 10 << 60 << 0 << 0 << 10;
        QTest::newRow("no bars") << 0 << 60 << 0 << 0 << 0;
        // A window of 0 is raised to one bar, so the newest bar stays visible: 9 to 10.
        QTest::newRow("window 0") << 10 << 0 << 0 << 9 << 10;
        QTest::newRow("scrolled") << 100 << 30 << 10 << 60 << 90;
    }
    void visibleRange() {
        QFETCH(int, count);
        QFETCH(int, window);
        QFETCH(int, offset);
        QFETCH(int, start);
        QFETCH(int, end);
        QCOMPARE(ChartLayout::visibleRange(count, window, offset), std::make_pair(start, end));
    }

    // A flat price still gets a span of 6 around it, 97 to 103, and then 8% of that span as margin
    // on each side: 0.08 * 6 = 0.48.
    void flatPrice() {
        const auto r = yRange({100}, {100}, 100.0, {}, {}, false, {}, std::nullopt);
        QVERIFY(r);
        QCOMPARE(r->lo, 97 - 0.48);
        QCOMPARE(r->hi, 103 + 0.48);
    }

    void noRange() {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QVERIFY(!yRange({}, {}, std::nullopt, {}, {}, false, {}, std::nullopt));
        QVERIFY(!yRange({nan}, {nan}, nan, {}, {}, false, {}, std::nullopt));
        // A price alone is enough.
        QVERIFY(yRange({}, {}, 50.0, {}, {}, false, {}, std::nullopt));
    }

    // Bars 100…102 (A = max(1.6, 2) = 2, B = 2.7).
    void orders_data() {
        // A is how far a stop may lie beyond the bars to be included, B the wider limit for a stop
        // already held. Below the low of 100, a stop at 98 is just within A, one at 97.5 needs the
        // hold, and one at 97 is beyond both.
        QTest::addColumn<ChartOrderKind>("kind");
        QTest::addColumn<double>("price");
        QTest::addColumn<bool>("heldSl");
        QTest::addColumn<bool>("included");
        QTest::newRow("stop 3 below") << ChartOrderKind::stop << 97.0 << false << false;
        QTest::newRow("stop 3 below, held") << ChartOrderKind::stop << 97.0 << true << false;
        QTest::newRow("stop 2.5 below, held") << ChartOrderKind::stop << 97.5 << true << true;
        QTest::newRow("stop 2.5 below") << ChartOrderKind::stop << 97.5 << false << false;
        QTest::newRow("stop 2 below") << ChartOrderKind::stop << 98.0 << false << true;
        // An entry has no distance limit: the range stretches down to 50 for it.
        QTest::newRow("entry far away") << ChartOrderKind::entry << 50.0 << false << true;
        QTest::newRow("target inside") << ChartOrderKind::target << 101.0 << false << true;
    }
    void orders() {
        QFETCH(ChartOrderKind, kind);
        QFETCH(double, price);
        QFETCH(bool, heldSl);
        QFETCH(bool, included);
        std::optional<YHold> hold;
        if (heldSl)
            hold = YHold{0, 0, {QStringLiteral("sl")}}; // lo = hi: the range itself is not held
        const auto r =
            yRange({100}, {102}, std::nullopt, {{kind, price, std::nullopt}}, {}, false, {}, hold);
        QVERIFY(r);
        // An included order's key comes back in hold.lines, the same field whose "sl" entry widens
        // the stop's limit on the way in.
        QCOMPARE(r->hold.lines.contains(lineKey(kind)), included);
        // A left-out order must also fall outside the range. For the stop at 97.5 this is close:
        // bars 100 to 102 are widened to 98 to 104, and the 0.48 margin puts the lower edge at
        // 97.52.
        QCOMPARE(r->lo <= price && price <= r->hi, included);
    }

    // Entries are otherwise included at any distance, so a NaN price has to be dropped before it
    // can spoil the range.
    void orderNotFinite() {
        const auto r = yRange(
            {100}, {102}, std::nullopt,
            {{ChartOrderKind::entry, std::numeric_limits<double>::quiet_NaN(), std::nullopt}}, {},
            false, {}, std::nullopt);
        QVERIFY(r);
        QVERIFY(r->hold.lines.isEmpty());
    }

    void levels_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<bool>("showAll");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("inside");
        // A level may lie up to 8 beyond the bars, the limit included: 102 + 8 = 110 and 100 - 8 =
        // 92. Showing all levels or forcing this kind lifts the limit.
        QTest::newRow("8 above") << 110.0 << false << false << true;
        QTest::newRow("8.01 above") << 110.01 << false << false << false;
        QTest::newRow("8.01 above, show all") << 110.01 << true << false << true;
        QTest::newRow("8.01 above, forced") << 110.01 << false << true << true;
        QTest::newRow("8 below") << 92.0 << false << false << true;
    }
    void levels() {
        QFETCH(double, price);
        QFETCH(bool, showAll);
        QFETCH(bool, forced);
        QFETCH(bool, inside);
        std::set<ChartLevelKind> forcedSet;
        if (forced)
            forcedSet.insert(ChartLevelKind::vah);
        const auto r = yRange({100}, {102}, std::nullopt, {}, {{ChartLevelKind::vah, price}},
                              showAll, forcedSet, std::nullopt);
        QVERIFY(r);
        // Each level ends up in exactly one of the two lists, inside or off.
        QCOMPARE(r->inside.size(), std::size_t(inside ? 1 : 0));
        QCOMPARE(r->off.size(), std::size_t(inside ? 0 : 1));
        if (inside)
            QVERIFY(r->hi >= price || r->lo <= price);
    }

    void hold_data() {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<double>("expLo");
        QTest::addColumn<double>("expHi");
        // With its margin, 102 to 118 needs 100.72 to 119.28, which fits the held 100 to 120, so
        // the edges don't move.
        QTest::newRow("inside the hold") << 102.0 << 118.0 << 100.0 << 120.0;
        // Here the need is far smaller than the hold, which is let go: 105 to 110 widens to 104.5
        // to 110.5, plus 0.48 each side.
        QTest::newRow("released") << 105.0 << 110.0 << 104.02 << 110.98;
        // Each edge is held on its own: the margin is 0.08 * 20 = 1.6, so the lower edge drops to
        // 96.4 while the upper need, 119.6, stays under 120.
        QTest::newRow("lower edge moves") << 98.0 << 118.0 << 98 - 1.6 << 120.0;
    }
    void hold() {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(double, expLo);
        QFETCH(double, expHi);
        const auto r = yRange({lo}, {hi}, std::nullopt, {}, {}, false, {}, YHold{100, 120, {}});
        QVERIFY(r);
        QCOMPARE(r->lo, expLo);
        QCOMPARE(r->hi, expHi);
        QCOMPARE(r->hold.lo, r->lo);
        QCOMPARE(r->hold.hi, r->hi);
    }

    void priceStep_data() {
        QTest::addColumn<double>("span");
        QTest::addColumn<double>("step");
        // The step is the first round one not below span / 5: 17.6 / 5 = 3.52 gives 5. The ends
        // are bounded, so 0.5 / 5 = 0.1 still gives 0.5, and 2000 / 5 = 400 only 200.
        QTest::newRow("17.6") << 17.6 << 5.0;
        QTest::newRow("0.5") << 0.5 << 0.5;
        QTest::newRow("2000") << 2000.0 << 200.0;
        QTest::newRow("12.5") << 12.5 << 2.5;
        QTest::newRow("500") << 500.0 << 100.0;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 200.0;
    }
    void priceStep() {
        QFETCH(double, span);
        QFETCH(double, step);
        QCOMPARE(ChartLayout::priceStep(span, 5), step);
    }

    void priceTicks() {
        QCOMPARE(ChartLayout::priceTicks(100, 100, 5), std::vector<double>{});
        QCOMPARE(ChartLayout::priceTicks(101, 117.6, 5), (std::vector<double>{105, 110, 115}));
        // A step of 200 would make millions of ticks here; the count is capped at 40.
        QCOMPARE(ChartLayout::priceTicks(0, 1e9, 5).size(), std::size_t(40));
        // The step is 0.5, and no multiple of it lies between 0.1 and 0.3.
        QCOMPARE(ChartLayout::priceTicks(0.1, 0.3, 5), std::vector<double>{});
    }

    void zoom_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("offset");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("expWindow");
        QTest::addColumn<int>("expOffset");
        QTest::newRow("spread x2") << 1000 << 60 << 0 << 2.0 << 30 << 0;
        // The scale is bounded below at 0.05 before dividing: 60 / 0.05 = 1200, not 6000 cut to
        // 1440. A NaN scale is treated the same way.
        QTest::newRow("tiny scale") << 1440 << 60 << 0 << 0.01 << 1200 << 0;
        QTest::newRow("never below 15") << 1000 << 20 << 0 << 10.0 << 15 << 0;
        QTest::newRow("never above 1440") << 2000 << 1000 << 0 << 0.05 << 1440 << 0;
        QTest::newRow("keeps right edge") << 1000 << 60 << 100 << 2.0 << 30 << 100;
        // 60 / 0.25 = 240 bars is more than the 200 there are, so no offset is left to keep.
        QTest::newRow("oldest when wider") << 200 << 60 << 100 << 0.25 << 240 << 0;
        QTest::newRow("NaN scale")
            << 1440 << 60 << 0 << std::numeric_limits<double>::quiet_NaN() << 1200 << 0;
        QTest::newRow("no bars") << 0 << 60 << 5 << 2.0 << 30 << 0;
    }
    void zoom() {
        QFETCH(int, count);
        QFETCH(int, window);
        QFETCH(int, offset);
        QFETCH(double, scale);
        QFETCH(int, expWindow);
        QFETCH(int, expOffset);
        QCOMPARE(ChartLayout::zoom(count, window, offset, scale),
                 std::make_pair(expWindow, expOffset));
    }

    void pan_data() {
        QTest::addColumn<int>("baseOffset");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("pitch");
        QTest::addColumn<int>("expected");
        QTest::newRow("one pitch right") << 5 << 4.0 << 4.0 << 6;
        QTest::newRow("left below 0") << 2 << -40.0 << 4.0 << 0;
        QTest::newRow("beyond the oldest") << 0 << 1e6 << 4.0 << 40;
        QTest::newRow("half a pitch rounds away") << 0 << 2.0 << 4.0 << 1;
        // Without a usable pitch the drag is ignored, but the base offset is still brought into
        // range: 50 becomes 40.
        QTest::newRow("no pitch") << 50 << 4.0 << 0.0 << 40;
        QTest::newRow("infinite dx") << 3 << std::numeric_limits<double>::infinity() << 4.0 << 3;
        QTest::newRow("tiny pitch") << 0 << 10.0 << 1e-300 << 40;
    }
    void pan() {
        QFETCH(int, baseOffset);
        QFETCH(double, dx);
        QFETCH(double, pitch);
        QFETCH(int, expected);
        // With 100 bars and a window of 60, the offset runs from 0 to 40.
        QCOMPARE(ChartLayout::pan(100, 60, baseOffset, dx, pitch), expected);
    }

    void toInt_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("half up") << 2.5 << 3;
        // Halves round away from zero, on the negative side too.
        QTest::newRow("half down") << -2.5 << -3;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
        QTest::newRow("+inf") << std::numeric_limits<double>::infinity()
                              << std::numeric_limits<int>::max();
        // Values beyond int stop at its limits; a plain cast would be undefined behaviour.
        QTest::newRow("-huge") << -1e30 << std::numeric_limits<int>::min();
    }
    void toInt() {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(roundToInt(value), rounded);
    }
};

QTEST_GUILESS_MAIN(TestChartScale)
#include "tst_chartscale.moc"
