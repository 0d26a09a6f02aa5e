/*
 * Feeds prices, flags and a bar width into TradeBarLayout::make and checks the finished layout:
 * the axis, the place of each mark as a unit from 0 at the stop end to 1 at the target end, the
 * coloured stretches, labels, captions and text description. Many cases start from one long trade
 * and change a field or two, so they share an axis 40 price points long. A test that reuses its
 * input keeps the earlier changes, so the order of its steps matters. An earlier layout can be
 * passed in to keep labels in their rows.
 */
#include "interpret/tradebarlayout.h"

#include <QtTest>

namespace {

// Points and units are tied by this width: 13 pt is 13 / 329 of the axis. The expected heights
// also belong to this font size.
constexpr double kWidth = 329;
constexpr double kFont = 12.5;

using Stretch = TradeBarLayout::Stretch;
using OptD = std::optional<double>;

// A long trade: stop and origin stop 2640, target and origin target 2680, entry 2650.
TradeBarLayout::Input longTrade() {
    // The axis runs from 2640 to 2680, so one price point is 1/40 = 0.025 of a unit.
    TradeBarLayout::Input in;
    in.sl = 2640;
    in.originSl = 2640;
    in.tp = 2680;
    in.originTp = 2680;
    in.entry = 2650;
    in.barWidth = kWidth;
    in.fontSize = kFont;
    return in;
}

// Passes no earlier layout, so rows depend on the input alone.
TradeBarLayout make(const TradeBarLayout::Input& in) {
    return TradeBarLayout::make(in, std::nullopt);
}

// Reads the labels in stored order, which the tests expect to run from the stop end to the target
// end.
QList<TradeBarKind> kinds(const TradeBarLayout& layout) {
    QList<TradeBarKind> k;
    for (const TradeBarLabel& l : layout.labels)
        k << l.kind;
    return k;
}

} // namespace

class TestTradeBarLayout : public QObject {
    Q_OBJECT
private slots:
    void longTradeGeometry();
    void shortTradeRunsTowardsItsTarget();
    void priceHeldAtTheEnds();
    void trailArmWidensTheAxis();
    void sparseInputs();
    void breakEvenMark();
    void lockedStop();
    void exitKind_data();
    void exitKind();
    void exitWidensFallbackAxis();
    void rowsAndHeight();
    void previousLayoutKeepsRows();
    void captionsFade();
};

void TestTradeBarLayout::longTradeGeometry() {
    TradeBarLayout::Input in = longTrade();
    in.price = 2665;
    const TradeBarLayout l = make(in);
    QCOMPARE(l.axisLeft, OptD(2640));
    QCOMPARE(l.axisRight, OptD(2680));
    QCOMPARE(l.slUnit, OptD(0));
    // (2650 - 2640) / 40 = 0.25; the price at 2665 gives 25 / 40 = 0.625.
    QCOMPARE(l.entryUnit, 0.25);
    QCOMPARE(l.tpUnit, OptD(1));
    QCOMPARE(l.priceUnit, OptD(0.625));
    QCOMPARE(l.priceClamped, TradeBarPriceOff::none);
    // Red covers the risk from stop to entry and green the way from entry to target. They meet at
    // the entry unit.
    QCOMPARE(l.red, std::optional(Stretch{0, 0.25}));
    QCOMPARE(l.green, std::optional(Stretch{0.25, 1}));
    // The stop still equals its origin, so there is no moved stop to mark and no separate origin
    // label.
    QCOMPARE(l.stopMovedUnit, OptD());
    QCOMPARE(kinds(l), QList({TradeBarKind::stop, TradeBarKind::entry, TradeBarKind::target}));
    QVERIFY(l.showToStop && l.showToTarget);
    QCOMPARE(l.toStopMid, OptD(0));
    QCOMPARE(l.toTargetMid, OptD(1));
    QCOMPARE(l.rows, 1);
    QCOMPARE(l.a11y, QStringLiteral("Шкала сделки, стоп 2 640.0, вход 2 650.0, цель 2 680.0, "
                                    "Показана текущая цена."));
}

void TestTradeBarLayout::shortTradeRunsTowardsItsTarget() {
    TradeBarLayout::Input in;
    in.originSl = 2680;
    in.originTp = 2640;
    in.entry = 2670;
    in.barWidth = kWidth;
    in.fontSize = kFont;
    const TradeBarLayout l = make(in);
    // The left end is the higher price here: units are measured towards the target, so (2680 -
    // 2670) / 40 gives 0.25 just as in the long trade.
    QCOMPARE(l.axisLeft, OptD(2680));
    QCOMPARE(l.axisRight, OptD(2640));
    QCOMPARE(l.entryUnit, 0.25);
    // The origin target stands in for the missing target.
    QCOMPARE(kinds(l),
             QList({TradeBarKind::originStop, TradeBarKind::entry, TradeBarKind::target}));
}

void TestTradeBarLayout::priceHeldAtTheEnds() {
    TradeBarLayout::Input in = longTrade();
    // Would be unit 60 / 40 = 1.5; the marker is held at 1 and the side it left by is reported
    // separately.
    in.price = 2700;
    TradeBarLayout l = make(in);
    QCOMPARE(l.priceUnit, OptD(1));
    QCOMPARE(l.priceClamped, TradeBarPriceOff::pastTarget);
    // Would be unit -1, held at 0.
    in.price = 2600;
    l = make(in);
    QCOMPARE(l.priceUnit, OptD(0));
    QCOMPARE(l.priceClamped, TradeBarPriceOff::pastStop);
    in.price = 2680.00000002; // unit 1.0000000005: within the tolerance
    l = make(in);
    QCOMPARE(l.priceClamped, TradeBarPriceOff::none);
    // Within the tolerance the unit is left as computed, not rounded to 1, so users of it can meet
    // values slightly above 1.
    QVERIFY(*l.priceUnit > 1);
}

void TestTradeBarLayout::trailArmWidensTheAxis() {
    TradeBarLayout::Input in = longTrade();
    in.trailArm = 2690;
    in.trailOn = true;
    TradeBarLayout l = make(in);
    // The axis ends 5 beyond the arm price, which leaves the arm inside the bar, at 50 / 55 or
    // about 0.91, instead of on its edge.
    QCOMPARE(l.axisRight, OptD(2695));
    QVERIFY(l.trailArmUnit);
    QVERIFY(kinds(l).contains(TradeBarKind::trail));
    // With trailing off the arm price is ignored although it is still set, and the axis returns to
    // the target.
    in.trailOn = false;
    l = make(in);
    QCOMPARE(l.axisRight, OptD(2680));
    QCOMPARE(l.trailArmUnit, OptD());
    QVERIFY(!kinds(l).contains(TradeBarKind::trail));
}

void TestTradeBarLayout::sparseInputs() {
    TradeBarLayout::Input in;
    in.entry = 2650;
    in.barWidth = kWidth;
    in.fontSize = kFont;
    TradeBarLayout l = make(in);
    // A single price has no span, so the axis is opened by 1 on each side; this avoids dividing by
    // zero and puts the entry in the middle.
    QCOMPARE(l.axisLeft, OptD(2649));
    QCOMPARE(l.axisRight, OptD(2651));
    QCOMPARE(l.entryUnit, 0.5);
    QCOMPARE(kinds(l), QList({TradeBarKind::entry}));
    QVERIFY(!l.showToStop && !l.showToTarget);

    TradeBarLayout::Input nothing;
    nothing.barWidth = kWidth;
    nothing.fontSize = kFont;
    // Zero is not a usable price. With no entry either, there is no axis, and the valid current
    // price cannot be given a unit.
    nothing.sl = 0;
    nothing.price = 2650;
    l = make(nothing);
    QCOMPARE(l.axisLeft, OptD());
    QCOMPARE(l.slUnit, OptD());
    QCOMPARE(l.priceUnit, OptD());
    // The entry unit is a plain number, not an optional, so it falls back to the middle even when
    // there is no entry. Its value alone does not show that an entry exists.
    QCOMPARE(l.entryUnit, 0.5);
    QVERIFY(l.labels.empty());
    QCOMPARE(l.rows, 1);
    QVERIFY(l.showToStop); // a stop was given, usable or not
    QCOMPARE(l.a11y, QStringLiteral("Шкала сделки, Показана текущая цена."));

    // Stop and entry only: the bar runs from the stop to the entry.
    TradeBarLayout::Input stopOnly;
    stopOnly.sl = 2640;
    stopOnly.entry = 2650;
    stopOnly.barWidth = kWidth;
    stopOnly.fontSize = kFont;
    l = make(stopOnly);
    QCOMPARE(l.axisLeft, OptD(2640));
    QCOMPARE(l.axisRight, OptD(2650));
}

void TestTradeBarLayout::breakEvenMark() {
    TradeBarLayout::Input in = longTrade();
    in.be = 2660;
    TradeBarLayout l = make(in);
    // (2660 - 2640) / 40 = 0.5, dashed for as long as the level has not been triggered.
    QCOMPARE(l.beUnit, OptD(0.5));
    QVERIFY(l.beDashed && !l.beTriggered);
    QVERIFY(l.a11y.contains(QStringLiteral("Безубыток (Б/У) включится при 2 660.00")));

    in.beTriggered = true;
    l = make(in);
    QVERIFY(l.beTriggered && !l.beDashed);
    QVERIFY(l.a11y.contains(QStringLiteral("Безубыток (Б/У) сработал, уровень 2 660.00")));

    in.trailOn = true; // trailing hides the break-even mark
    l = make(in);
    QCOMPARE(l.beUnit, OptD());
    QVERIFY(!kinds(l).contains(TradeBarKind::be));

    in.trailOn = false;
    in.be = 2690; // beyond the target
    l = make(in);
    // The input still says triggered from the step above, but a level outside the stretch to the
    // target loses its mark and its flag together.
    QCOMPARE(l.beUnit, OptD());
    QVERIFY(!l.beTriggered);
}

void TestTradeBarLayout::lockedStop() {
    TradeBarLayout::Input in = longTrade();
    in.sl = 2655; // moved above the entry
    in.stopLocked = true;
    const TradeBarLayout l = make(in);
    // The locked stretch runs from the entry to the moved stop, (2655 - 2640) / 40 = 0.375. Red
    // still starts at the origin stop, so the initial risk stays visible.
    QCOMPARE(l.locked, std::optional(Stretch{0.25, 0.375}));
    QCOMPARE(l.stopMovedUnit, OptD(0.375));
    QCOMPARE(l.red, std::optional(Stretch{0, 0.25}));
    // The moved stop now sorts after the entry, which puts it at index 2 for the title check, and
    // the origin stop gets a label of its own.
    QCOMPARE(kinds(l), QList({TradeBarKind::originStop, TradeBarKind::entry, TradeBarKind::stop,
                              TradeBarKind::target}));
    QCOMPARE(l.labels[2].title, QStringLiteral("Стоп (Б/У)"));
}

void TestTradeBarLayout::exitKind_data() {
    QTest::addColumn<OptD>("exit");
    QTest::addColumn<TradeBarExit>("kind");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("none") << OptD() << TradeBarExit::none << QString();
    // 0.04 away counts as at the stop, while 0.06 in the next row is already before it.
    QTest::newRow("at stop") << OptD(2640.04) << TradeBarExit::atStop
                             << QStringLiteral("Выход по стопу.");
    QTest::newRow("before stop") << OptD(2640.06) << TradeBarExit::beforeStop
                                 << QStringLiteral("Выход до стопа.");
    QTest::newRow("at target") << OptD(2679.96) << TradeBarExit::atTarget
                               << QStringLiteral("Выход по цели.");
    // The entry is matched with a tolerance too; at 2660 the exit is clear of it and counts as
    // before the target.
    QTest::newRow("at entry") << OptD(2650.05) << TradeBarExit::atEntry
                              << QStringLiteral("Выход около входа.");
    QTest::newRow("before target")
        << OptD(2660) << TradeBarExit::beforeTarget << QStringLiteral("Выход до цели.");
    QTest::newRow("beyond stop") << OptD(2630) << TradeBarExit::beyondStop
                                 << QStringLiteral("Выход за стопом.");
    QTest::newRow("beyond target")
        << OptD(2690) << TradeBarExit::beyondTarget << QStringLiteral("Выход за целью.");
}

void TestTradeBarLayout::exitKind() {
    QFETCH(OptD, exit);
    QFETCH(TradeBarExit, kind);
    QFETCH(QString, sentence);
    TradeBarLayout::Input in = longTrade();
    in.exit = exit;
    const TradeBarLayout l = make(in);
    QCOMPARE(l.exitKind, kind);
    // The exit sentence closes the description. Every string ends with an empty one, so the row
    // without an exit checks for the target price instead.
    QCOMPARE(l.a11y.endsWith(sentence.isEmpty() ? QStringLiteral("2 680.0") : sentence), true);
    // The origin brackets fix the axis: the exit does not widen it.
    QCOMPARE(l.axisLeft, OptD(2640));
    QCOMPARE(l.axisRight, OptD(2680));
}

void TestTradeBarLayout::exitWidensFallbackAxis() {
    TradeBarLayout::Input in = longTrade();
    // Without origin brackets the axis is built from the current prices, and the exit is one of
    // them.
    in.originSl.reset();
    in.originTp.reset();
    in.exit = 2630;
    const TradeBarLayout l = make(in);
    // The exit at 2630 lies below the stop at 2640 and becomes the left end, unit 0.
    QCOMPARE(l.axisLeft, OptD(2630));
    QCOMPARE(l.axisRight, OptD(2680));
    QCOMPARE(l.exitUnit, OptD(0));
}

void TestTradeBarLayout::rowsAndHeight() {
    // Entry, exit and break-even a few points apart in the middle of a wide bar: the exit
    // moves below, the break-even above the bar.
    TradeBarLayout::Input in = longTrade();
    // The axis is now 80 long, about 4.1 pt per price point, so the exit is about 1.2 pt and the
    // break-even about 2.1 pt from the entry.
    in.sl = 2600;
    in.originSl = 2600;
    in.exit = 2650.3;
    in.be = 2650.5;
    const TradeBarLayout l = make(in);
    QCOMPARE(kinds(l), QList({TradeBarKind::stop, TradeBarKind::entry, TradeBarKind::exit,
                              TradeBarKind::be, TradeBarKind::target}));
    QList<int> rows;
    for (const TradeBarLabel& label : l.labels)
        rows << label.row;
    QCOMPARE(rows, QList({0, 0, 1, -1, 0}));
    // The label above the bar is not counted: rows covers 0 and 1 only.
    QCOMPARE(l.rows, 2);
    // 43.5 more than the 94 of a layout with all its labels in row 0.
    QCOMPARE(l.height, 137.5);
    QCOMPARE(make(longTrade()).height, 4 * 0 + 28 + 8 + 58.0);
}

void TestTradeBarLayout::previousLayoutKeepsRows() {
    // Stop and entry 13 pt apart share row 0, unless the entry was below last time.
    TradeBarLayout::Input in;
    in.sl = 2640;
    in.tp = 2680;
    // Turns 13 pt back into a price: 40 * 13 / 329 is about 1.58 above the stop.
    in.entry = 2640 + 40 * 13 / kWidth;
    in.barWidth = kWidth;
    in.fontSize = kFont;
    const TradeBarLayout first = make(in);
    QCOMPARE(first.labels[1].row, 0);
    // Only the stored row is changed, so any difference in the next layout comes from the history
    // and not from the prices.
    TradeBarLayout prior = first;
    prior.labels[1].row = 1;
    const TradeBarLayout next = TradeBarLayout::make(in, prior);
    QCOMPARE(next.labels[1].kind, TradeBarKind::entry);
    QCOMPARE(next.labels[1].row, 1);
}

void TestTradeBarLayout::captionsFade() {
    TradeBarLayout::Input in = longTrade();
    // The marker is at about 16 pt, and the caption starts 7 pt from the bar's end.
    in.price = 2642; // marker at unit 0.05, over the "до стопа" caption
    TradeBarLayout l = make(in);
    QVERIFY(l.fadeToStop);
    QVERIFY(!l.fadeToTarget);
    // The mirrored case: unit 0.95 is about 313 pt, under the caption that ends at 329 - 7 = 322.
    in.price = 2678;
    l = make(in);
    QVERIFY(!l.fadeToStop);
    QVERIFY(l.fadeToTarget);
}

QTEST_APPLESS_MAIN(TestTradeBarLayout)
#include "tst_tradebarlayout.moc"
