/*
 * Pins down the texts, colours and layout numbers that ChartStatus produces for a chart: the
 * freshness mark, the placeholder shown instead of bars, and the strip of chips for levels off the
 * scale. Most checks are tables: a slot ending in _data fills rows, and Qt Test runs the slot of
 * the same name once per row, with QFETCH finding the columns by name. The moment, price and
 * widths are passed in as arguments, so the expected values can be worked out by hand. The strip
 * is followed in stages: which levels get a chip, how many chips fit, and how wide each one is
 * drawn.
 */
#include "chart/chartstatus.h"
#include "ui/palette.h"

#include <QTest>
#include <QTimeZone>

#include <algorithm>
#include <numeric>

// Test columns are stored as QVariant, so a type Qt does not know has to be declared before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(BarsStatus)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// 2024-05-01 10:00:00 UTC, 15:00 in Tashkent.
const QDateTime now = QDateTime::fromSecsSinceEpoch(1714557600, QTimeZone::utc());
// The same moment as `now`, in seconds, so that rows can write a bar's age as a subtraction. The
// two must be changed together.
const double nowT = 1714557600;

// Only the source differs between callers; the line values are fixed because the expected notes do
// not contain them.
ChartMath::TrendLines trend(ChartMath::LineSource source) {
    ChartMath::TrendLines lines;
    lines.up = 2700;
    lines.down = 2600;
    lines.source = source;
    return lines;
}

// Keeps the order of the levels, so comparing the result checks both which levels were chosen and
// their order.
QStringList names(const std::vector<ChartLevel>& levels) {
    QStringList out;
    for (const ChartLevel& level : levels)
        out << raw(level.kind);
    return out;
}

} // namespace

// The class is defined in a .cpp file, so its meta-object code has to be included at the end of
// that file; without it the slots would not be found or linked.
class TestChartStatus : public QObject {
    Q_OBJECT

private slots:
    void freshness_data() {
        QTest::addColumn<std::optional<double>>("lastT");
        QTest::addColumn<bool>("priceStale");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("stale");
        QTest::addColumn<QString>("time");
        // With no last bar there is no time to show, and a mark that is not shown is not stale
        // either.
        QTest::newRow("no bars") << std::optional<double>() << false << false << false << "";
        QTest::newRow("fresh") << std::optional<double>(nowT - 60) << false << true << false
                               << "14:59";
        // The limit is inclusive: a bar 180 s old is still fresh, and one second more makes it
        // stale.
        QTest::newRow("exactly 180 s")
            << std::optional<double>(nowT - 180) << false << true << false << "14:57";
        // 181 s before 15:00:00 is 14:56:59, so the expected 14:56 also shows that seconds are cut
        // off, not rounded.
        QTest::newRow("181 s") << std::optional<double>(nowT - 181) << false << true << true
                               << "14:56";
        // A stale price is enough by itself: the bar's age here is 0 s.
        QTest::newRow("stale price, new bar")
            << std::optional<double>(nowT) << true << true << true << "15:00";
        // An infinite time counts as no bar at all, not as a bar from the future.
        QTest::newRow("not finite")
            << std::optional<double>(qInf()) << false << false << false << "";
    }
    void freshness() {
        QFETCH(std::optional<double>, lastT);
        QFETCH(bool, priceStale);
        QFETCH(bool, shown);
        QFETCH(bool, stale);
        QFETCH(QString, time);
        const auto view = ChartStatus::freshness(lastT, now, priceStale);
        QCOMPARE(view.shown, shown);
        QCOMPARE(view.stale, stale);
        QCOMPARE(view.time, time);
        // The tone is checked only for a visible mark; for a hidden one it is left open.
        if (shown)
            QCOMPARE(Tone(view.tone), stale ? Tone::warn : Tone::pos);
    }

    void placeholder_data() {
        QTest::addColumn<BarsStatus>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::newRow("loading") << BarsStatus::loading() << "Загружаю свечи 1м…"
                                 << "GET /api/bars?tf=1m&limit=240";
        // A successful status can still come with nothing to draw. It gets the title for
        // unavailable bars, unlike the "empty" row, where the title says there are none yet.
        QTest::newRow("ok without bars") << BarsStatus::ok() << "Свечи 1м недоступны"
                                         << "Сервер не прислал свечей.";
        QTest::newRow("missing")
            << BarsStatus::missing() << "Свечи 1м недоступны"
            << "Дашборд пока не отдаёт /api/bars — нужен новый эндпоинт на сервере.";
        QTest::newRow("empty") << BarsStatus::empty() << "Свечей 1м пока нет"
                               << "Сервер ответил пустым списком свечей.";
        // The message given to failed() becomes the detail unchanged, under the same title as a
        // missing endpoint.
        QTest::newRow("failed") << BarsStatus::failed("Нет соединения с сервером")
                                << "Свечи 1м недоступны"
                                << "Нет соединения с сервером";
    }
    void placeholder() {
        QFETCH(BarsStatus, status);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        // No levels and no trend lines are passed, so both of their texts must stay empty whatever
        // the status.
        const auto view = ChartStatus::placeholder(status, {}, std::nullopt);
        QCOMPARE(view.title, title);
        QCOMPARE(view.detail, detail);
        QCOMPARE(view.levels, QString());
        QCOMPARE(view.trendNote, QString());
    }

    void placeholderLevelsAndTrend() {
        // The prices mix zero, one and two decimals on purpose: 2630 must gain one (2630.0), while
        // 2641.25 must keep both of its own.
        const std::vector<ChartLevel> levels{{ChartLevelKind::vah, 2650.5},
                                             {ChartLevelKind::poc, 2641.25},
                                             {ChartLevelKind::val, 2630},
                                             {ChartLevelKind::long_, 2700.1},
                                             {ChartLevelKind::short_, 2580}};
        // Computed lines are explained by the full formula. By it, an ATR14 of 25 gives an offset
        // of 50, while an ATR14 of 15 gives 30 and so falls back to 40.
        auto view = ChartStatus::placeholder(BarsStatus::empty(), levels,
                                             trend(ChartMath::LineSource::computed));
        QCOMPARE(view.levels, QStringLiteral("VAH 2650.5 · POC 2641.25 · VAL 2630.0 · "
                                             "LONG 2700.1 · SHORT 2580.0"));
        QCOMPARE(view.trendNote, QStringLiteral("LONG / SHORT: VAH/VAL ± max(40, 2 × ATR14)"));
        // With only the floor in use the note names the bare 40 and says that ATR14 will come with
        // the bars.
        view = ChartStatus::placeholder(BarsStatus::empty(), levels,
                                        trend(ChartMath::LineSource::floorOnly));
        QCOMPARE(view.trendNote,
                 QStringLiteral("LONG / SHORT: VAH/VAL ± 40 п. (ATR14 появится со свечами)"));
        // Lines that came from the server were not worked out by the formula, so there must be no
        // note.
        view = ChartStatus::placeholder(BarsStatus::empty(), levels,
                                        trend(ChartMath::LineSource::server));
        QCOMPARE(view.trendNote, QString());
    }

    // At most two levels get a chip. Without a price the three distances are the prices
    // themselves, 2700, 2690 and 2600, so VAL and POC stay and VAH is the one counted as hidden.
    void visibleChips_data() {
        QTest::addColumn<std::optional<double>>("price");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("hidden");
        // 50, 40 and 50 away: POC first, then VAH (as far as VAL, but earlier).
        QTest::newRow("nearest two")
            << std::optional<double>(2650) << QStringList{"POC", "VAH"} << 1;
        // With no price the reference is 0: lowest prices first.
        QTest::newRow("no price") << std::optional<double>() << QStringList{"VAL", "POC"} << 1;
    }
    void visibleChips() {
        QFETCH(std::optional<double>, price);
        QFETCH(QStringList, shown);
        QFETCH(int, hidden);
        // The order matters to the first row: VAH and VAL are equally far from 2650, and the
        // expected result has the one listed first.
        const std::vector<ChartLevel> off{
            {ChartLevelKind::vah, 2700}, {ChartLevelKind::poc, 2690}, {ChartLevelKind::val, 2600}};
        const auto chips = ChartStatus::visibleChips(off, price);
        QCOMPARE(names(chips.shown), shown);
        QCOMPARE(chips.hidden(), hidden);
    }

    void stripCountChip() {
        const std::vector<ChartLevel> two{{ChartLevelKind::vah, 2700}, {ChartLevelKind::val, 2600}};
        auto strip = ChartStatus::offScaleStrip(two, 2650.0);
        QCOMPARE(int(strip.chips.size()), 2);
        QCOMPARE(strip.more, QString());
        // Five levels in all. POC is added last but lies only 10 from 2650, so it must move to the
        // front, and the three levels beyond the two chips become "+3".
        auto more = two;
        more.push_back({ChartLevelKind::long_, 2800});
        more.push_back({ChartLevelKind::short_, 2500});
        more.push_back({ChartLevelKind::poc, 2660});
        strip = ChartStatus::offScaleStrip(more, 2650.0);
        QCOMPARE(strip.chips.front().kind, ChartLevelKind::poc);
        QCOMPARE(strip.more, QStringLiteral("+3"));
        // With nothing off the scale the strip is empty, not a strip with a zero count.
        QCOMPARE(ChartStatus::offScaleStrip({}, 2650.0).chips.size(), 0u);
    }

    // The count chip names the levels it stands for, nearest first: those beyond the two
    // nearest, and before them the chips left out for want of room.
    void stripCountChipName_data() {
        // `levels` is how many entries to take from the start of the list in the slot below;
        // `shown` is how many chips the view found room for.
        QTest::addColumn<int>("levels");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("name");
        QTest::newRow("two, both shown") << 2 << 2 << "";
        // Both levels have a chip of their own, but only one fits, so VAL passes from its chip to
        // the name of the count chip.
        QTest::newRow("two, one shown") << 2 << 1 << "Ещё 1 вне шкалы: VAL 2600.0";
        QTest::newRow("three, two shown") << 3 << 2 << "Ещё 1 вне шкалы: LONG 2800.0";
        QTest::newRow("five, two shown")
            << 5 << 2 << "Ещё 3 вне шкалы: LONG 2800.0, SHORT 2480.0, POC 2860.0";
        // Compared with the row above, one chip fewer puts VAL, the nearest of those left out, at
        // the head of the names.
        QTest::newRow("five, one shown")
            << 5 << 1 << "Ещё 4 вне шкалы: VAL 2600.0, LONG 2800.0, SHORT 2480.0, POC 2860.0";
        QTest::newRow("none") << 0 << 0 << "";
    }
    void stripCountChipName() {
        QFETCH(int, levels);
        QFETCH(int, shown);
        QFETCH(QString, name);
        // Nearest first from 2650: VAH 40, VAL 50, LONG 150, SHORT 170, POC 210.
        const std::vector<ChartLevel> all{{ChartLevelKind::vah, 2690},
                                          {ChartLevelKind::val, 2600},
                                          {ChartLevelKind::long_, 2800},
                                          {ChartLevelKind::short_, 2480},
                                          {ChartLevelKind::poc, 2860}};
        // The list is already sorted by distance, so its first `levels` entries are also the
        // nearest ones. A row must not ask for more than the five that exist.
        const auto strip = ChartStatus::offScaleStrip(
            std::vector<ChartLevel>(all.begin(), all.begin() + levels), 2650.0);
        QCOMPARE(strip.moreName(shown), name);
        // The count and its name must be empty together, so that no count chip goes unnamed and no
        // name lacks a chip.
        QCOMPARE(strip.moreFor(shown).isEmpty(), name.isEmpty());
    }

    // A strip short of room shows fewer chips and counts the rest, then cuts the one it keeps.
    void stripFitCount_data() {
        // `hidden` is the number of levels already beyond the chips; chips dropped for lack of
        // room are added to it in `more`.
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<int>("hidden");
        QTest::addColumn<double>("room");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("more");
        // Two chips of 100 and 90, 6 apart, the count chip 28 wide.
        QTest::newRow("none") << QList<double>{} << 0 << 50.0 << 0 << "";
        QTest::newRow("one, room enough") << QList<double>{100} << 0 << 100.0 << 1 << "";
        // The first chip is never dropped: at 60 it is still counted as shown, and narrowing it is
        // left to chipWidths.
        QTest::newRow("one, too narrow: cut") << QList<double>{100} << 0 << 60.0 << 1 << "";
        // 100 + 6 + 90 = 196, so a line filled exactly still counts as room enough.
        QTest::newRow("two whole") << QList<double>{100, 90} << 0 << 196.0 << 2 << "";
        // At 195 the second chip goes and the count chip appears in its place, taking 100 + 6 + 28
        // = 134.
        QTest::newRow("two, a point short: one and +1")
            << QList<double>{100, 90} << 0 << 195.0 << 1 << "+1";
        // 100 + 6 + 90 + 6 + 28 = 230: the count chip and its gap need room as well.
        QTest::newRow("two and +2 whole") << QList<double>{100, 90} << 2 << 230.0 << 2 << "+2";
        // One point short drops the second chip, and 2 hidden + 1 dropped gives "+3".
        QTest::newRow("two and +2, short: one and +3")
            << QList<double>{100, 90} << 2 << 229.0 << 1 << "+3";
        // One chip and the count need 134 and only 100 is there, yet one chip stays.
        QTest::newRow("one and its count, too narrow: cut")
            << QList<double>{100, 90} << 2 << 100.0 << 1 << "+3";
    }
    void stripFitCount() {
        QFETCH(QList<double>, widths);
        QFETCH(int, hidden);
        QFETCH(double, room);
        QFETCH(int, shown);
        QFETCH(QString, more);
        ChartStatus::OffScaleStrip strip;
        QVariantList list;
        for (const double w : widths) {
            // Blank chips will do: the widths come from the list, and the strip only has to hold
            // as many chips as the list has entries.
            strip.chips.push_back(ChartStatus::OffScaleChip{});
            list.append(w);
        }
        strip.hidden = hidden;
        // 28 is the width of the count chip and 6 the gap, the numbers the rows are worked out
        // with.
        const int count = strip.fitCount(list, 28, 6, room);
        QCOMPARE(count, shown);
        QCOMPARE(strip.moreFor(count), more);
    }

    // The chips share the line by what each needs: whole while all fit, then prices before
    // distances, then the smaller whole and the larger cut, then equal shares.
    void stripChipWidths_data() {
        // `whole` is a chip's width with its distance, so `whole` minus `bare` is what keeping the
        // distance costs.
        QTest::addColumn<QList<double>>("whole");
        QTest::addColumn<QList<double>>("bare"); // without the distance
        QTest::addColumn<double>("more");        // the count chip; 0: none
        QTest::addColumn<double>("width");
        QTest::addColumn<QList<double>>("widths");
        // Chips 6 apart; with the count chip 28 wide, 34 more go to it.
        QTest::newRow("none") << QList<double>{} << QList<double>{} << 0.0 << 100.0
                              << QList<double>{};
        QTest::newRow("both whole, room to spare")
            << QList<double>{100, 120} << QList<double>{70, 90} << 0.0 << 300.0
            << QList<double>{100, 120};
        // 260 − 34 for the count chip − 6 between the chips leaves 220, exactly 100 + 120.
        QTest::newRow("both whole, to the point")
            << QList<double>{100, 120} << QList<double>{70, 90} << 28.0 << 260.0
            << QList<double>{100, 120};
        // 205 − 6 = 199. The prices take 160, and the 39 left pay for the nearest's distance (30)
        // but not for the farther's as well.
        QTest::newRow("the nearest keeps its distance")
            << QList<double>{100, 120} << QList<double>{70, 90} << 0.0 << 205.0
            << QList<double>{100, 90};
        // 181 − 6 = 175 leaves 15 after the prices. The nearest's distance costs 70 and the
        // farther's only 10, so the farther gets it and 5 stay unused.
        QTest::newRow("the farther keeps its distance where the nearest's does not fit")
            << QList<double>{140, 100} << QList<double>{70, 90} << 0.0 << 181.0
            << QList<double>{70, 100};
        // 164 − 160 leaves 4, too little for either distance, and the chips are not stretched to
        // use it.
        QTest::newRow("prices whole, no distance")
            << QList<double>{100, 120} << QList<double>{70, 90} << 0.0 << 170.0
            << QList<double>{70, 90};
        // A small phone's card with three levels off: VAL needs 94, SHORT 126, 220 for both.
        QTest::newRow("the smaller whole, the larger cut")
            << QList<double>{130, 160} << QList<double>{94, 130} << 28.0 << 260.0
            << QList<double>{94, 126};
        // The row above mirrored: the cut follows the size of the chip, not its place in the line.
        QTest::newRow("the farther smaller stands whole")
            << QList<double>{160, 130} << QList<double>{130, 94} << 28.0 << 260.0
            << QList<double>{126, 94};
        // 206 − 6 = 200 gives each chip 100, less than either price needs, so neither can stand
        // whole.
        QTest::newRow("neither fits its share: equal shares")
            << QList<double>{160, 150} << QList<double>{130, 120} << 0.0 << 206.0
            << QList<double>{100, 100};
        QTest::newRow("one chip, cut to the line")
            << QList<double>{160} << QList<double>{130} << 28.0 << 134.0 << QList<double>{100};
        // 20 − 34 − 6 is below zero; the widths must stop at 0 and not go negative.
        QTest::newRow("no room at all") << QList<double>{160, 150} << QList<double>{130, 120}
                                        << 28.0 << 20.0 << QList<double>{0, 0};
        // 212 − 12 = 200. The chips of 50 and 60 are under an equal share and stay whole, leaving
        // 90 for the one that wants 180.
        QTest::newRow("three: the two smaller whole, the largest takes the rest")
            << QList<double>{60, 200, 70} << QList<double>{50, 180, 60} << 0.0 << 212.0
            << QList<double>{50, 90, 60};
    }
    void stripChipWidths() {
        QFETCH(QList<double>, whole);
        QFETCH(QList<double>, bare);
        QFETCH(double, more);
        QFETCH(double, width);
        QFETCH(QList<double>, widths);
        ChartStatus::OffScaleStrip strip;
        QVariantList wholeList;
        QVariantList bareList;
        // Both lists are walked by one index, so a row must give `bare` as many entries as
        // `whole`.
        for (qsizetype i = 0; i < whole.size(); ++i) {
            wholeList.append(whole[i]);
            bareList.append(bare[i]);
        }
        QList<double> got;
        for (const QVariant& w : strip.chipWidths(wholeList, bareList, more, 6, width))
            got.append(w.toDouble());
        QCOMPARE(got, widths);
        // Never past the line's end.
        const double gaps =
            6.0 * double(std::max<qsizetype>(0, whole.size() - 1)) + (more > 0 ? more + 6 : 0);
        // Holds for every row apart from its exact widths. The lower bound of 0 is for the row
        // without room, where the gaps alone exceed the line.
        QVERIFY(std::accumulate(got.begin(), got.end(), 0.0) <= std::max(0.0, width - gaps));
    }

    void chip_data() {
        QTest::addColumn<double>("level");
        QTest::addColumn<std::optional<double>>("price");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("distance");
        // A distance under 10 keeps one decimal: 2653.46 − 2650 = 3.46 gives +3.5.
        QTest::newRow("3.46 above") << 2653.46 << std::optional<double>(2650) << "▲ VAH"
                                    << "+3.5";
        // From 10 up the distance is whole, so 12.4 gives 12. The sign is the typographic minus,
        // not a hyphen.
        QTest::newRow("12.4 below") << 2637.6 << std::optional<double>(2650) << "▼ VAH"
                                    << "−12";
        // Exactly 10 already belongs to the whole numbers: +10, not +10.0.
        QTest::newRow("exactly 10 above") << 2660.0 << std::optional<double>(2650) << "▲ VAH"
                                          << "+10";
        // With no price the distance is zero, and zero counts as below: arrow down and a minus
        // sign.
        QTest::newRow("no price") << 2700.0 << std::optional<double>() << "▼ VAH"
                                  << "−0.0";
    }
    void chip() {
        QFETCH(double, level);
        QFETCH(std::optional<double>, price);
        QFETCH(QString, name);
        QFETCH(QString, distance);
        const auto chip = ChartStatus::offScaleChip({ChartLevelKind::vah, level}, price);
        QCOMPARE(chip.name, name);
        QCOMPARE(chip.distance, distance);
        // A literal colour, so a change of this level's colour in the day theme is noticed here.
        // The chip takes the theme as an int, hence the cast.
        QCOMPARE(chip.colorIn(int(ThemeID::day)), QColor(0x7B4FD6));
    }

    void chipTexts() {
        const auto chip = ChartStatus::offScaleChip({ChartLevelKind::val, 2650.5}, 2700.0);
        QCOMPARE(chip.price, QStringLiteral("2650.5"));
        // The accessible name leaves out the arrow and the distance, and says in words that the
        // level is off the scale.
        QCOMPARE(chip.accessibleName, QStringLiteral("VAL вне шкалы, 2650.5"));
        QCOMPARE(chip.kindRaw(), QStringLiteral("VAL"));
        QCOMPARE(chip.colorIn(int(ThemeID::gold)), Palette::cyan(ThemeID::gold));
    }

    void gestureHint() {
        // The space before the dot is a non-breaking one, so a line break cannot separate the dot
        // from the count.
        QCOMPARE(ChartStatus::gestureHint(240),
                 QStringLiteral("240 свечей\u00a0· щипок, свайп, удержание"));
        QVERIFY(ChartStatus::gestureHint(15).startsWith(QStringLiteral("15 ")));
    }
};

// No GUI application is started: the checks handle only plain values, and QColor needs none.
QTEST_GUILESS_MAIN(TestChartStatus)
#include "tst_chartstatus.moc"
