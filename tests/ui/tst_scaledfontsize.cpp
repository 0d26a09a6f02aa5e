/*
 * Checks two font size functions with data-driven tests: rule covers scaledFontSize and
 * callerSizes covers callerFontSize. The rows pin a factor held between 0.9 and 1.35, a result
 * rounded to half points, and large caller sizes that are left unscaled. Qt Test runs a _data slot
 * first and then its partner once per row, matching the columns by name.
 */
#include "ui/scaledfontsize.h"

#include <QTest>

#include <limits>

class TestScaledFontSize : public QObject {
    Q_OBJECT

private slots:
    void rule_data() {
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("size");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("factor 1 keeps the base") << 13.0 << 1.0 << 13.0;
        // 0.5 is raised to 0.9: 13 × 0.9 = 11.7, doubled 23.4, rounded 23, halved 11.5.
        QTest::newRow("below the floor") << 13.0 << 0.5 << 11.5;
        QTest::newRow("above the ceiling") << 13.0 << 2.0 << 17.5;
        QTest::newRow("half base at the ceiling") << 12.5 << 2.0 << 17.0;
        QTest::newRow("half rounds away from zero") << 12.5 << 0.9 << 11.5;
        QTest::newRow("inside the range") << 15.0 << 1.12 << 17.0;  // 33.6 → 34
        QTest::newRow("just below a half") << 10.0 << 1.12 << 11.0; // 22.4 → 22
        QTest::newRow("zero ratio") << 13.0 << 0.0 << 13.0;
        QTest::newRow("negative ratio") << 13.0 << -1.2 << 13.0;
        // An infinite ratio falls back to the base; it is not treated as the 1.35 ceiling, which
        // would give 17.5.
        QTest::newRow("infinite ratio") << 13.0 << inf << 13.0;
        QTest::newRow("nan ratio") << 13.0 << nan << 13.0;
        QTest::newRow("smallest factor on 13.5") << 13.5 << 0.9 << 12.0;
        QTest::newRow("largest factor on 13.5") << 13.5 << 1.35 << 18.0;
    }
    void rule() {
        QFETCH(double, base);
        QFETCH(double, ratio);
        QFETCH(double, size);
        QCOMPARE(scaledFontSize(base, ratio), size);
    }

    void callerSizes_data() {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("expected");
        QTest::newRow("28 is kept small") << 28.0 << 0.9 << 28.0;
        QTest::newRow("28 is kept large") << 28.0 << 1.35 << 28.0;
        QTest::newRow("24 is kept") << 24.0 << 1.35 << 24.0;
        QTest::newRow("20 small") << 20.0 << 0.9 << 18.0;
        QTest::newRow("20 large") << 20.0 << 1.35 << 27.0;
        // 23.5 × 1.35 = 31.725, doubled 63.45, rounded 63, giving 31.5. A size just under 24 can
        // therefore end up larger than 24, which is kept.
        QTest::newRow("23.5 follows the rule") << 23.5 << 1.35 << 31.5;
    }
    void callerSizes() {
        QFETCH(double, size);
        QFETCH(double, ratio);
        QFETCH(double, expected);
        QCOMPARE(callerFontSize(size, ratio), expected);
    }
};

QTEST_GUILESS_MAIN(TestScaledFontSize)
#include "tst_scaledfontsize.moc"
