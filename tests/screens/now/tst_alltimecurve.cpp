/*
 * Checks the all-time curve's geometry and the lookups behind scrubbing. Curves come from plain
 * lists of cumulative sums; layout turns a curve and a size into coordinates, and nearestPoint
 * works on that layout. Lookups that can find nothing return an optional, so the tests dereference
 * it where a point must exist and test it for emptiness elsewhere.
 */
#include "nowfixtures.h"
#include "screens/now/alltimecurve.h"
#include "ui/palette.h"

#include <QtTest>

using namespace NowFixtures;

class TestAllTimeCurve : public QObject {
    Q_OBJECT

private slots:
    void curveGeometry() {
        // Both extremes appear twice, so the indexes 1 and 3 show that the first one wins. The
        // span is 8 - (-2) = 10, spread over 72 units of height: 8 lies at y 30 and -2 at 30 + 72
        // = 102.
        const AllTime::Curve c = curveOf({5, 8, 8, -2, -2});
        const auto l = AllTimeCurve::layout(c, 300, 148);
        QCOMPARE(l.plotH, 72.0);
        QCOMPARE(l.width, 292.0);
        QCOMPARE(l.x(0), 4.0);
        QCOMPARE(l.x(4), 296.0);
        QCOMPARE(l.span, 10.0);
        QCOMPARE(l.y(8), 30.0);
        QCOMPARE(l.y(-2), 102.0);
        QCOMPARE(*AllTimeCurve::maxIndex(AllTimeCurve::cums(c)), std::size_t(1));
        QCOMPARE(*AllTimeCurve::minIndex(AllTimeCurve::cums(c)), std::size_t(3));
        QVERIFY(!AllTimeCurve::maxIndex({}));
        // A single point has no spread, so it is centred and the span is held at 1, which keeps a
        // division by it finite.
        const auto one = AllTimeCurve::layout(curveOf({-0.4}), 300, 148);
        QCOMPARE(one.x(0), 150.0);
        QCOMPARE(one.span, 1.0);
        const QLineF line = AllTimeCurve::scrubLine(50, AllTimeCurve::Layout{4, 100, 30, 120, 2});
        QCOMPARE(line, QLineF(50, 0, 50, 150));
    }

    void nearestPoint_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("index");
        // Three points at 4, 150 and 296.
        QTest::newRow("left edge") << -20.0 << 0;
        // 77 is 73 away from both 4 and 150.
        QTest::newRow("tie goes to the earlier") << 77.0 << 0;
        QTest::newRow("middle") << 160.0 << 1;
        QTest::newRow("right") << 400.0 << 2;
    }

    void nearestPoint() {
        QFETCH(double, x);
        QFETCH(int, index);
        const auto l = AllTimeCurve::layout(curveOf({1, 2, 3}), 300, 148);
        QCOMPARE(int(*AllTimeCurve::nearestPoint(l, x)), index);
        QVERIFY(!AllTimeCurve::nearestPoint(AllTimeCurve::layout(curveOf({}), 300, 148), x));
        // The insets of 4 on both sides use up a width of 8, so there is no plot to pick from.
        QVERIFY(!AllTimeCurve::nearestPoint(AllTimeCurve::layout(curveOf({1}), 8, 148), x));
    }

    void scrubIndexAndLabels() {
        AllTime::Curve c = curveOf({1, 2});
        // Without closing times the points are told apart by n, and 7 matches neither.
        c.points[0].trade.closeUtc.reset();
        c.points[1].trade.closeUtc.reset();
        QCOMPARE(*AllTimeCurve::scrubIndex(c, c.points[1]), std::size_t(1));
        AllTime::Point gone = c.points[1];
        gone.n = 7;
        QVERIFY(!AllTimeCurve::scrubIndex(c, gone));
        // The centre is kept at least 20 + 4 from either edge: 0 moves to 24, and 290 to 300 - 24
        // = 276.
        QCOMPARE(AllTimeCurve::dayLabelCenter(20, 0, 300), 24.0);
        QCOMPARE(AllTimeCurve::dayLabelCenter(20, 290, 300), 276.0);
        QCOMPARE(AllTimeCurve::dayLabelCenter(20, 100, 300), 100.0);
        c.points[1].isPeak = true;
        QCOMPARE(*AllTimeCurve::peakIndex(c), std::size_t(1));
    }

    // Alarms card.
};

QTEST_GUILESS_MAIN(TestAllTimeCurve)
#include "tst_alltimecurve.moc"
