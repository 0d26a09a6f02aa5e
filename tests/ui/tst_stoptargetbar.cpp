/*
 * Checks the geometry of the stop-to-target bar and the text and colour of the exit chip, without
 * drawing anything. StopTargetBar turns a trade into a TradeBarLayout and keeps state between
 * passes: the measured width, the last key and the remembered layout. TradeBarBody::make then
 * turns a layout into positions, and most of its tests build that layout by hand so that one rule
 * is seen at a time. Layout positions are units from 0 at the left end to 1 at the right end,
 * multiplied by the bar width.
 */
#include "ui/exitchip.h"
#include "ui/palette.h"
#include "ui/stoptargetbar.h"
#include "ui/tone.h"

#include <QtTest>

#include <clocale>

namespace {

// Builds a label for a bar 329 wide, the width StopTargetBar starts with. The callers vary kind,
// row and unit and leave center and width at their defaults.
TradeBarLabel label(TradeBarKind kind, int row, double unit, double center = 100,
                    double width = 40) {
    TradeBarLabel l;
    l.kind = kind;
    l.title = raw(kind);
    l.priceText = QStringLiteral("2300.00");
    l.unit = unit;
    l.markerX = unit * 329;
    l.center = center;
    l.width = width;
    l.row = row;
    return l;
}

// A long trade: stop 2300, entry 2310, target 2330.
TradeBarInput longTrade(double price) {
    // On a scale from stop to target the entry lies at 10 / 30 = 0.333, a price of 2315 at 15 / 30
    // = 0.5 and 2320 at 20 / 30 = 0.6667.
    TradeBarInput in;
    in.sl = 2300;
    in.entry = 2310;
    in.tp = 2330;
    in.price = price;
    return in;
}

// Both TradeBarBody::make and the expected Palette colours take this theme; they must use the same
// one or the colour comparisons fail.
constexpr ThemeID kTheme = ThemeID::night;

} // namespace

class TestStopTargetBar : public QObject {
    Q_OBJECT

private slots:
    void layoutKey_data() {
        QTest::addColumn<std::vector<TradeBarLabel>>("labels");
        QTest::addColumn<std::optional<double>>("priceUnit");
        QTest::addColumn<QString>("key");

        const std::vector<TradeBarLabel> three{label(TradeBarKind::stop, 0, 0),
                                               label(TradeBarKind::entry, 0, 0.25),
                                               label(TradeBarKind::target, 0, 1)};
        // A label contributes kind, row and unit, joined by colons, and the labels are separated
        // by commas. The price follows after "|p" with four decimals. Label centres and widths do
        // not enter the key.
        QTest::newRow("stop entry target with price")
            << three << std::optional<double>(0.625)
            << QStringLiteral("stop:0:0.0,entry:0:0.25,target:0:1.0|p0.6250");
        QTest::newRow("no price") << three << std::optional<double>()
                                  << QStringLiteral("stop:0:0.0,entry:0:0.25,target:0:1.0");
        // Label units are written with the shortest digits that identify the double, so 1.0 / 3
        // keeps sixteen digits, whereas the price unit is rounded: 0.123456 becomes 0.1235.
        QTest::newRow("rows and shortest units")
            << std::vector<TradeBarLabel>{label(TradeBarKind::originStop, 1, 1.0 / 3),
                                          label(TradeBarKind::trail, -1, 0.1),
                                          label(TradeBarKind::be, 1, 0.7)}
            << std::optional<double>(0.123456)
            << QStringLiteral("originStop:1:0.3333333333333333,trail:-1:0.1,be:1:0.7|p0.1235");
        QTest::newRow("nothing") << std::vector<TradeBarLabel>{} << std::optional<double>()
                                 << QString();
    }

    void layoutKey() {
        QFETCH(std::vector<TradeBarLabel>, labels);
        QFETCH(std::optional<double>, priceUnit);
        QFETCH(QString, key);
        TradeBarLayout layout;
        layout.labels = labels;
        layout.priceUnit = priceUnit;
        QCOMPARE(StopTargetBar::layoutKey(layout), key);

        // The key is compared across passes: it must not follow the process locale.
        const char* before = std::setlocale(LC_ALL, nullptr);
        // The string is copied because setlocale returns a pointer to storage that the next
        // setlocale call may overwrite.
        const QByteArray saved = before ? QByteArray(before) : QByteArray("C");
        // setlocale returns null when the system lacks this locale; the second comparison is then
        // skipped and the test still passes.
        if (std::setlocale(LC_ALL, "ru_RU.UTF-8")) {
            QCOMPARE(StopTargetBar::layoutKey(layout), key);
            // The locale is process-wide, so it is put back for the tests that run after this one.
            std::setlocale(LC_ALL, saved.constData());
        }
    }

    // Walks one bar through four passes, and their order matters because pass compares the new key
    // with the one noted before. A layout is remembered when the key differs from an earlier one,
    // so prior stays empty through the first two passes, is filled by the third and is left alone
    // by the fourth.
    void priorFollowsKeyChanges() {
        StopTargetBar bar;
        const double f = 12.5;
        const TradeBarLayout first = bar.pass(longTrade(2315), f);
        QVERIFY(!first.labels.empty());
        QVERIFY(!bar.prior()); // the first pass only notes its key

        bar.pass(longTrade(2315), f);
        QVERIFY(!bar.prior()); // same key

        // The price unit moves in the fourth decimal: new key, the layout is remembered.
        const TradeBarLayout moved = bar.pass(longTrade(2320), f);
        QVERIFY(StopTargetBar::layoutKey(moved) != StopTargetBar::layoutKey(first));
        QVERIFY(bar.prior());
        QCOMPARE(*bar.prior(), moved);

        // A move below the fourth decimal of the unit changes the layout but not its key.
        const TradeBarLayout tiny = bar.pass(longTrade(2320.0001), f);
        QCOMPARE(StopTargetBar::layoutKey(tiny), StopTargetBar::layoutKey(moved));
        QVERIFY(tiny.priceUnit != moved.priceUnit);
        // The price unit grew by 0.0001 / 30, about 0.000003, which four decimals hide. prior
        // therefore still holds the layout of the third pass and not the newest one.
        QCOMPARE(*bar.prior(), moved);
    }

    void measuring() {
        StopTargetBar bar;
        QCOMPARE(bar.barWidth(), 329.0);
        // measure returns true when it changes the stored width. Zero and negative widths are
        // ignored, and so is a width equal to the current one, such as 329 at the start.
        QVERIFY(!bar.measure(0));
        QVERIFY(!bar.measure(-5));
        QCOMPARE(bar.barWidth(), 329.0);
        QVERIFY(!bar.measure(329));
        QVERIFY(bar.measure(200));
        QCOMPARE(bar.barWidth(), 200.0);
        // A zero width after a real one keeps the 200 and does not go back to the initial 329.
        QVERIFY(!bar.measure(0));
        QCOMPARE(bar.barWidth(), 200.0);

        // The width reaches the layout: the target's marker sits at the right end.
        const TradeBarLayout layout = bar.pass(longTrade(2315), 12.5);
        const auto target =
            std::find_if(layout.labels.cbegin(), layout.labels.cend(),
                         [](const auto& l) { return l.kind == TradeBarKind::target; });
        QVERIFY(target != layout.labels.cend());
        QCOMPARE(target->markerX, 200.0);
    }

    void verticalPlacement_data() {
        QTest::addColumn<std::vector<TradeBarLabel>>("labels");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<double>("barY");
        QTest::addColumn<QList<double>>("labelYs");

        // Rows are 32 apart: with nothing above the bar, row 0 is centred at 72 and row 1 at 104.
        QTest::newRow("two rows under the bar")
            << std::vector<TradeBarLabel>{label(TradeBarKind::stop, 0, 0),
                                          label(TradeBarKind::entry, 1, 0.4)}
            << 12.5 << 34.0 << QList<double>{8 + 50 + 14, 8 + 50 + 14 + 32};
        // A label above pushes everything down: the bar moves from 34 to 45.5, and row 0 moves by
        // the same 11.5, from 72 to 83.5.
        QTest::newRow("one label above")
            << std::vector<TradeBarLabel>{label(TradeBarKind::trail, -1, 0.6),
                                          label(TradeBarKind::entry, 0, 0.4)}
            << 12.5 << 45.5 << QList<double>{7.75, 19.5 + 50 + 14};
        // The space above grows with the text: 3.5 more in font size than the row before lowers
        // the bar by 3.5 and the label's centre by half of that, 1.75.
        QTest::newRow("larger text")
            << std::vector<TradeBarLabel>{label(TradeBarKind::trail, -1, 0.6)} << 16.0 << 49.0
            << QList<double>{9.5};
    }

    void verticalPlacement() {
        QFETCH(std::vector<TradeBarLabel>, labels);
        QFETCH(double, fontSize);
        QFETCH(double, barY);
        QFETCH(QList<double>, labelYs);
        TradeBarLayout layout;
        layout.labels = labels;
        const TradeBarBody::Geometry g = TradeBarBody::make(layout, 329, fontSize, kTheme);
        QCOMPARE(g.barY, barY);
        QCOMPARE(g.marksY, barY - 8);
        // A failed QCOMPARE returns from the test, so the loop below does not index past the end
        // of g.labels.
        QCOMPARE(qsizetype(g.labels.size()), labelYs.size());
        for (qsizetype i = 0; i < labelYs.size(); ++i) {
            QCOMPARE(g.labels[size_t(i)].centerY, labelYs[i]);
            // A negative row means above the bar; rows from 0 upwards lie below it.
            QCOMPARE(g.labels[size_t(i)].above, labels[size_t(i)].row < 0);
            QCOMPARE(g.labels[size_t(i)].centerX, labels[size_t(i)].center);
        }
    }

    void stretchesKeepTwoPoints() {
        TradeBarLayout layout;
        layout.red = TradeBarLayout::Stretch{0, 0.5 / 329}; // an entry 0.5 pt from the stop
        layout.green = TradeBarLayout::Stretch{0.5 / 329, 1};
        layout.locked = TradeBarLayout::Stretch{0.2, 0.3};
        const auto g = TradeBarBody::make(layout, 329, 12.5, kTheme);
        QCOMPARE(g.stretches.size(), size_t(3));
        // Drawing order: loss, profit, then the locked stretch over both.
        QCOMPARE(g.stretches[0].kind, TradeBarBody::Stretch::loss);
        // The loss stretch is 0.5 wide by its units and is widened to 2 so that it stays visible.
        QCOMPARE(g.stretches[0].width, 2.0);
        QCOMPARE(g.stretches[0].color, Palette::negative(kTheme));
        QCOMPARE(g.stretches[1].kind, TradeBarBody::Stretch::profit);
        // Widening the loss stretch does not move its neighbour: profit still starts at 0.5 and is
        // 328.5 wide, so the two overlap between 0.5 and 2.
        QCOMPARE(g.stretches[1].x, 0.5);
        QCOMPARE(g.stretches[1].width, 328.5);
        QCOMPARE(g.stretches[2].kind, TradeBarBody::Stretch::locked);
        QCOMPARE(g.stretches[2].color, Palette::gold(kTheme));
        // 0.2 × 329 = 65.8, and the width is 0.1 × 329 = 32.9. A small tolerance absorbs the
        // rounding of these products.
        QVERIFY(qAbs(g.stretches[2].x - 65.8) < 1e-9);
        QVERIFY(qAbs(g.stretches[2].width - 32.9) < 1e-9);
    }

    void priceMarker_data() {
        QTest::addColumn<std::optional<double>>("exitUnit");
        QTest::addColumn<double>("priceUnit");
        QTest::addColumn<TradeBarPriceOff>("clamped");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");

        // The arrow's x is its left edge: 0.5 × 329 = 164.5, less 6, gives 158.5.
        QTest::newRow("inside") << std::optional<double>() << 0.5 << TradeBarPriceOff::none
                                << QStringLiteral("arrowtriangle.down.fill") << 158.5 << -4.0;
        // For a price past either end the clamped value picks a sideways arrow, which sits at a
        // fixed place by that end and at y 8 instead of above the bar at -4.
        QTest::newRow("past stop") << std::optional<double>() << 0.0 << TradeBarPriceOff::pastStop
                                   << QStringLiteral("arrowtriangle.left.fill") << -2.0 << 8.0;
        QTest::newRow("past target")
            << std::optional<double>() << 1.0 << TradeBarPriceOff::pastTarget
            << QStringLiteral("arrowtriangle.right.fill") << 319.0 << 8.0;
        // The box (14 wide) centred on the exit, kept inside the 329-wide view.
        QTest::newRow("closed trade shows the exit box")
            << std::optional<double>(0.8) << 0.5 << TradeBarPriceOff::none << QString()
            << 0.8 * 329 - 7 << 0.0;
        // Centring would put the left edge at 329 - 7 = 322; it is pulled back to 329 - 14 = 315
        // so that the whole box fits.
        QTest::newRow("exit at the target end: box inside the view")
            << std::optional<double>(1.0) << 0.5 << TradeBarPriceOff::none << QString() << 315.0
            << 0.0;
        QTest::newRow("exit at the stop end: box inside the view")
            << std::optional<double>(0.0) << 0.5 << TradeBarPriceOff::none << QString() << 0.0
            << 0.0;
    }

    void priceMarker() {
        QFETCH(std::optional<double>, exitUnit);
        QFETCH(double, priceUnit);
        QFETCH(TradeBarPriceOff, clamped);
        QFETCH(QString, symbol);
        QFETCH(double, x);
        QFETCH(double, y);
        TradeBarLayout layout;
        layout.exitUnit = exitUnit;
        layout.priceUnit = priceUnit;
        layout.priceClamped = clamped;
        const auto g = TradeBarBody::make(layout, 329, 12.5, kTheme);
        // A closed trade shows its exit box and no price arrow, even though priceUnit is set in
        // these rows too. Here x means the left edge of the box, and the symbol and y columns are
        // not checked.
        if (exitUnit) {
            QVERIFY(!g.priceArrow);
            QVERIFY(g.exitBoxX);
            QVERIFY(qAbs(*g.exitBoxX - x) < 1e-9);
            return;
        }
        QVERIFY(!g.exitBoxX);
        QVERIFY(g.priceArrow);
        QCOMPARE(g.priceArrow->symbol, symbol);
        QCOMPARE(g.priceArrow->x, x);
        QCOMPARE(g.priceArrow->y, y);
    }

    // The bar is 400 wide so that units turn into round positions, for example 0.25 into 100.
    // Marks are optional and appear when their unit is set.
    void marks() {
        TradeBarLayout layout;
        layout.entryUnit = 0.25;
        layout.stopMovedUnit = 0.1;
        layout.beUnit = 0.5;
        layout.beDashed = true;
        layout.trailArmUnit = 0.75;
        auto g = TradeBarBody::make(layout, 400, 12.5, kTheme);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro argument at the commas inside the braces.
        QCOMPARE(g.entry, (TradeBarBody::Mark{100, false, Palette::textPrimary(kTheme)}));
        QCOMPARE(g.stopMoved, (TradeBarBody::Mark{40, false, Palette::negative(kTheme)}));
        QCOMPARE(g.breakEven, (TradeBarBody::Mark{200, true, Palette::positive(kTheme)}));
        // The trail mark is dashed without any flag in the layout, while the break-even mark
        // follows beDashed.
        QCOMPARE(g.trailArm, (TradeBarBody::Mark{300, true, Palette::accent(kTheme)}));

        layout.beDashed = false;
        layout.stopMovedUnit.reset();
        layout.trailArmUnit.reset();
        g = TradeBarBody::make(layout, 400, 12.5, kTheme);
        QVERIFY(!g.breakEven->dashed);
        QVERIFY(!g.stopMoved);
        QVERIFY(!g.trailArm);
    }

    void captions_data() {
        // Half the estimated caption width plus 1, computed as the expected half-width of the
        // caption, so the rows follow the estimate and do not hard-code a text width.
        const double hStop = (estimateTextWidth(u"до стопа", true, 11) + 1) / 2;
        const double hTarget = (estimateTextWidth(u"до цели", true, 11) + 1) / 2;
        QTest::addColumn<bool>("stopSide");
        QTest::addColumn<std::optional<double>>("mid");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("center");

        // A caption centre is kept at least 7 plus half the caption away from both ends. Mid 0
        // would put it at x 0, so it moves in to hStop + 7.
        QTest::newRow("stop at mid 0") << true << std::optional<double>(0.0) << 329.0 << hStop + 7;
        // Without a mid the stop caption goes to the left end and the target caption to the right
        // end, the same places as for mids 0 and 1.
        QTest::newRow("stop without mid") << true << std::optional<double>() << 329.0 << hStop + 7;
        // Away from the ends the mid is used directly: 0.3 × 329 = 98.7.
        QTest::newRow("stop in the middle") << true << std::optional<double>(0.3) << 329.0 << 98.7;
        QTest::newRow("target at 1")
            << false << std::optional<double>(1.0) << 329.0 << 329 - 7 - hTarget;
        QTest::newRow("target without mid")
            << false << std::optional<double>() << 329.0 << 329 - 7 - hTarget;
        // The bar is too narrow for both margins: the left limit is hStop + 7 and the right limit
        // hStop - 3. The right limit wins, so it has to be applied last; std::clamp is undefined
        // when its limits cross.
        QTest::newRow("narrow bar")
            << true << std::optional<double>(0.0) << 2 * hStop + 4 << 2 * hStop + 4 - 7 - hStop;
    }

    void captions() {
        QFETCH(bool, stopSide);
        QFETCH(std::optional<double>, mid);
        QFETCH(double, width);
        QFETCH(double, center);
        TradeBarLayout layout;
        (stopSide ? layout.showToStop : layout.showToTarget) = true;
        (stopSide ? layout.toStopMid : layout.toTargetMid) = mid;
        const auto g = TradeBarBody::make(layout, width, 12.5, kTheme);
        QCOMPARE(g.captions.size(), size_t(1));
        QVERIFY(qAbs(g.captions[0].centerX - center) < 1e-9);
        QCOMPARE(g.captions[0].centerY, 15.0);
        QCOMPARE(g.captions[0].text,
                 stopSide ? QStringLiteral("до стопа") : QStringLiteral("до цели"));
        QCOMPARE(g.captions[0].color,
                 stopSide ? Palette::negative(kTheme) : Palette::positive(kTheme));
    }

    // A faded caption stays in the list with opacity 0 and does not disappear from it, so its
    // position and the index of the target caption are the same in both states.
    void fadedCaptionKeepsItsPlace() {
        TradeBarLayout layout;
        layout.showToStop = true;
        layout.showToTarget = true;
        layout.toStopMid = 0.3;
        layout.fadeToStop = true;
        const auto faded = TradeBarBody::make(layout, 329, 12.5, kTheme);
        layout.fadeToStop = false;
        const auto shown = TradeBarBody::make(layout, 329, 12.5, kTheme);
        QCOMPARE(faded.captions.size(), size_t(2));
        QCOMPARE(faded.captions[0].opacity, 0.0);
        QCOMPARE(faded.captions[0].centerX, shown.captions[0].centerX);
        QCOMPARE(faded.captions[1].opacity, 0.85);
        QCOMPARE(shown.captions[0].opacity, 0.85);
    }

    void exitChipText_data() {
        QTest::addColumn<bool>("caps");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QString>("text");
        QTest::newRow("full, as sent") << false << false << QStringLiteral("По стопу");
        QTest::newRow("compact, as sent") << false << true << QStringLiteral("Стоп");
        QTest::newRow("full, capitals") << true << false << QStringLiteral("ПО СТОПУ");
        QTest::newRow("compact, capitals") << true << true << QStringLiteral("СТОП");
    }

    // compact chooses between the two texts and caps then changes the case of the chosen one, so
    // the four combinations are covered separately.
    void exitChipText() {
        QFETCH(bool, caps);
        QFETCH(bool, compact);
        QFETCH(QString, text);
        ExitTag::Info info;
        info.label = QStringLiteral("По стопу");
        info.compact = QStringLiteral("Стоп");
        info.caps = caps;
        QCOMPARE((ExitChip{info, compact}.text()), text);
    }

    void exitChipForTrade() {
        // The second argument alone makes this an open-trade chip: the same empty Trade with false
        // gives no chip below.
        const auto open = ExitChip::forTrade(Trade{}, true);
        QVERIFY(open);
        QCOMPARE(open->text(), QStringLiteral("ОТКРЫТА"));
        QCOMPARE(open->tone(), Tone::info);
        QCOMPARE(open->info.a11y, QStringLiteral("сделка открыта"));
        QVERIFY(!open->info.a11yHint);

        // No exit code and no outcome: no chip.
        QVERIFY(!ExitChip::forTrade(Trade{}, false));

        Trade stopped;
        stopped.via = QStringLiteral("SL");
        stopped.net = -50;
        const auto chip = ExitChip::forTrade(stopped, false);
        QVERIFY(chip);
        QVERIFY(chip->compact);
        // For a closed trade the chip carries the ExitTag information unchanged, and forTrade asks
        // for the compact form.
        QCOMPARE(chip->info, *ExitTag::infoWithBE(stopped));
    }

    // ExitTag::Tone and Tone are separate enums, and the chip translates one into the other. A
    // tone added to ExitTag::Tone needs its own row here.
    void exitChipTones_data() {
        QTest::addColumn<ExitTag::Tone>("exitTone");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("pos") << ExitTag::Tone::pos << Tone::pos;
        QTest::newRow("neg") << ExitTag::Tone::neg << Tone::neg;
        QTest::newRow("be") << ExitTag::Tone::be << Tone::be;
        QTest::newRow("mute") << ExitTag::Tone::mute << Tone::mute;
        QTest::newRow("warn") << ExitTag::Tone::warn << Tone::warn;
        QTest::newRow("info") << ExitTag::Tone::info << Tone::info;
    }

    void exitChipTones() {
        QFETCH(ExitTag::Tone, exitTone);
        QFETCH(Tone, tone);
        ExitTag::Info info;
        info.tone = exitTone;
        QCOMPARE((ExitChip{info, false}.tone()), tone);
    }

    void muteChipUsesTheMuteFill() {
        ExitTag::Info info;
        info.tone = ExitTag::Tone::mute;
        // Goes through the themes in allThemeIDs, since the fill is looked up per theme; the first
        // mismatch ends the test.
        for (ThemeID theme : allThemeIDs)
            QCOMPARE(toneTint(ExitChip{info, false}.tone(), theme), Palette::muteFill(theme));
    }
};

// Starts a QCoreApplication without a GUI, which is enough because the tests compare computed
// values and open no window.
QTEST_GUILESS_MAIN(TestStopTargetBar)
#include "tst_stoptargetbar.moc"
