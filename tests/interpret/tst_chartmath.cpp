/*
 * Checks the average true range and the choice of the two trend lines. Candles with known true
 * ranges pin the average, and a table of input bundles pins trendLines(), which returns lines
 * stated by the server, lines set at a distance from the val to vah range, or nothing. Many rows
 * copy an earlier bundle and change one thing, so the difference between neighbours shows the rule
 * under test. The expected source tells which way a result was reached.
 */
#include "interpret/chartmath.h"

#include <QtTest>

using ChartMath::LineSource;
using ChartMath::TrendLines;

namespace {

// Candle 0 spans 2 points; every later candle spans 1 point but opens a 3-point gap from the
// previous close (upwards or downwards), so only the gap makes its true range 3.
std::vector<Bar> gapCandles(int count, bool up) {
    std::vector<Bar> out;
    Bar first;
    first.o = 101;
    first.h = 102;
    first.l = 100;
    first.c = 101;
    out.push_back(first);
    for (int i = 1; i < count; ++i) {
        const double prev = out.back().c;
        Bar b;
        b.t = 60.0 * i;
        // After a close of 101 the next candle spans 103 to 104 upwards or 99 to 98 downwards, so
        // its far end is 3 from that close. Closing at the far end keeps the next gap the same
        // size.
        if (up) {
            b.l = prev + 2;
            b.h = b.l + 1;
            b.o = b.l;
            b.c = b.h;
        } else {
            b.h = prev - 2;
            b.l = b.h - 1;
            b.o = b.h;
            b.c = b.l;
        }
        out.push_back(b);
    }
    return out;
}

// One row's arguments for trendLines(). The defaults mean "not stated", so a row sets just what
// its rule needs.
struct Inputs {
    std::optional<LevelsInfo> levels;
    std::optional<BarsPayload> bars;
    std::vector<Bar> candles;
    std::optional<double> longLevel;
    std::optional<double> shortLevel;
    std::optional<double> atr14;
    std::optional<double> trendAwayThr;
    bool hasTrendLevels = false;
};

LevelsInfo valueArea(double val, double vah) {
    LevelsInfo l;
    l.ok = true;
    l.val = val;
    l.vah = vah;
    return l;
}

// Without an argument the settings exist but leave the switch unset, which is not the same as off:
// rows built that way still expect lines.
TrendAwayInfo settings(std::optional<bool> on = std::nullopt) {
    TrendAwayInfo t;
    t.on = on;
    return t;
}

BarsPayload barsWith(std::optional<TrendAwayInfo> trendAway, std::optional<double> atr) {
    BarsPayload b;
    b.trendAway = trendAway;
    b.atr = atr;
    return b;
}

} // namespace

// Lets test columns and QFETCH carry an Inputs. The macro specialises a Qt template, so it has to
// stand outside the namespace above.
Q_DECLARE_METATYPE(Inputs)

class TestChartMath : public QObject {
    Q_OBJECT
private slots:
    void atrAveragesTrueRanges_data();
    void atrAveragesTrueRanges();
    void trendLines_data();
    void trendLines();
};

void TestChartMath::atrAveragesTrueRanges_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("up");
    QTest::addColumn<std::optional<double>>("atr");

    // The first candle counts with its own high minus low, so 14 candles give the 14 true ranges
    // needed and 13 are one short.
    QTest::newRow("13 candles") << 13 << true << std::optional<double>();
    QTest::newRow("none") << 0 << true << std::optional<double>();
    // Plain mean of the first 14 true ranges: 2, then thirteen gaps of 3.
    QTest::newRow("14, gaps up") << 14 << true << std::optional<double>(41.0 / 14);
    QTest::newRow("14, gaps down") << 14 << false << std::optional<double>(41.0 / 14);
    // Then Wilder's smoothing with the 15th true range.
    QTest::newRow("15") << 15 << true << std::optional<double>((41.0 / 14 * 13 + 3) / 14);
}

void TestChartMath::atrAveragesTrueRanges() {
    QFETCH(int, count);
    QFETCH(bool, up);
    QFETCH(std::optional<double>, atr);
    const std::optional<double> got = ChartMath::atr(gapCandles(count, up), 14);
    // Presence is compared before the values, so the optionals are not read when one of them is
    // empty.
    QCOMPARE(got.has_value(), atr.has_value());
    if (atr)
        QVERIFY(qFuzzyCompare(*got, *atr));
}

void TestChartMath::trendLines_data() {
    QTest::addColumn<Inputs>("in");
    QTest::addColumn<std::optional<TrendLines>>("lines");

    const std::optional<TrendLines> none;
    auto lines = [](double up, double down, std::optional<double> thr, LineSource s) {
        return std::optional<TrendLines>(TrendLines{up, down, thr, s});
    };

    // Lines stated by the day data win over the value area, which with threshold 12 would have
    // given 2332 and 2288.
    Inputs dayLines;
    dayLines.hasTrendLevels = true;
    dayLines.longLevel = 2400;
    dayLines.shortLevel = 2350;
    dayLines.trendAwayThr = 12;
    dayLines.levels = valueArea(2300, 2320);
    QTest::newRow("day-data lines") << dayLines << lines(2400, 2350, 12, LineSource::server);

    // With hasTrendLevels set there is no fallback: a missing or crossed line gives nothing,
    // although the value area here is usable.
    Inputs halfDayLines = dayLines;
    halfDayLines.shortLevel.reset();
    QTest::newRow("day-data key without short line: nothing") << halfDayLines << none;

    Inputs reversedDayLines = dayLines;
    reversedDayLines.longLevel = 2300;
    QTest::newRow("day-data lines crossed: nothing") << reversedDayLines << none;

    // An explicit off hides even complete server lines. The switch is taken from the level block's
    // settings if present, otherwise from the bars answer.
    Inputs switchedOff = dayLines;
    switchedOff.levels->trendAway = settings(false);
    QTest::newRow("switched off hides server lines") << switchedOff << none;

    Inputs offInBars = dayLines;
    offInBars.bars = barsWith(settings(false), std::nullopt);
    QTest::newRow("switched off in the bars answer") << offInBars << none;

    Inputs levelsSettingsWin = offInBars;
    levelsSettingsWin.levels->trendAway = settings(true);
    QTest::newRow("level block settings before bars settings")
        << levelsSettingsWin << lines(2400, 2350, 12, LineSource::server);

    Inputs infoLines;
    infoLines.levels = valueArea(2300, 2320);
    TrendAwayInfo upDown;
    upDown.up = 2400;
    upDown.down = 2350;
    upDown.thr = 7;
    infoLines.levels->trendAway = upDown;
    QTest::newRow("settings lines, settings threshold")
        << infoLines << lines(2400, 2350, 7, LineSource::server);

    // Crossed lines from the settings, unlike those from the day data, fall back to the value
    // area. 2 * ATR 10 = 20 is under the floor of 40, so the lines are 2320 + 40 and 2300 - 40.
    Inputs infoCrossed = infoLines;
    infoCrossed.levels->trendAway->up = 2350;
    infoCrossed.levels->trendAway->down = 2400;
    infoCrossed.levels->trendAway->thr.reset();
    infoCrossed.atr14 = 10;
    QTest::newRow("settings lines crossed: value area")
        << infoCrossed << lines(2360, 2260, 40, LineSource::computed);

    // A false ok blocks lines derived from val and vah, not lines the block states itself. No
    // threshold is given, so thr stays empty.
    Inputs blockLines;
    blockLines.levels = valueArea(2300, 2320);
    blockLines.levels->ok = false;
    blockLines.levels->long_ = 2410;
    blockLines.levels->short_ = 2340;
    QTest::newRow("level block lines survive ok false")
        << blockLines << lines(2410, 2340, std::nullopt, LineSource::server);

    // Up and down are looked up separately: 2420 from the day data goes before the block's 2410,
    // while down has only the block's 2340.
    Inputs dayUpBlockDown = blockLines;
    dayUpBlockDown.longLevel = 2420;
    QTest::newRow("candidates mixed from sources")
        << dayUpBlockDown << lines(2420, 2340, std::nullopt, LineSource::server);

    Inputs notOk;
    notOk.levels = valueArea(2300, 2320);
    notOk.levels->ok = false;
    notOk.atr14 = 10;
    QTest::newRow("ok false hides value-area lines") << notOk << none;

    // An unset ok passes; it takes an explicit false to block the value area.
    Inputs okMissing = notOk;
    okMissing.levels->ok.reset();
    QTest::newRow("ok missing counts as computed")
        << okMissing << lines(2360, 2260, 40, LineSource::computed);

    // One stated line is not enough, and without val and vah there is nothing to measure the
    // distance from.
    Inputs noLevels;
    noLevels.atr14 = 10;
    noLevels.trendAwayThr = 12;
    noLevels.longLevel = 2400;
    QTest::newRow("no level block") << noLevels << none;

    // A zero val or a val above vah gives nothing. Equal values are allowed: 2300 + 40 and 2300 -
    // 40.
    Inputs inverted;
    inverted.levels = valueArea(2320, 2300);
    QTest::newRow("val above vah") << inverted << none;
    Inputs zeroVal;
    zeroVal.levels = valueArea(0, 2300);
    QTest::newRow("val zero") << zeroVal << none;
    Inputs flat;
    flat.levels = valueArea(2300, 2300);
    QTest::newRow("val equals vah") << flat << lines(2340, 2260, 40, LineSource::floorOnly);

    // A positive threshold replaces floor and ATR altogether, even when it is below the floor:
    // 2320 + 12 and 2300 - 12.
    Inputs thr12;
    thr12.levels = valueArea(2300, 2320);
    thr12.trendAwayThr = 12;
    QTest::newRow("threshold") << thr12 << lines(2332, 2288, 12, LineSource::server);

    // Zero or less gives no usable distance but still ends the threshold lookup, so 2 * ATR 25 =
    // 50 is used instead of the 8 in the settings.
    for (double t : {0.0, -5.0}) {
        Inputs thrOff = thr12;
        thrOff.trendAwayThr = t;
        thrOff.levels->trendAway = settings();
        thrOff.levels->trendAway->thr = 8; // not consulted once the day data states one
        thrOff.atr14 = 25;
        QTest::newRow(qPrintable(QStringLiteral("threshold %1: computed").arg(t)))
            << thrOff << lines(2370, 2250, 50, LineSource::computed);
    }

    Inputs settingsThr;
    settingsThr.levels = valueArea(2300, 2320);
    settingsThr.bars = barsWith(settings(), std::nullopt);
    settingsThr.bars->trendAway->thr = 8;
    QTest::newRow("settings threshold from bars")
        << settingsThr << lines(2328, 2292, 8, LineSource::server);

    // Floor 40 and factor 2 by default; the first ATR found decides.
    Inputs atr10;
    atr10.levels = valueArea(2300, 2320);
    atr10.atr14 = 10;
    QTest::newRow("ATR 10: floor") << atr10 << lines(2360, 2260, 40, LineSource::computed);
    Inputs atr25 = atr10;
    atr25.atr14 = 25;
    QTest::newRow("ATR 25") << atr25 << lines(2370, 2250, 50, LineSource::computed);

    // 3 * 11 = 33 exceeds the floor of 30. If either default stayed in force the distance would be
    // 30 or 40, so 33 shows that both settings are used.
    Inputs custom = atr10;
    custom.levels->trendAway = settings();
    custom.levels->trendAway->minPts = 30;
    custom.levels->trendAway->atrK = 3;
    custom.atr14 = 11;
    QTest::newRow("server floor and factor")
        << custom << lines(2353, 2267, 33, LineSource::computed);

    // Each source states a different ATR, so the doubled distance identifies the one used: 42 is 2
    // * 21, 44 is 2 * 22. Every step clears the source used last, so the order of these rows
    // matters; a row keeps its own copy of the bundle.
    Inputs atrChain;
    atrChain.levels = valueArea(2300, 2320);
    atrChain.levels->atr = 23;
    atrChain.levels->trendAway = settings();
    atrChain.levels->trendAway->atr = 22;
    atrChain.atr14 = 21;
    atrChain.bars = barsWith(std::nullopt, 24);
    atrChain.candles = gapCandles(14, true);
    QTest::newRow("ATR from day data") << atrChain << lines(2362, 2258, 42, LineSource::computed);
    atrChain.atr14.reset();
    QTest::newRow("ATR from settings") << atrChain << lines(2364, 2256, 44, LineSource::computed);
    atrChain.levels->trendAway->atr.reset();
    QTest::newRow("ATR from level block")
        << atrChain << lines(2366, 2254, 46, LineSource::computed);
    atrChain.levels->atr.reset();
    QTest::newRow("ATR from bars answer")
        << atrChain << lines(2368, 2252, 48, LineSource::computed);
    atrChain.bars->atr.reset();
    // The candles average 41 / 14, and a factor of 14 turns that into a distance of 41. The low
    // floor keeps it from deciding the result.
    atrChain.levels->trendAway->minPts = 1;
    atrChain.levels->trendAway->atrK = 14;
    QTest::newRow("ATR from candles") << atrChain << lines(2361, 2259, 41, LineSource::computed);

    // 13 candles are too few for an average, so the floor alone sets the distance and the source
    // has to say so.
    Inputs noAtr;
    noAtr.levels = valueArea(2300, 2320);
    noAtr.candles = gapCandles(13, true);
    QTest::newRow("no ATR anywhere") << noAtr << lines(2360, 2260, 40, LineSource::floorOnly);
}

void TestChartMath::trendLines() {
    QFETCH(Inputs, in);
    QFETCH(std::optional<TrendLines>, lines);
    const std::optional<TrendLines> got =
        ChartMath::trendLines(in.levels, in.bars, in.candles, in.longLevel, in.shortLevel, in.atr14,
                              in.trendAwayThr, in.hasTrendLevels);
    QCOMPARE(got.has_value(), lines.has_value());
    if (!lines)
        return;
    // Comparing the source first tells a wrong choice of branch apart from wrong arithmetic in the
    // right one.
    QCOMPARE(got->source, lines->source);
    QVERIFY2(qFuzzyCompare(got->up, lines->up), qPrintable(QString::number(got->up)));
    QVERIFY2(qFuzzyCompare(got->down, lines->down), qPrintable(QString::number(got->down)));
    QCOMPARE(got->thr.has_value(), lines->thr.has_value());
    if (lines->thr)
        QVERIFY(qFuzzyCompare(*got->thr, *lines->thr));
}

// Runs the tests without creating an application object, which is enough for plain calculations
// that need no event loop.
QTEST_APPLESS_MAIN(TestChartMath)
#include "tst_chartmath.moc"
