/*
 * Pins down how a trade bar label gets its texts, width and place, and how crowded labels are
 * moved apart. Rows are plain numbers: 0 is where a new label starts, 1 lies below it and -1 above
 * the bar. Some labels come from TradeBarLabel::make, where the text sets the width; others are
 * built by hand, so that their geometry does not depend on text estimates. The placement steps
 * change the label list in place and are called one at a time here, some with a map of earlier
 * rows that makes a label slow to change row.
 */
#include "interpret/tradebarlabel.h"

#include <QtTest>

#include <limits>

namespace {

// At 300 pt a unit of 0.5 is 150 pt and one point is 1/300 of a unit; the expected centres below
// are worked out from this.
constexpr double kBar = 300;
// At size 10 an expected width is ten times the per-character factor: 28.8 for four bold letters
// means 0.72 each.
constexpr double kFont = 10;

using Labels = std::vector<TradeBarLabel>;

// A stop label made here shows "2 650.0" at 38.4 pt under a title of 28.8 pt, so it is 38.4 + 2 =
// 40.4 pt wide. Labels a few points apart therefore overlap from the start.
TradeBarLabel label(TradeBarKind kind, double unit) {
    return TradeBarLabel::make(kind, 2650, unit, false, false, false, kFont, kBar);
}

// A label with a given geometry, for the placement steps.
TradeBarLabel placed(TradeBarKind kind, double center, double width, int row) {
    // Marker and centre coincide and the texts keep their defaults, since only geometry matters to
    // these tests. The unit is derived from the centre, 150 pt giving 0.5, so the two cannot
    // disagree.
    TradeBarLabel l;
    l.kind = kind;
    l.unit = center / kBar;
    l.markerX = center;
    l.center = center;
    l.width = width;
    l.row = row;
    return l;
}

// Keeps the list order, so an expected list such as {-1, 0} is matched label by label.
QList<int> rowsOf(const Labels& labels) {
    QList<int> rows;
    for (const TradeBarLabel& l : labels)
        rows << l.row;
    return rows;
}

} // namespace

// Qt Test runs the private slots and feeds a slot from the one with the same name plus _data, so
// such a pair has to be renamed together.
class TestTradeBarLabel : public QObject {
    Q_OBJECT
private slots:
    void estimateTextWidth();
    void make_data();
    void make();
    void wideLabelSticksLeft();
    void separate_data();
    void separate();
    void separatePrefersBreakEvenAndExit();
    void placeRowPushesOrDrops();
    void liftTrail();
    void dropBreakEven_data();
    void dropBreakEven();
    void captionSpan_data();
    void captionSpan();
    void kindRawValues();
};

void TestTradeBarLabel::estimateTextWidth() {
    const QString price = QStringLiteral("2") + QChar(0x202F) + QStringLiteral("650.0");
    // The slot has the same name as the free function and hides it inside the class; the leading
    // :: is what reaches the function under test.
    QCOMPARE(::estimateTextWidth(price, true, 10), 38.4);
    // Weight makes no difference to a price: digits, point and narrow space give 38.4 either way.
    // Letters do grow, from 6.6 pt regular to 7.2 pt bold.
    QCOMPARE(::estimateTextWidth(price, false, 10), 38.4);
    QCOMPARE(::estimateTextWidth(u"", true, 10), 0.0);
    QCOMPARE(::estimateTextWidth(u"Стоп", true, 10), 28.8);
    QCOMPARE(::estimateTextWidth(u"Стоп", false, 10), 26.4);
    // A no-break space U+00A0 is not one of the narrow characters; "−" is a sign.
    QCOMPARE(::estimateTextWidth(QStringLiteral("\u00A0\u2212+,"), false, 10),
             6.6 + 5.2 + 5.2 + 3.6);
}

void TestTradeBarLabel::make_data() {
    QTest::addColumn<TradeBarKind>("kind");
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("beTriggered");
    QTest::addColumn<bool>("trailOn");
    QTest::addColumn<bool>("stopLocked");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("priceText");

    // The thousands separator is U+202F, a narrow no-break space. An ordinary space looks much the
    // same here but would fail the comparison.
    const QString p = QStringLiteral("2") + QChar(0x202F) + QStringLiteral("650.5");
    QTest::newRow("stop") << TradeBarKind::stop << 2650.5 << false << false << false
                          << QStringLiteral("Стоп") << p;
    QTest::newRow("stop at break-even") << TradeBarKind::stop << 2650.5 << true << false << false
                                        << QStringLiteral("Стоп (Б/У)") << p;
    QTest::newRow("stop locked") << TradeBarKind::stop << 2650.5 << false << false << true
                                 << QStringLiteral("Стоп (Б/У)") << p;
    // Trailing wins over both other flags: the break-even suffix is left out even with the stop
    // locked.
    QTest::newRow("stop while trailing")
        << TradeBarKind::stop << 2650.5 << true << true << true << QStringLiteral("Стоп") << p;
    // Break-even prices carry two decimals where the other kinds show one, hence the extra "0".
    QTest::newRow("be pending two decimals") << TradeBarKind::be << 2650.5 << false << false
                                             << false << QStringLiteral("Б/У") << p + "0";
    QTest::newRow("be reached") << TradeBarKind::be << 2650.5 << true << false << false
                                << QStringLiteral("✓ Б/У") << p + "0";
    // The sign is U+2212, not the ASCII hyphen.
    QTest::newRow("negative") << TradeBarKind::exit << -5.0 << false << false << false
                              << QStringLiteral("Выход") << QStringLiteral("−5.0");
    // An infinite price still gives a label, with a dash in place of the number.
    QTest::newRow("not finite") << TradeBarKind::target << std::numeric_limits<double>::infinity()
                                << false << false << false << QStringLiteral("Цель")
                                << QStringLiteral("—");
    QTest::newRow("origin stop") << TradeBarKind::originStop << 2650.5 << false << false << false
                                 << QStringLiteral("Исх. стоп") << p;
}

void TestTradeBarLabel::make() {
    QFETCH(TradeBarKind, kind);
    QFETCH(double, price);
    QFETCH(bool, beTriggered);
    QFETCH(bool, trailOn);
    QFETCH(bool, stopLocked);
    QFETCH(QString, title);
    QFETCH(QString, priceText);
    const TradeBarLabel l =
        TradeBarLabel::make(kind, price, 0.5, beTriggered, trailOn, stopLocked, kFont, kBar);
    QCOMPARE(l.title, title);
    QCOMPARE(l.priceText, priceText);
    // The title is measured bold and the price regular; the wider of the two counts, plus 2 pt.
    QCOMPARE(l.width, std::max(::estimateTextWidth(title, true, kFont),
                               ::estimateTextWidth(priceText, false, kFont)) +
                          2);
    QCOMPARE(l.markerX, 150.0);
    // The label fits around the middle of the bar, so its centre stays on the marker, 0.5 * 300 =
    // 150.
    QCOMPARE(l.center, 150.0);
    QCOMPARE(l.row, 0);
}

void TestTradeBarLabel::wideLabelSticksLeft() {
    // On a 40 pt bar the label cannot keep its margin at both ends. The left one wins, even though
    // unit 1.0 puts the marker at the right end.
    const TradeBarLabel l =
        TradeBarLabel::make(TradeBarKind::originStop, 2650.5, 1.0, false, false, false, kFont, 40);
    QVERIFY(l.width > 40);
    QCOMPARE(l.center, l.width / 2 + 4);
    // Near an end, a label is held 4 pt inside the bar.
    const TradeBarLabel right = label(TradeBarKind::target, 1.0);
    // The marker is at 300, but the centre is pulled back by half the width and the margin.
    QCOMPARE(right.center, kBar - right.width / 2 - 4);
}

void TestTradeBarLabel::separate_data() {
    QTest::addColumn<double>("apart");
    QTest::addColumn<int>("priorRow");
    QTest::addColumn<int>("row");
    // Distance between markers decides, not overlap: at 13 pt both labels keep row 0 although they
    // are about 40 pt wide. Clearing that overlap is left to placeRow.
    QTest::newRow("11 pt") << 11.0 << 0 << 1;
    QTest::newRow("13 pt") << 13.0 << 0 << 0;
    QTest::newRow("13 pt, was below") << 13.0 << 1 << 1;
    // A label that was off row 0 needs more room to return than a new one needs to stay: 21 pt is
    // still too close, 22 pt is enough. This keeps it from flickering between rows as prices move
    // slightly.
    QTest::newRow("21 pt, was below") << 21.0 << 1 << 1;
    QTest::newRow("22 pt, was below") << 22.0 << 1 << 0;
    // An earlier row above the bar also holds the entry label off row 0, but it is placed below.
    QTest::newRow("21 pt, was above") << 21.0 << -1 << 1;
}

void TestTradeBarLabel::separate() {
    QFETCH(double, apart);
    QFETCH(int, priorRow);
    QFETCH(int, row);
    Labels labels = {label(TradeBarKind::stop, 0.5),
                     label(TradeBarKind::entry, 0.5 + apart / kBar)};
    TradeBarLabel::PriorRows prior;
    // Row 0 is passed as a missing map entry, the same as having no history.
    if (priorRow != 0)
        prior[TradeBarKind::entry] = priorRow;
    TradeBarLabel::separate(labels, prior, kBar);
    QCOMPARE(rowsOf(labels), QList<int>({0, row}));
}

void TestTradeBarLabel::separatePrefersBreakEvenAndExit() {
    // A colliding break-even label goes above the bar, never to the second row.
    Labels be = {label(TradeBarKind::be, 0.5), label(TradeBarKind::entry, 0.51)};
    TradeBarLabel::separate(be, {}, kBar);
    QCOMPARE(rowsOf(be), QList<int>({-1, 0}));
    // An exit label moves rather than its neighbour.
    Labels exit = {label(TradeBarKind::exit, 0.5), label(TradeBarKind::target, 0.51)};
    TradeBarLabel::separate(exit, {}, kBar);
    QCOMPARE(rowsOf(exit), QList<int>({1, 0}));
    // A single label stays where it is, whatever its prior row.
    Labels one = {label(TradeBarKind::entry, 0.5)};
    TradeBarLabel::separate(one, {{TradeBarKind::entry, 1}}, kBar);
    // Comparing the whole label shows that its centre is untouched as well as its row.
    QCOMPARE(one.front(), label(TradeBarKind::entry, 0.5));
}

void TestTradeBarLabel::placeRowPushesOrDrops() {
    // Row 0: the second label is pushed right while it fits, else drops to row 1.
    Labels row0 = {placed(TradeBarKind::stop, 100, 40, 0), placed(TradeBarKind::entry, 110, 40, 0)};
    TradeBarLabel::placeRow(row0, 0, kBar);
    // The first label's centre and half width, a 6 pt gap, then the second label's half width:
    // 146.
    QCOMPARE(row0[1].center, 100 + 20 + 6 + 20.0);
    QCOMPARE(row0[1].row, 0);

    Labels full = {placed(TradeBarKind::stop, 262, 80, 0),
                   placed(TradeBarKind::target, 270, 80, 0)};
    TradeBarLabel::placeRow(full, 0, kBar);
    QCOMPARE(full[0].center, 256.0); // held inside the bar
    // Clearing the first label would need a centre of 256 + 40 + 6 + 40 = 342, beyond the 256
    // limit, so the second label changes row instead.
    QCOMPARE(full[1].row, 1);
    QCOMPARE(full[1].center, 256.0);

    // Row 1: no further row, so the label overlaps its neighbour.
    Labels row1 = {placed(TradeBarKind::stop, 250, 80, 1),
                   placed(TradeBarKind::target, 256, 80, 1)};
    TradeBarLabel::placeRow(row1, 1, kBar);
    QCOMPARE(rowsOf(row1), QList<int>({1, 1}));
    // The gap would ask for 250 + 86 = 336; the centre stays at 256, since staying inside the bar
    // matters more than avoiding overlap here.
    QCOMPARE(row1[1].center, 256.0);
}

void TestTradeBarLabel::liftTrail() {
    Labels labels = {placed(TradeBarKind::entry, 100, 30, 0),
                     placed(TradeBarKind::trail, 105, 30, 1),
                     placed(TradeBarKind::exit, 200, 30, 1)};
    TradeBarLabel::liftTrail(labels, kBar);
    // Once the trail has gone above the bar, the exit no longer needs the second row and returns
    // to row 0.
    QCOMPARE(rowsOf(labels), QList<int>({0, -1, 0}));

    // Trail in row 0 with nobody below it: nothing to do.
    Labels calm = {placed(TradeBarKind::entry, 100, 30, 0),
                   placed(TradeBarKind::trail, 200, 30, 0)};
    const Labels before = calm;
    TradeBarLabel::liftTrail(calm, kBar);
    QCOMPARE(calm, before);
    // Trail in row 0 while another label is below: the trail goes up, the other comes back.
    Labels pulled = {placed(TradeBarKind::entry, 100, 30, 1),
                     placed(TradeBarKind::trail, 200, 30, 0)};
    TradeBarLabel::liftTrail(pulled, kBar);
    QCOMPARE(rowsOf(pulled), QList<int>({0, -1}));
}

void TestTradeBarLabel::dropBreakEven_data() {
    QTest::addColumn<double>("gap");
    QTest::addColumn<int>("priorRow");
    QTest::addColumn<int>("row");
    // The gap runs from the caption's end to the label's left edge. A new label drops at 5 pt and
    // stays up at 10; one that was below still stays there at 10 and is released by 17.
    QTest::newRow("5 pt from the stop caption") << 5.0 << 0 << 1;
    QTest::newRow("10 pt") << 10.0 << 0 << -1;
    QTest::newRow("10 pt, was below") << 10.0 << 1 << 1;
    QTest::newRow("17 pt, was below") << 17.0 << 1 << -1;
}

void TestTradeBarLabel::dropBreakEven() {
    QFETCH(double, gap);
    QFETCH(int, priorRow);
    QFETCH(int, row);
    // The stop caption ends at 8 + width of "до стопа" (bold, 11 pt).
    const double captionEnd = 8 + ::estimateTextWidth(u"до стопа", true, 11);
    const double width = 40;
    // Adding half the width turns the wanted left edge into a centre. The label starts above the
    // bar, in row -1.
    Labels labels = {placed(TradeBarKind::be, captionEnd + gap + width / 2, width, -1)};
    TradeBarLabel::PriorRows prior;
    if (priorRow != 0)
        prior[TradeBarKind::be] = priorRow;
    // The first flag says that the stop caption is shown; the second, false here, leaves the
    // target caption out.
    TradeBarLabel::dropBreakEven(labels, true, false, std::nullopt, prior, kBar);
    QCOMPARE(labels.front().row, row);
    // Without a caption shown, nothing moves.
    Labels alone = {placed(TradeBarKind::be, captionEnd + gap + width / 2, width, -1)};
    TradeBarLabel::dropBreakEven(alone, false, false, std::nullopt, prior, kBar);
    QCOMPARE(alone.front().row, -1);
}

void TestTradeBarLabel::captionSpan_data() {
    QTest::addColumn<TradeBarKind>("side");
    QTest::addColumn<std::optional<double>>("unit");
    QTest::addColumn<double>("left");

    // A caption takes its bold 11 pt text width plus 1 pt.
    const double stopW = ::estimateTextWidth(u"до стопа", true, 11) + 1;
    const double targetW = ::estimateTextWidth(u"до цели", true, 11) + 1;
    QTest::newRow("stop at its end") << TradeBarKind::stop << std::optional(0.0) << 7.0;
    QTest::newRow("stop without unit") << TradeBarKind::stop << std::optional<double>() << 7.0;
    // The marker is at 3 pt, so a centred caption would start left of the bar; it is held at 7 pt.
    QTest::newRow("stop near the left end") << TradeBarKind::stop << std::optional(0.01) << 7.0;
    QTest::newRow("stop centred") << TradeBarKind::stop << std::optional(0.5) << 150 - stopW / 2;
    QTest::newRow("target at its end")
        << TradeBarKind::target << std::optional(1.0) << kBar - 7 - targetW;
    // The marker is at 294 pt. Centred on it, the caption would run past 293, so its right edge is
    // held at 300 - 7.
    QTest::newRow("target at 0.98 pinned")
        << TradeBarKind::target << std::optional(0.98) << kBar - 7 - targetW;
    QTest::newRow("target centred")
        << TradeBarKind::target << std::optional(0.5) << 150 - targetW / 2;
}

void TestTradeBarLabel::captionSpan() {
    QFETCH(TradeBarKind, side);
    QFETCH(std::optional<double>, unit);
    QFETCH(double, left);
    const double w =
        ::estimateTextWidth(side == TradeBarKind::stop ? u"до стопа" : u"до цели", true, 11) + 1;
    const auto span = ::captionSpan(side, unit, kBar);
    QCOMPARE(span.first, left);
    QCOMPARE(span.second, left + w);
}

void TestTradeBarLabel::kindRawValues() {
    QCOMPARE(raw(TradeBarKind::originStop), QStringLiteral("originStop"));
    QCOMPARE(tradeBarKindFromRaw(u"target"), std::optional(TradeBarKind::target));
    // Matching is case-sensitive, and an unknown spelling gives an empty optional instead of some
    // default kind.
    QCOMPARE(tradeBarKindFromRaw(u"Target"), std::optional<TradeBarKind>());
}

// Runs the slots without creating an application object, so nothing tested here may depend on one.
QTEST_APPLESS_MAIN(TestTradeBarLabel)
#include "tst_tradebarlabel.moc"
