#include "chart/chartcontrols.h"
#include "ui/palette.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(ThemeID)

class TestChartControls : public QObject {
    Q_OBJECT

private slots:
    void windowIndex_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<std::optional<int>>("index");
        QTest::newRow("15") << 15 << std::optional<int>(0);
        QTest::newRow("Auto at 60 is 1ч") << 60 << std::optional<int>(2);
        QTest::newRow("24ч") << 1440 << std::optional<int>(5);
        QTest::newRow("Auto at 45 is none") << 45 << std::optional<int>();
        QTest::newRow("between two") << 241 << std::optional<int>();
    }
    void windowIndex() {
        QFETCH(int, window);
        QFETCH(std::optional<int>, index);
        QCOMPARE(ChartControls::windowIndex(window), index);
    }

    void windowTableAndNames() {
        QStringList labels;
        QList<int> bars;
        for (const auto& w : ChartControls::windows()) {
            labels << w.label;
            bars << w.bars;
        }
        QCOMPARE(labels, QStringList({"15м", "30м", "1ч", "4ч", "12ч", "24ч"}));
        QCOMPARE(bars, QList<int>({15, 30, 60, 240, 720, 1440}));
        QCOMPARE(ChartControls::windowAccessibleName(0), QStringLiteral("Окно 15м"));
        QCOMPARE(ChartControls::windowAccessibleName(6), QString());
        QCOMPARE(ChartControls::panelAccessibleName("Объём"), QStringLiteral("Панель: Объём"));
        QCOMPARE(ChartControls::stackedHeight(false), 88.0);
        QCOMPARE(ChartControls::stackedHeight(true), 136.0);
        QCOMPARE(ChartControls::stackedHeight(true, true), 88.0);
        QCOMPARE(ChartControls::stackedHeight(false, false, true), 136.0);
        QCOMPARE(ChartControls::stackedHeight(true, false, true), 184.0);
        // "Объём" is five characters at 0.62 × 12.5, plus 24.
        QCOMPARE(ChartControls::panelDefaultSegmentWidth("Объём"), 62.75);
    }

    // Widths at 12.5: "Объём" 38.75, "Дельта" 46.5, "Выкл" 31, "Все уровни" 77.5,
    // "Уровни" 46.5. An attempt with pad p needs a row of
    // 116.25 + 6p + 4 + 40 + title + 2p + 16 + 1.
    void fit_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("pad");
        QTest::addColumn<double>("levelsWidth");
        QTest::addColumn<double>("volumeWidth");
        QTest::addColumn<double>("rowWidth");
        QTest::newRow("wide") << 400.0 << "Все уровни" << 12.0 << 101.5 << 62.75 << 372.0;
        QTest::newRow("just enough for pad 12")
            << 378.75 << "Все уровни" << 12.0 << 101.5 << 62.75 << 350.75;
        QTest::newRow("pad 11") << 378.0 << "Все уровни" << 11.0 << 99.5 << 60.75 << 350.0;
        QTest::newRow("pad 10") << 362.75 << "Все уровни" << 10.0 << 97.5 << 58.75 << 334.75;
        QTest::newRow("short title, pad 12") << 362.0 << "Уровни" << 12.0 << 70.5 << 62.75 << 334.0;
        QTest::newRow("short title, pad 10")
            << 331.75 << "Уровни" << 10.0 << 66.5 << 58.75 << 303.75;
        // Below: the levels button whole in a row of its own, the picker at the widest pad
        // that leaves Auto beside it (116.25 + 6p + 4 + 48 + 1).
        QTest::newRow("levels below, picker at pad 12")
            << 331.0 << "Все уровни" << 12.0 << 101.5 << 62.75 << 303.0;
        QTest::newRow("levels below, picker at pad 10")
            << 258.0 << "Все уровни" << 12.0 << 101.5 << 58.75 << 230.0;
        // The narrowest picker and Auto need 228.25 + 1 of 172: Auto goes below too.
        QTest::newRow("nothing beside the picker")
            << 200.0 << "Все уровни" << 12.0 << 101.5 << 58.75 << 172.0;
        QTest::newRow("negative width") << -5.0 << "Уровни" << 12.0 << 70.5 << 58.75 << 0.0;
    }
    void fit() {
        QFETCH(double, width);
        QFETCH(QString, title);
        QFETCH(double, pad);
        QFETCH(double, levelsWidth);
        QFETCH(double, volumeWidth);
        QFETCH(double, rowWidth);
        const ChartControls::Fit f = ChartControls::fit(6, width);
        QCOMPARE(f.levelsTitle, title);
        QCOMPARE(f.levelsPad, pad);
        QCOMPARE(f.levelsWidth, levelsWidth);
        QCOMPARE(f.volumeWidth(), volumeWidth);
        QCOMPARE(f.rowWidth, rowWidth);
        QCOMPARE(f.autoWidth, 40.0);
        QCOMPARE(f.windowSegmentWidth, (rowWidth - 4 - 5 * 4) / 6);
    }

    // "Сделки" 46.5 + 26 beside the second row at pad 12 (116.25 + 72 + 4 + 40 + 101.5 + 16 +
    // 8 + 72.5 + 1 = 431.25 of the row, 459.25 offered): a tablet's width, not a phone's.
    void tradesJoinTheSecondRow_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("inRow");
        QTest::newRow("phone") << 390.0 << false;
        QTest::newRow("just short") << 459.0 << false;
        QTest::newRow("just enough") << 459.25 << true;
        QTest::newRow("tablet") << 768.0 << true;
        QTest::newRow("fallback") << 200.0 << false;
    }
    void tradesJoinTheSecondRow() {
        QFETCH(double, width);
        QFETCH(bool, inRow);
        QCOMPARE(ChartControls::fit(6, width).tradesInRow, inRow);
    }

    // Which buttons leave the second row, by the width offered and the text size (texts at
    // 12.5 × ratio on half points: 17 at 1.35). The Now card on the smallest phone is 288 wide.
    void fitMovesButtonsBelow_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("levelsBelow");
        QTest::addColumn<bool>("autoBelow");
        QTest::addColumn<QString>("title");
        QTest::newRow("phone") << 358.0 << 1.0 << false << false << "Уровни";
        QTest::newRow("phone, largest text") << 358.0 << 1.35 << true << false << "Все уровни";
        QTest::newRow("smallest phone") << 288.0 << 1.0 << true << false << "Все уровни";
        QTest::newRow("smallest phone, largest text")
            << 288.0 << 1.35 << true << true << "Все уровни";
        QTest::newRow("tablet, largest text") << 736.0 << 1.35 << false << false << "Все уровни";
    }
    void fitMovesButtonsBelow() {
        QFETCH(double, width);
        QFETCH(double, ratio);
        QFETCH(bool, levelsBelow);
        QFETCH(bool, autoBelow);
        QFETCH(QString, title);
        const ChartControls::Fit f = ChartControls::fit(6, width, ratio);
        QCOMPARE(f.levelsBelow, levelsBelow);
        QCOMPARE(f.autoBelow, autoBelow);
        QCOMPARE(f.levelsTitle, title);
        // Every button whole in its row: the title at least as wide as its estimate.
        const double size = ratio > 1 ? 17 : 12.5;
        QVERIFY(f.levelsWidth >= 0.62 * size * title.size() + 2 * f.levelsPad);
        double picker = 4;
        for (double w : {f.volumeWidth(), f.deltaWidth(), f.offWidth()})
            picker += w;
        const double second = picker + (autoBelow ? 0 : 48) + (levelsBelow ? 0 : f.levelsWidth + 8);
        QVERIFY2(second <= f.rowWidth, qPrintable(QString::number(second)));
        QVERIFY((autoBelow ? 48 : 0) + f.levelsWidth <= f.rowWidth);
        QCOMPARE(f.height(false), levelsBelow ? 136.0 : 88.0);
    }

    void fitSegmentsShareTheRow() {
        const ChartControls::Fit f = ChartControls::fit(6, 390);
        QCOMPARE(f.windowSegmentWidth, (362.0 - 4 - 5 * 4) / 6);
        QCOMPARE(f.deltaWidth(), 46.5 + 24);
        QCOMPARE(f.offWidth(), 31.0 + 24);
        // No window count still divides by one.
        QCOMPARE(ChartControls::fit(0, 390).windowSegmentWidth, 358.0);
        // Under 52 points the segments would be negative; the view draws them as zero.
        QVERIFY(ChartControls::fit(6, 30).windowSegmentWidth < 0);
    }

    // The full-screen chart's landscape header keeps the instrument's name whole: the trades
    // button leaves first, then the Auto button's title, then the gap before the controls, then
    // the window segments' spare room, then the back button's title, each only as the name needs.
    void landscapeRow_data() {
        QTest::addColumn<double>("room");
        QTest::addColumn<double>("title");
        QTest::addColumn<double>("widestLabel");
        QTest::addColumn<bool>("tradesInHeader");
        QTest::addColumn<bool>("autoIconOnly");
        QTest::addColumn<double>("gap");
        QTest::addColumn<double>("segment");
        QTest::addColumn<bool>("backIconOnly");
        QTest::addColumn<bool>("nameWhole");
        // Back 100 wide (40 as its chevron), Auto 70 (40 as its icon), levels 80, trades 90;
        // labels 30 wide keep segments of 34 (31.5 at the least): the row is 228 + 70 + 80 + 90
        // + 3 × 8 = 492, with the back button, the name 40 and the gap 16 before it: 648.
        QTest::newRow("fits") << 700.0 << 40.0 << 30.0 << true << false << 16.0 << 34.0 << false
                              << true;
        QTest::newRow("fits exactly")
            << 648.0 << 40.0 << 30.0 << true << false << 16.0 << 34.0 << false << true;
        QTest::newRow("a name a fraction wide takes a whole point")
            << 647.5 << 39.2 << 30.0 << false << false << 16.0 << 34.0 << false << true;
        QTest::newRow("trades move down")
            << 647.0 << 40.0 << 30.0 << false << false << 16.0 << 34.0 << false << true;
        QTest::newRow("trades down, exactly")
            << 550.0 << 40.0 << 30.0 << false << false << 16.0 << 34.0 << false << true;
        QTest::newRow("Auto only its icon too")
            << 549.0 << 40.0 << 30.0 << false << true << 16.0 << 34.0 << false << true;
        QTest::newRow("Auto its icon, exactly")
            << 520.0 << 40.0 << 30.0 << false << true << 16.0 << 34.0 << false << true;
        QTest::newRow("the gap narrows")
            << 515.0 << 40.0 << 30.0 << false << true << 11.0 << 34.0 << false << true;
        QTest::newRow("the gap narrows by whole points")
            << 514.5 << 40.0 << 30.0 << false << true << 10.0 << 34.0 << false << true;
        QTest::newRow("no gap left")
            << 504.0 << 40.0 << 30.0 << false << true << 0.0 << 34.0 << false << true;
        QTest::newRow("the segments narrow by whole points")
            << 501.0 << 40.0 << 30.0 << false << true << 0.0 << 33.0 << false << true;
        QTest::newRow("the segments narrow alike")
            << 492.0 << 40.0 << 30.0 << false << true << 0.0 << 32.0 << false << true;
        QTest::newRow("the segments at their least, exactly")
            << 489.0 << 40.0 << 30.0 << false << true << 0.0 << 31.5 << false << true;
        // The back button's title goes, and the gap and the segments take back what it frees.
        QTest::newRow("the back button its chevron alone")
            << 480.0 << 40.0 << 30.0 << false << true << 16.0 << 34.0 << true << true;
        QTest::newRow("the back button's chevron, the gap narrower")
            << 450.0 << 40.0 << 30.0 << false << true << 6.0 << 34.0 << true << true;
        QTest::newRow("the back button's chevron, the segments narrower")
            << 440.0 << 40.0 << 30.0 << false << true << 0.0 << 33.0 << true << true;
        QTest::newRow("the back button its chevron alone, exactly")
            << 429.0 << 40.0 << 30.0 << false << true << 0.0 << 31.5 << true << true;
        QTest::newRow("a name wider than everything leaves")
            << 420.0 << 40.0 << 30.0 << false << true << 0.0 << 31.5 << true << false;
        // Labels of 40 at the largest text already widen their segments to their least: the
        // back button's title goes next.
        QTest::newRow("segments at their least already")
            << 504.0 << 40.0 << 40.0 << false << true << 16.0 << 34.0 << true << true;
        QTest::newRow("segments at their least already, the gap enough")
            << 540.0 << 40.0 << 40.0 << false << true << 0.0 << 34.0 << false << true;
    }
    void landscapeRow() {
        QFETCH(double, room);
        QFETCH(double, title);
        QFETCH(double, widestLabel);
        QFETCH(bool, tradesInHeader);
        QFETCH(bool, autoIconOnly);
        QFETCH(double, gap);
        QFETCH(double, segment);
        QFETCH(bool, backIconOnly);
        QFETCH(bool, nameWhole);
        const ChartControls::LandscapeRow row =
            ChartControls::landscapeRow({room, 100, 40, title, 70, 80, 90, widestLabel});
        QCOMPARE(row.tradesInHeader, tradesInHeader);
        QCOMPARE(row.autoIconOnly, autoIconOnly);
        QCOMPARE(row.gap, gap);
        QCOMPARE(row.windowSegmentWidth, segment);
        QCOMPARE(row.backIconOnly, backIconOnly);
        // What the buttons as given leave the name, as the header lays them out.
        const double drawnSegment =
            ChartControls::windowSegment(row.windowSegmentWidth, widestLabel).width;
        const double controls = 4 + 6 * drawnSegment + 5 * ChartControls::windowSpacing +
                                (row.autoIconOnly ? 40 : 70) + 80 +
                                (row.tradesInHeader ? 90 + 8 : 0) + 2 * 8;
        const double box = room - (row.backIconOnly ? 40 : 100) - controls - row.gap;
        QVERIFY2((box >= std::ceil(title)) == nameWhole,
                 qPrintable(QStringLiteral("the name's box %1 for %2").arg(box).arg(title)));
    }

    // The header lays its parts out in whole points, each rounded up: the name keeps its room
    // where parts a fraction wide would otherwise add up to a point more than their sum.
    void landscapeRowInWholePoints_data() {
        QTest::addColumn<double>("room");
        QTest::addColumn<bool>("tradesInHeader");
        QTest::addColumn<double>("gap");
        // The back button 100.5 wide, levels 80.5: 101 and a row of 493 (365 without trades and
        // with Auto's icon), as laid out.
        QTest::newRow("the sum fits, the whole points too") << 650.0 << true << 16.0;
        QTest::newRow("the sum fits, not the whole points") << 649.0 << false << 16.0;
        QTest::newRow("the gap takes the point") << 521.0 << false << 15.0;
    }
    void landscapeRowInWholePoints() {
        QFETCH(double, room);
        QFETCH(bool, tradesInHeader);
        QFETCH(double, gap);
        const ChartControls::LandscapeRow row =
            ChartControls::landscapeRow({room, 100.5, 40, 40, 70, 80.5, 90, 30});
        QCOMPARE(row.tradesInHeader, tradesInHeader);
        QCOMPARE(row.gap, gap);
        const double controls =
            228 + (row.autoIconOnly ? 40 : 70) + 80.5 + (row.tradesInHeader ? 90 + 8 : 0) + 2 * 8;
        QVERIFY(room - 101 - std::ceil(controls) - row.gap >= 40);
    }

    // A window label keeps 6 points to the next: it shrinks first (to 0.85), and only a label
    // still too wide at that widens its segment.
    void windowSegment_data() {
        QTest::addColumn<double>("given");
        QTest::addColumn<double>("widest");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("labelWidth");
        QTest::newRow("room to spare") << 48.0 << 30.0 << 48.0 << 42.0;
        QTest::newRow("whole with its gap") << 34.0 << 28.0 << 34.0 << 28.0;
        QTest::newRow("shrinks within the segment") << 34.0 << 32.0 << 34.0 << 28.0;
        QTest::newRow("shrunk exactly to the gap") << 34.0 << 28.0 / 0.85 << 34.0 << 28.0;
        QTest::newRow("too wide even shrunk: a wider segment") << 34.0 << 40.0 << 40.0 << 34.0;
        QTest::newRow("given less than nothing") << -3.0 << 20.0 << 23.0 << 17.0;
    }
    void windowSegment() {
        QFETCH(double, given);
        QFETCH(double, widest);
        QFETCH(double, width);
        QFETCH(double, labelWidth);
        const ChartControls::WindowSegment segment = ChartControls::windowSegment(given, widest);
        QCOMPARE(segment.width, width);
        QCOMPARE(segment.labelWidth, labelWidth);
    }

    void chipLook_data() {
        QTest::addColumn<ThemeID>("theme");
        QTest::addColumn<double>("alpha");
        QTest::newRow("gold") << ThemeID::gold << 0.15;
        QTest::newRow("night") << ThemeID::night << 0.15;
        QTest::newRow("day") << ThemeID::day << 0.13;
        QTest::newRow("graphite") << ThemeID::graphite << 0.15;
    }
    void chipLook() {
        QFETCH(ThemeID, theme);
        QFETCH(double, alpha);
        const auto on = ChartControls::chipLook(true, theme);
        QCOMPARE(on.foreground, Palette::highlight(theme));
        QCOMPARE(on.background.rgb(), Palette::accent(theme).rgb());
        QVERIFY(qAbs(on.background.alphaF() - alpha) < 0.005);
        const auto off = ChartControls::chipLook(false, theme);
        QCOMPARE(off.foreground, Palette::textSecondary(theme));
        QCOMPARE(off.background, Palette::raised(theme));
    }

    void chipPadding() {
        QCOMPARE(ChartControls::chipPadding(std::nullopt, false, 12), 9.0);
        QCOMPARE(ChartControls::chipPadding(std::nullopt, true, 12), 9.0);
        QCOMPARE(ChartControls::chipPadding(40.0, true, 12), 0.0);
        QCOMPARE(ChartControls::chipPadding(101.5, false, 11), 11.0);
    }
};

QTEST_GUILESS_MAIN(TestChartControls)
#include "tst_chartcontrols.moc"
