#include "chart/chartdraw.h"
#include "chart/chartframe.h"
#include "chart/chartreadout.h"
#include "chart/chartstatus.h"
#include "chartfixtures.h"

#include <QTest>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <iterator>

using namespace ChartFixtures;

Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::optional<double>)

class TestChartFrame : public QObject {
    Q_OBJECT

private slots:
    void oneBar() {
        const double t = utc(2026, 12, 14, 5, 0);
        const auto f =
            ChartLayout::frame({bar(t, 100, 101, 99, 100.5)}, 60, 0, std::nullopt, {}, {}, false,
                               390, 330, 22, 8, {}, ChartPanelMode::off, std::nullopt);
        QVERIFY(f);
        QCOMPARE(f->timeSlots, std::vector<double>{0});
        QCOMPARE(f->pitch, (390 - f->axisW) / 18);
        QCOMPARE(f->lo, 97 - 0.48);
        QCOMPARE(f->hi, 103 + 0.48);
        QVERIFY(f->hold);
        QVERIFY(f->tags.empty());
    }

    void noFrame_data() {
        QTest::addColumn<int>("bars");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("no bars") << 0 << 390.0 << 330.0;
        QTest::newRow("width 80") << 10 << 80.0 << 330.0;
        QTest::newRow("height 70") << 10 << 390.0 << 70.0;
        QTest::newRow("narrower than the axis") << 10 << 100.0 << 330.0;
        QTest::newRow("NaN width") << 10 << std::nan("") << 330.0;
    }
    void noFrame() {
        QFETCH(int, bars);
        QFETCH(double, width);
        QFETCH(double, height);
        const auto f = ChartLayout::frame(minutes(utc(2026, 12, 14, 5, 0), bars), 60, 0,
                                          std::nullopt, {}, {}, false, width, height, 22, 8, {},
                                          ChartPanelMode::volume, std::nullopt);
        QVERIFY(!f);
    }

    void slotsAndBreaks() {
        const double t = utc(2026, 12, 14, 5, 0); // 10:00 Tashkent
        const std::vector<Bar> bars{bar(t, 1, 2, 0.5, 1.5), bar(t + 8 * 60, 1, 2, 0.5, 1.5),
                                    bar(t + 17 * 60, 1, 2, 0.5, 1.5)};
        const ChartLayout::Slots s = ChartLayout::timeSlots(bars);
        QCOMPARE(s.timeSlots, (std::vector<double>{0, 8, 10}));
        QCOMPARE(s.total, 11.0);
        QCOMPARE(ChartLayout::breaks(bars, s.timeSlots), std::vector<double>{9});
        // Pitch wide enough for every minute to be marked.
        const auto marks = ChartLayout::timeMarks(bars, s.timeSlots, 60, 52);
        QStringList labels;
        for (const auto& m : marks.marks)
            labels << m.label;
        for (const char* minute : {"10:01", "10:04", "10:07"})
            QVERIFY2(labels.contains(QLatin1String(minute)), qPrintable(labels.join(' ')));
        const auto gapMark = std::find_if(marks.marks.begin(), marks.marks.end(), [](auto& m) {
            return m.label == QLatin1String("10:03");
        });
        QVERIFY(gapMark != marks.marks.end());
        QCOMPARE(gapMark->index, 0);
        QCOMPARE(gapMark->x, 3.5 * 60);
    }

    void pane_data() {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("paneH");
        QTest::addColumn<ChartPanelMode>("panel");
        QTest::newRow("height 240") << 240.0 << 48.3 << ChartPanelMode::volume;
        QTest::newRow("height 179") << 179.0 << 0.0 << ChartPanelMode::off;
    }
    void pane() {
        QFETCH(double, height);
        QFETCH(double, paneH);
        QFETCH(ChartPanelMode, panel);
        const auto f =
            ChartLayout::frame(minutes(utc(2026, 12, 14, 5, 0), 30), 60, 0, std::nullopt, {}, {},
                               false, 390, height, 22, 8, {}, ChartPanelMode::volume, std::nullopt);
        QVERIFY(f);
        QCOMPARE(f->paneH, paneH);
        QCOMPARE(f->panel, panel);
        QCOMPARE(f->series.has_value(), paneH > 0);
        QVERIFY(f->panelState.shown);
    }

    void spreadTags_data() {
        QTest::addColumn<std::vector<double>>("ys");
        QTest::addColumn<std::optional<double>>("anchor");
        QTest::addColumn<std::vector<double>>("expected");
        QTest::newRow("three without price")
            << std::vector<double>{50, 55, 60} << std::optional<double>()
            << std::vector<double>{50, 69, 88};
        QTest::newRow("five at the price, four fit above")
            << std::vector<double>{95, 95, 95, 95, 95} << std::optional<double>(100)
            << std::vector<double>{119.5, 80.5, 61.5, 42.5, 23.5};
        QTest::newRow("five below the price, four fit below")
            << std::vector<double>{105, 105, 105, 105, 105} << std::optional<double>(100)
            << std::vector<double>{80.5, 119.5, 138.5, 157.5, 176.5};
        QTest::newRow("six above: the two nearest cross, in price order")
            << std::vector<double>{60, 90, 70, 95, 80, 85} << std::optional<double>(100)
            << std::vector<double>{23.5, 119.5, 42.5, 138.5, 61.5, 80.5};
        QTest::newRow("six below: the two nearest cross, in price order")
            << std::vector<double>{105, 110, 115, 120, 125, 130} << std::optional<double>(100)
            << std::vector<double>{61.5, 80.5, 119.5, 138.5, 157.5, 176.5};
        // More tags than room: nothing crosses, and the nearest are pressed into the price
        // tag (the frame lets market levels give way before it comes to this).
        QTest::newRow("both sides full")
            << std::vector<double>{95, 95, 95, 95, 95, 105, 105, 105, 105, 105}
            << std::optional<double>(100)
            << std::vector<double>{92.5, 73.5, 54.5, 35.5, 16.5, 115.5, 134.5, 153.5, 172.5, 191.5};
        QTest::newRow("pushed from the bottom")
            << std::vector<double>{195, 199} << std::optional<double>()
            << std::vector<double>{172.5, 191.5};
        QTest::newRow("input order kept") << std::vector<double>{60, 50} << std::optional<double>()
                                          << std::vector<double>{69, 50};
    }
    void spreadTags() {
        QFETCH(std::vector<double>, ys);
        QFETCH(std::optional<double>, anchor);
        QFETCH(std::vector<double>, expected);
        const std::vector<double> got = ChartLayout::spreadTags(ys, anchor, 17, 2, 18, 8, 200);
        QCOMPARE(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            QCOMPARE(got[i], expected[i]);
    }

    void tagsFit_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<std::optional<double>>("anchor");
        QTest::addColumn<double>("gap");
        QTest::addColumn<bool>("fit");
        // Price at 100 in 8..200: four on either side 2 pt apart.
        QTest::newRow("eight beside the price") << 8 << std::optional<double>(100) << 2.0 << true;
        QTest::newRow("nine beside the price") << 9 << std::optional<double>(100) << 2.0 << false;
        QTest::newRow("nine closed up") << 9 << std::optional<double>(100) << 0.5 << true;
        QTest::newRow("ten without price") << 10 << std::optional<double>() << 2.0 << true;
        QTest::newRow("eleven without price") << 11 << std::optional<double>() << 2.0 << false;
    }
    void tagsFit() {
        QFETCH(int, count);
        QFETCH(std::optional<double>, anchor);
        QFETCH(double, gap);
        QFETCH(bool, fit);
        QCOMPARE(ChartLayout::tagsFit(std::size_t(count), anchor, 17, gap, 18, 8, 200), fit);
    }

    void tagCapacity() {
        QCOMPARE(ChartLayout::tagCapacity(-1, 19), 0);
        QCOMPARE(ChartLayout::tagCapacity(0, 19), 1);
        QCOMPARE(ChartLayout::tagCapacity(57, 19), 4);
        QCOMPARE(ChartLayout::tagCapacity(1e300, 19), 1000000);
    }

    void orderTags() {
        const double t = utc(2026, 12, 14, 5, 0);
        const std::vector<ChartOrder> orders{{ChartOrderKind::entry, 2001, t},
                                             {ChartOrderKind::target, 2500, t},
                                             {ChartOrderKind::stop, 1990, t},
                                             {ChartOrderKind::stopInit, 1995, t},
                                             {ChartOrderKind::trail, 2002, t}};
        const auto f = ChartLayout::frame(minutes(t, 30), 60, 0, 2002.0, {}, orders, false, 390,
                                          330, 22, 8, {}, ChartPanelMode::volume, std::nullopt);
        QVERIFY(f);
        QStringList labels;
        for (const ChartTag& tag : f->tags)
            labels << tag.label;
        // In range first (entry, trail), then those off the range in input order (the target
        // pinned at the top, the stop 10 below at the bottom), the price last.
        QCOMPARE(labels, (QStringList{"ВХОД", "ТРЕЙЛ", "ЦЕЛЬ", "СТОП", ""}));
        QCOMPARE(f->tags[2].edge, 1);
        QCOMPARE(f->tags[2].y, 8 + 8.5);
        QCOMPARE(f->tags[3].edge, -1);
        QCOMPARE(f->tags[3].y, f->priceBottom() - 8.5);
        QCOMPARE(f->tags[1].style, ChartTagStyle::outline);
        QCOMPARE(f->tags[0].style, ChartTagStyle::fill);
        QCOMPARE(f->tags.back().style, ChartTagStyle::price);
        QCOMPARE(f->tags.back().ty, f->yOf(2002));
    }

    void dayBoundary() {
        // 23:50 … 00:30 Tashkent: 18:50 … 19:30 UTC, at 8 pt per minute (10-minute marks).
        const auto bars = minutes(utc(2026, 12, 14, 18, 50), 41);
        const ChartLayout::Slots s = ChartLayout::timeSlots(bars);
        const auto marks = ChartLayout::timeMarks(bars, s.timeSlots, 8, 52);
        QCOMPARE(marks.timeStep, 10);
        const auto day =
            std::find_if(marks.marks.begin(), marks.marks.end(), [](auto& m) { return m.isDay; });
        QVERIFY(day != marks.marks.end());
        QCOMPARE(day->label, QStringLiteral("Вт 15.12"));
        QCOMPARE(day->t, utc(2026, 12, 14, 19, 0));
        // 23:50 stood 80 pt before midnight, more than 0.7 × 52: kept unless under the start
        // label; nothing between it and the day mark.
        for (const auto& m : marks.marks) {
            if (!m.isDay)
                QVERIFY(std::abs(m.x - day->x) >= 0.7 * 52);
        }
        QCOMPARE(marks.startDayLabel, std::optional<QString>(QStringLiteral("Пн 14.12")));
    }

    void dayMarkDropsCloseRegularMark() {
        // At 5 pt per minute with 15-minute marks: 23:45 stands 75 pt before midnight and
        // stays; with a 4-minute-later start label nothing else. Build a case where the last
        // regular mark lies 30 pt before the day mark: 2 pt per minute, 30-minute marks, 23:45
        // is not a 30-minute mark; use 23:30 at 1.2 pt: 36 pt < 36.4.
        const auto bars = minutes(utc(2026, 12, 14, 17, 0), 140); // 22:00 … 00:19 Tashkent
        const ChartLayout::Slots s = ChartLayout::timeSlots(bars);
        const auto marks = ChartLayout::timeMarks(bars, s.timeSlots, 1.2, 52);
        QCOMPARE(marks.timeStep, 60);
        QStringList labels;
        for (const auto& m : marks.marks)
            labels << m.label;
        // 23:00 lies 72 pt before midnight (kept); the day mark follows it.
        QVERIFY2(labels.contains(QStringLiteral("23:00")), qPrintable(labels.join(' ')));
        QVERIFY(labels.contains(QStringLiteral("Вт 15.12")));

        const auto dense = ChartLayout::timeMarks(bars, s.timeSlots, 0.6, 52);
        QStringList denseLabels;
        for (const auto& m : dense.marks)
            denseLabels << m.label;
        // 120-minute marks: none falls in 22:00 … 23:59 except 22:00 itself, dropped under the
        // start label; only the day mark remains.
        QCOMPARE(denseLabels, QStringList{QStringLiteral("Вт 15.12")});
    }

    void startAtMidnight() {
        const auto bars = minutes(utc(2026, 12, 14, 19, 0), 30); // 00:00 Tashkent
        const ChartLayout::Slots s = ChartLayout::timeSlots(bars);
        const auto marks = ChartLayout::timeMarks(bars, s.timeSlots, 10, 52);
        QVERIFY(!marks.marks.empty());
        QVERIFY(marks.marks.front().isDay);
        QVERIFY(!marks.startDayLabel);
    }

    void regularMarkUnderStartLabel() {
        const auto bars = minutes(utc(2026, 12, 14, 5, 0), 30); // 10:00 Tashkent
        const ChartLayout::Slots s = ChartLayout::timeSlots(bars);
        const auto marks = ChartLayout::timeMarks(bars, s.timeSlots, 10, 52);
        QCOMPARE(marks.startDayLabel, std::optional<QString>(QStringLiteral("Пн 14.12")));
        // 10:00 at x = 5 lies under the start label and is removed; 10:10 at 105 stays.
        QVERIFY(!marks.marks.empty());
        QCOMPARE(marks.marks.front().label, QStringLiteral("10:10"));
    }

    void indexAtX_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("index");
        // Slots 0, 1, 4 at pitch 10: centres 5, 15, 45.
        QTest::newRow("left edge") << 0.0 << 0;
        QTest::newRow("between 0 and 1") << 10.0 << 0;
        QTest::newRow("nearer 1") << 11.0 << 1;
        QTest::newRow("middle of the gap") << 30.0 << 1;
        QTest::newRow("nearer 4") << 31.0 << 2;
        QTest::newRow("far right") << 1000.0 << 2;
    }
    void indexAtX() {
        QFETCH(double, x);
        QFETCH(int, index);
        ChartFrame f;
        const double t = utc(2026, 12, 14, 5, 0);
        f.bars = {bar(t, 1, 2, 0, 1), bar(t + 60, 1, 2, 0, 1), bar(t + 240, 1, 2, 0, 1)};
        f.timeSlots = {0, 1, 4};
        f.pitch = 10;
        QCOMPARE(f.indexAtX(x), std::optional<int>(index));
    }

    void indexAtXWithout() {
        ChartFrame f;
        f.pitch = 10;
        QVERIFY(!f.indexAtX(5));
        f.bars = {bar(0, 1, 2, 0, 1)};
        QCOMPARE(f.indexAtX(500), std::optional<int>(0));
        f.bars.push_back(bar(60, 1, 2, 0, 1));
        f.pitch = 0;
        QVERIFY(!f.indexAtX(5));
    }

    void xForTime() {
        ChartFrame f;
        const double t = utc(2026, 12, 14, 5, 0);
        f.bars = {bar(t, 1, 2, 0, 1), bar(t + 60, 1, 2, 0, 1), bar(t + 600, 1, 2, 0, 1)};
        f.timeSlots = {0, 1, 3};
        f.pitch = 10;
        QVERIFY(!f.xForTime(t - 1));
        QCOMPARE(f.xForTime(t), std::optional<double>(0));
        QCOMPARE(f.xForTime(t + 90), std::optional<double>(15));
        QCOMPARE(f.xForTime(t + 300), std::optional<double>(20)); // after bar 1's minute
        QCOMPARE(f.xForTime(t + 9999), std::optional<double>(40));
    }

    void texts_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("label");
        QTest::newRow("45.50") << 45.5 << "45.5";
        QTest::newRow("45.00") << 45.0 << "45.0";
        QTest::newRow("45.25") << 45.25 << "45.25";
        QTest::newRow("2034.1") << 2034.1 << "2034.1";
    }
    void texts() {
        QFETCH(double, price);
        QFETCH(QString, label);
        QCOMPARE(ChartLayout::priceLabel(price), label);
    }

    void widths() {
        QCOMPARE(ChartLayout::textWidth(QStringLiteral("12.5"), 10), 0.62 * 30 + 3.2);
        QCOMPARE(ChartLayout::priceTagAxisWidth(2034.5), 65.0);
        QCOMPARE(ChartLayout::priceTagAxisWidth(std::nullopt), 65.0);
        QCOMPARE(ChartLayout::priceTagAxisWidth(5.0), 46.0);
        QCOMPARE(ChartLayout::priceTagAxisWidth(123456.0), 78.0);
        QCOMPARE(ChartLayout::priceTagAxisWidth(1e300), ChartLayout::priceTagAxisWidth(1e300));
        QCOMPARE(ChartLayout::axisWidth({}, 10), 45.0); // "0000.0": 44.2 + rounding up
    }

    void timeStep() {
        QCOMPARE(ChartLayout::timeStep(60, 52), 1);
        QCOMPARE(ChartLayout::timeStep(26, 52), 2);
        QCOMPARE(ChartLayout::timeStep(0.01, 52), 1440);
    }

    // The body layer is kept on a live tick: the frame's two parts say which one changed.
    void bodyAndLiveParts_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("bodySame");
        QTest::addColumn<bool>("liveSame");
        QTest::newRow("nothing") << "nothing" << true << true;
        QTest::newRow("newest close within the range") << "close" << true << false;
        QTest::newRow("price") << "price" << true << false;
        QTest::newRow("newest volume") << "volume" << false << false;
        QTest::newRow("an older bar") << "older" << false << true;
        QTest::newRow("a new minute") << "minute" << false << false;
    }
    void bodyAndLiveParts() {
        QFETCH(QString, change);
        QFETCH(bool, bodySame);
        QFETCH(bool, liveSame);
        const double t = utc(2026, 12, 14, 5, 0);
        std::vector<Bar> bars = minutes(t, 30);
        std::optional<double> price = bars.back().c;
        const auto layout = [&] {
            return ChartLayout::frame(bars, 60, 0, price, {}, {}, false, 390, 330, 22, 8, {},
                                      ChartPanelMode::volume, std::nullopt);
        };
        const auto before = layout();
        if (change == "close")
            price = bars.back().c = (bars.back().h + bars.back().l) / 2;
        else if (change == "price")
            price = *price + 0.1;
        else if (change == "volume")
            bars.back().v += 5;
        else if (change == "older")
            bars.front().v += 5;
        else if (change == "minute")
            bars.push_back(bar(bars.back().t + 60, *price, *price + 1, *price - 1, *price));
        const auto after = layout();
        QVERIFY(before && after);
        QCOMPARE(before->body() == after->body(), bodySame);
        QCOMPARE(before->live() == after->live(), liveSame);
        QCOMPARE(*before == *after, bodySame && liveSame);
    }

    // The 4-hour window from 23:30: the new day's mark stands where the start label would be;
    // its label wins and takes the start label's place, and is not drawn a second time.
    void dayLabelWinsOverStartLabel() {
        const auto bars = minutes(utc(2026, 12, 14, 18, 30), 240); // 23:30 Tashkent
        const ChartLayout::Slots s = ChartLayout::timeSlots(bars);
        const auto marks = ChartLayout::timeMarks(bars, s.timeSlots, 1.4, 52);
        const auto day =
            std::find_if(marks.marks.begin(), marks.marks.end(), [](auto& m) { return m.isDay; });
        QVERIFY(day != marks.marks.end());
        QCOMPARE(day->label, QStringLiteral("Вт 15.12"));
        QCOMPARE(marks.startDayLabel, std::optional<QString>(QStringLiteral("Вт 15.12")));
        QVERIFY(!ChartLayout::timeLabelClearOfStart(day->x, day->label, *marks.startDayLabel));
        // Far enough right, both stand.
        QVERIFY(ChartLayout::timeLabelClearOfStart(120, day->label, QStringLiteral("Пн 14.12")));
    }

    // Names of lines a few points apart: each on its own side, else the other side, else left
    // out; never over one another or outside the price area.
    void captionPlacement_data() {
        QTest::addColumn<QList<double>>("lines");
        QTest::addColumn<QList<bool>>("below");
        QTest::addColumn<QList<double>>("expected"); // −1: left out
        QTest::newRow("apart") << QList<double>{100, 150} << QList<bool>{false, false}
                               << QList<double>{92, 142};
        QTest::newRow("target over trail")
            << QList<double>{100, 104} << QList<bool>{false, false} << QList<double>{92, 112};
        QTest::newRow("three within 6 pt")
            << QList<double>{100, 103, 106} << QList<bool>{false, false, false}
            << QList<double>{92, 111, -1};
        QTest::newRow("entry, VAH, stop")
            << QList<double>{100, 101, 110} << QList<bool>{false, false, false}
            << QList<double>{92, 109, -1};
        QTest::newRow("SHORT below its line")
            << QList<double>{100} << QList<bool>{true} << QList<double>{108};
        QTest::newRow("near the top")
            << QList<double>{5} << QList<bool>{false} << QList<double>{13};
        QTest::newRow("SHORT near the bottom")
            << QList<double>{195} << QList<bool>{true} << QList<double>{187};
        QTest::newRow("the first wins")
            << QList<double>{120, 100} << QList<bool>{false, true} << QList<double>{112, 92};
    }
    void captionPlacement() {
        QFETCH(QList<double>, lines);
        QFETCH(QList<bool>, below);
        QFETCH(QList<double>, expected);
        std::vector<ChartLayout::CaptionWish> wishes;
        for (qsizetype i = 0; i < lines.size(); ++i)
            wishes.push_back({lines[i], below[i]});
        const auto at = ChartLayout::placeCaptions(wishes, 0, 200);
        QList<double> got;
        for (const auto& spot : at)
            got << (spot ? spot->y : -1);
        QCOMPARE(got, expected);
        for (std::size_t i = 0; i < at.size(); ++i) {
            for (std::size_t j = i + 1; j < at.size(); ++j) {
                if (at[i] && at[j])
                    QVERIFY(std::abs(at[i]->y - at[j]->y) >= ChartLayout::captionHeight);
            }
        }
    }

    // A level's name that finds no room on either side of its line at the right edge stays on
    // its own side, moved left past the names in its way; an order's is left out.
    void captionKeptAtItsLine() {
        const std::vector<ChartLayout::CaptionWish> wishes{{100, false, 30, false},
                                                           {103, false, 30, false},
                                                           {106, false, 20, true},
                                                           {104, false, 20, false}};
        const auto at = ChartLayout::placeCaptions(wishes, 0, 200);
        QCOMPARE(at[0], (ChartLayout::CaptionSpot{92, 0}));
        QCOMPARE(at[1], (ChartLayout::CaptionSpot{111, 0}));
        QCOMPARE(at[2], (ChartLayout::CaptionSpot{98, 30 + ChartLayout::captionGap}));
        QVERIFY(!at[3]);
    }

    // Which tags the spread takes: they close up before any is left out, the levels farthest
    // from the price give way first, and the position's own tags stay even without room.
    void planTags_data() {
        QTest::addColumn<QString>("kinds"); // o order, l level
        QTest::addColumn<QList<double>>("ys");
        QTest::addColumn<double>("anchor"); // −1: no price tag
        QTest::addColumn<double>("bottom"); // the price area from 0
        QTest::addColumn<QList<bool>>("kept");
        QTest::addColumn<double>("gap");
        QTest::newRow("apart") << "lo" << QList<double>{20, 80} << -1.0 << 105.0
                               << QList<bool>{true, true} << 2.0;
        // Six fit 17.5 apart in 105 pt, not 18.
        QTest::newRow("close up first")
            << "oollll" << QList<double>{10, 20, 30, 40, 50, 60} << -1.0 << 105.0
            << QList<bool>{true, true, true, true, true, true} << 0.5;
        QTest::newRow("the farthest level gives way")
            << "oooolll" << QList<double>{30, 40, 50, 60, 10, 55, 100} << -1.0 << 105.0
            << QList<bool>{true, true, true, true, true, true, false} << 0.5;
        QTest::newRow("orders stay without room")
            << "looooooo" << QList<double>{50, 10, 20, 30, 40, 60, 70, 80} << -1.0 << 105.0
            << QList<bool>{false, true, true, true, true, true, true, true} << 0.5;
        // Eight tags in 140 pt around the price tag: three fit on each side.
        QTest::newRow("eight beside the price in 140 pt")
            << "llllo"
               "ooo"
            << QList<double>{5, 60, 66, 130, 68, 75, 80, 62} << 70.0 << 140.0
            << QList<bool>{false, true, true, false, true, true, true, true} << 2.0;
        QTest::newRow("four orders beside the price in 70 pt")
            << "oooo" << QList<double>{20, 30, 40, 50} << 35.0 << 70.0
            << QList<bool>{true, true, true, true} << 0.5;
    }
    void planTags() {
        QFETCH(QString, kinds);
        QFETCH(QList<double>, ys);
        QFETCH(double, anchor);
        QFETCH(double, bottom);
        QFETCH(QList<bool>, kept);
        QFETCH(double, gap);
        std::vector<ChartTag> tags;
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            ChartTag tag;
            tag.role.kind = kinds[i] == QLatin1Char('o') ? ChartTagRole::Kind::order
                                                         : ChartTagRole::Kind::level;
            tag.y = tag.ty = ys[i];
            tags.push_back(tag);
        }
        const std::optional<double> a = anchor < 0 ? std::nullopt : std::optional<double>(anchor);
        const ChartLayout::TagPlan plan =
            ChartLayout::planTags(tags, a, anchor < 0 ? 50 : anchor, 0, bottom);
        QCOMPARE(QList<bool>(plan.kept.begin(), plan.kept.end()), kept);
        QCOMPARE(plan.gap, gap);
    }

    // A crowded open trade in the frame: no two drawn names or tags overlap, the price tag is
    // drawn, and no tick label stands under a drawn tag.
    void crowdedLevelsInTheFrame() {
        const double t = utc(2026, 12, 14, 5, 0);
        const std::vector<Bar> bars = minutes(t, 60);
        const double p = bars.back().c;
        const std::vector<ChartLevel> levels{{ChartLevelKind::vah, p + 1},
                                             {ChartLevelKind::poc, p - 0.5},
                                             {ChartLevelKind::val, p - 1.5},
                                             {ChartLevelKind::long_, p + 2}};
        const std::vector<ChartOrder> orders{{ChartOrderKind::entry, p - 0.3, t},
                                             {ChartOrderKind::stop, p - 1.2, t},
                                             {ChartOrderKind::target, p + 1.4, t},
                                             {ChartOrderKind::trail, p + 0.8, t}};
        const auto f = ChartLayout::frame(bars, 60, 0, p, levels, orders, false, 390, 330, 22, 8,
                                          {}, ChartPanelMode::volume, std::nullopt);
        QVERIFY(f);
        QVERIFY(!f->captions.empty());
        QCOMPARE(f->captions.front().text, QStringLiteral("ВХОД"));
        for (std::size_t i = 0; i < f->captions.size(); ++i) {
            for (std::size_t j = i + 1; j < f->captions.size(); ++j)
                QVERIFY(std::abs(f->captions[i].y - f->captions[j].y) >=
                        ChartLayout::captionHeight);
        }
        QVERIFY(f->tags.back().role.kind == ChartTagRole::Kind::price && f->tags.back().shown);
        for (std::size_t i = 0; i < f->tags.size(); ++i) {
            for (std::size_t j = i + 1; j < f->tags.size(); ++j) {
                if (f->tags[i].shown && f->tags[j].shown)
                    QVERIFY(std::abs(f->tags[i].ty - f->tags[j].ty) >= 17);
            }
        }
        const std::vector<bool> ticks = ChartDraw::tickLabelsShown(*f);
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            if (!ticks[i])
                continue;
            for (const ChartTag& tag : f->tags)
                QVERIFY(!tag.shown || std::abs(tag.ty - f->yOf(f->priceTicks[i])) >= 15);
        }
        // The drawn tags of the lines stand in price order.
        std::vector<ChartTag> drawn;
        std::copy_if(f->tags.begin(), f->tags.end(), std::back_inserter(drawn),
                     [](const ChartTag& tag) {
                         return tag.shown && tag.role.kind != ChartTagRole::Kind::price;
                     });
        std::stable_sort(drawn.begin(), drawn.end(),
                         [](const ChartTag& a, const ChartTag& b) { return a.price > b.price; });
        for (std::size_t i = 1; i < drawn.size(); ++i)
            QVERIFY2(drawn[i - 1].ty < drawn[i].ty, qPrintable(drawn[i].label));
        // Each name stands beside its own drawn tag, pushed off its line or not.
        int besideTags = 0;
        for (const ChartCaption& caption : f->captions) {
            for (const ChartTag& tag : f->tags) {
                if (tag.role == caption.role && tag.shown && tag.edge == 0) {
                    QVERIFY2(std::abs(caption.y - tag.ty) <= ChartLayout::captionOffset + 1e-9,
                             qPrintable(caption.text));
                    ++besideTags;
                }
            }
        }
        QVERIFY(besideTags >= 3);
    }

    // Every level and order line in range keeps exactly one drawn tag, whatever crowds it: the
    // tags of the lines stand in price order, where one side of the price is full the nearest
    // cross the price tag, and each line's name stands beside its own tag.
    void everyLineKeepsItsTag_data() {
        const double n = std::nan("");
        QTest::addColumn<QList<double>>("levels"); // VAH, POC, VAL, LONG, SHORT from the price
        QTest::addColumn<QList<double>>("orders"); // entry, stop, target, trail from the price
        QTest::addColumn<double>("barsLo");
        QTest::addColumn<double>("barsHi");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("crossed"); // −1: not counted
        // The price near the top of the card: one tag fits above it.
        QTest::newRow("five above") << QList<double>{0.1, 0.2, 0.3, 0.4, 0.5}
                                    << QList<double>{n, n, n, n} << -5.5 << 0.5 << 330.0 << 4;
        QTest::newRow("six above") << QList<double>{0.1, 0.2, 0.3, 0.4, 0.5}
                                   << QList<double>{n, n, n, 0.35} << -5.5 << 0.5 << 330.0 << 5;
        QTest::newRow("five below") << QList<double>{-0.1, -0.2, -0.3, -0.4, -0.5}
                                    << QList<double>{n, n, n, n} << -0.5 << 5.5 << 330.0 << 4;
        QTest::newRow("six below") << QList<double>{-0.1, -0.2, -0.3, -0.4, -0.5}
                                   << QList<double>{n, -0.35, n, n} << -0.5 << 5.5 << 330.0 << 5;
        // The price in the middle: room on both sides.
        QTest::newRow("five above, room enough")
            << QList<double>{0.2, 0.6, 1.0, 1.4, 1.8} << QList<double>{n, n, n, n} << -3.0 << 3.0
            << 330.0 << 0;
        QTest::newRow("two lines 0.1 apart")
            << QList<double>{1.0, n, n, n, n} << QList<double>{n, n, n, 1.1} << -3.0 << 3.0 << 330.0
            << 0;
        // An open long: trail 2649.1 over VAH 2649.0, price 2650.5.
        QTest::newRow("trade among the levels, card")
            << QList<double>{-1.5, -4.0, -7.5, 1.5, n} << QList<double>{-3.0, -6.5, 4.5, -1.4}
            << -9.5 << 2.5 << 330.0 << -1;
        QTest::newRow("trade among the levels, full screen")
            << QList<double>{-1.5, -4.0, -7.5, 1.5, n} << QList<double>{-3.0, -6.5, 4.5, -1.4}
            << -9.5 << 2.5 << 520.0 << -1;
        // Nine lines in the price area of a phone's full screen: they close up to fit.
        QTest::newRow("trade, all nine lines, short full screen")
            << QList<double>{0.6, -1.2, -2.0, 2.4, -4.8} << QList<double>{-3.3, -4.2, 1.8, 0.7}
            << -18.5 << 2.5 << 280.0 << -1;
        QTest::newRow("trade, everything within a point")
            << QList<double>{-0.2, -0.5, -0.9, 0.3, n} << QList<double>{-0.4, -0.8, 0.6, -0.1}
            << -3.0 << 3.0 << 330.0 << -1;
    }
    void everyLineKeepsItsTag() {
        QFETCH(QList<double>, levels);
        QFETCH(QList<double>, orders);
        QFETCH(double, barsLo);
        QFETCH(double, barsHi);
        QFETCH(double, height);
        QFETCH(int, crossed);
        const double p = 2650.5;
        const double t = utc(2026, 12, 14, 5, 0);
        std::vector<Bar> bars;
        for (int i = 0; i < 30; ++i) {
            const double mid = p + (barsLo + barsHi) / 2;
            bars.push_back(
                bar(t + 60.0 * i, mid, p + barsHi, p + barsLo, mid + (i % 2 ? 0.2 : -0.2)));
        }
        const std::vector<ChartLevel> lv = levelsAround(p, levels);
        const std::vector<ChartOrder> od = ordersAround(p, t + 600, orders);
        const auto f = ChartLayout::frame(bars, 60, 0, p, lv, od, false, 390, height, 22, 8, {},
                                          ChartPanelMode::volume, std::nullopt);
        QVERIFY(f);
        QCOMPARE(f->inside.size(), lv.size());
        QCOMPARE(f->tags.back().role.kind, ChartTagRole::Kind::price);
        const double anchor = f->tags.back().ty;
        std::vector<ChartTagRole> roles;
        for (const ChartLevel& level : lv)
            roles.push_back({ChartTagRole::Kind::level, level.kind, ChartOrderKind::entry});
        for (const ChartOrder& order : od)
            roles.push_back({ChartTagRole::Kind::order, ChartLevelKind::vah, order.kind});
        std::vector<ChartTag> lineTags;
        for (const ChartTagRole& role : roles) {
            const auto count =
                std::count_if(f->tags.begin(), f->tags.end(),
                              [&](const ChartTag& tag) { return tag.role == role && tag.shown; });
            const auto tag = std::find_if(f->tags.begin(), f->tags.end(),
                                          [&](const ChartTag& tag) { return tag.role == role; });
            QVERIFY(tag != f->tags.end());
            QVERIFY2(count == 1, qPrintable(tag->label));
            lineTags.push_back(*tag);
            // Its name beside it.
            const auto caption =
                std::find_if(f->captions.begin(), f->captions.end(),
                             [&](const ChartCaption& c) { return c.role == role; });
            QVERIFY2(caption != f->captions.end(), qPrintable(tag->label));
            QVERIFY2(std::abs(caption->y - tag->ty) <= ChartLayout::captionOffset + 1e-9,
                     qPrintable(tag->label));
        }
        QCOMPARE(f->captions.size(), roles.size());
        // No two drawn tags overlap, the price tag included.
        for (std::size_t i = 0; i < f->tags.size(); ++i) {
            for (std::size_t j = i + 1; j < f->tags.size(); ++j)
                QVERIFY(std::abs(f->tags[i].ty - f->tags[j].ty) >= 17);
        }
        std::stable_sort(lineTags.begin(), lineTags.end(),
                         [](const ChartTag& a, const ChartTag& b) { return a.price > b.price; });
        for (std::size_t i = 1; i < lineTags.size(); ++i)
            QVERIFY2(lineTags[i - 1].ty < lineTags[i].ty, qPrintable(lineTags[i].label));
        if (crossed >= 0) {
            const auto across =
                std::count_if(lineTags.begin(), lineTags.end(), [&](const ChartTag& tag) {
                    return (tag.price > p) != (tag.ty < anchor);
                });
            QCOMPARE(int(across), crossed);
        }
    }

    // A trade among the levels in a short price area (a small phone turned): the position's
    // tags all stay, inside the price area; the market levels give way first; every line keeps
    // its name, beside its drawn tag or, where the tag gave way, at the line itself; and where
    // the position's tags fit they do not overlap.
    void crowdedTradeKeepsThePositionsTags_data() {
        const double n = std::nan("");
        QTest::addColumn<QList<double>>("levels"); // VAH, POC, VAL, LONG, SHORT from the price
        QTest::addColumn<QList<double>>("orders"); // entry, stop, target, trail from the price
        QTest::addColumn<double>("height");        // about 140 pt of prices at 213
        QTest::addColumn<int>("levelTags");        // how many level tags are drawn
        QTest::addColumn<bool>("apart");
        QTest::newRow("eight tags in 140 pt")
            << QList<double>{0.6, -1.2, -2.0, 2.4, n} << QList<double>{-0.9, -3.3, 1.8, 0.3}
            << 213.0 << 2 << true;
        QTest::newRow("nine lines in 140 pt")
            << QList<double>{0.6, -1.2, -2.0, 2.4, -4.8} << QList<double>{-3.3, -4.2, 1.8, 0.7}
            << 213.0 << 2 << true;
        QTest::newRow("everything within a point in 140 pt")
            << QList<double>{-0.2, -0.5, -0.9, 0.3, n} << QList<double>{-0.4, -0.8, 0.6, -0.1}
            << 213.0 << 2 << true;
        // Five levels and four orders on plots 180 to 220 pt high: the levels' tags give way.
        // At 180 pt every level's tag gives way, at 200 and 220 all but the nearest two.
        for (const auto& [plot, tags] : {std::pair{180.0, 0}, {200.0, 2}, {220.0, 2}}) {
            QTest::addRow("nine lines, plot %d pt", int(plot))
                << QList<double>{0.6, -1.2, -2.0, 2.4, -4.8} << QList<double>{-3.3, -4.2, 1.8, 0.7}
                << plot << tags << true;
        }
        QTest::newRow("four orders in 70 pt")
            << QList<double>{0.6, -1.2, n, n, n} << QList<double>{-0.9, -3.3, 1.8, 0.3} << 100.0
            << 0 << false;
    }
    void crowdedTradeKeepsThePositionsTags() {
        QFETCH(QList<double>, levels);
        QFETCH(QList<double>, orders);
        QFETCH(double, height);
        QFETCH(int, levelTags);
        QFETCH(bool, apart);
        const double p = 2650.5;
        const double t = utc(2026, 12, 14, 5, 0);
        std::vector<Bar> bars;
        for (int i = 0; i < 30; ++i)
            bars.push_back(
                bar(t + 60.0 * i, p - 1, p + 0.5, p - 2.5, p - 1 + (i % 2 ? 0.2 : -0.2)));
        const std::vector<ChartLevel> lv = levelsAround(p, levels);
        const std::vector<ChartOrder> od = ordersAround(p, t + 600, orders);
        const auto f = ChartLayout::frame(bars, 60, 0, p, lv, od, false, 568, height, 22, 8, {},
                                          ChartPanelMode::volume, std::nullopt);
        QVERIFY(f);
        QCOMPARE(f->inside.size(), lv.size());
        QVERIFY(f->priceBottom() - f->top < height * 0.72);
        // The position's tags: each drawn once, inside the price area.
        for (const ChartOrder& order : od) {
            const auto count =
                std::count_if(f->tags.begin(), f->tags.end(), [&](const ChartTag& t) {
                    return t.role.kind == ChartTagRole::Kind::order && t.role.order == order.kind &&
                           t.shown;
                });
            QVERIFY2(count == 1, qPrintable(*tagWord(order.kind)));
        }
        int levelsDrawn = 0;
        for (const ChartTag& tag : f->tags) {
            if (!tag.shown) {
                QCOMPARE(tag.role.kind, ChartTagRole::Kind::level);
                continue;
            }
            levelsDrawn += tag.role.kind == ChartTagRole::Kind::level;
            const double half = tag.style == ChartTagStyle::price ? 9 : 8.5;
            QVERIFY2(tag.ty - half >= f->top - 1e-9 && tag.ty + half <= f->priceBottom() + 1e-9,
                     qPrintable(tag.label));
        }
        QCOMPARE(levelsDrawn, levelTags);
        // The levels that gave way are the farthest from the price.
        for (const ChartTag& hidden : f->tags) {
            if (hidden.shown)
                continue;
            for (const ChartTag& drawn : f->tags) {
                if (drawn.shown && drawn.role.kind == ChartTagRole::Kind::level)
                    QVERIFY(std::abs(drawn.price - p) <= std::abs(hidden.price - p));
            }
        }
        // Every line's name: beside its drawn tag, or at its line where the tag gave way.
        for (const ChartTag& tag : f->tags) {
            if (tag.role.kind == ChartTagRole::Kind::price)
                continue;
            const auto caption =
                std::find_if(f->captions.begin(), f->captions.end(),
                             [&](const ChartCaption& c) { return c.role == tag.role; });
            QVERIFY2(caption != f->captions.end(), qPrintable(tag.label));
            const double at = tag.shown && tag.edge == 0 ? tag.ty : tag.y;
            QVERIFY2(std::abs(std::abs(caption->y - at) - ChartLayout::captionOffset) < 1e-9,
                     qPrintable(tag.label));
        }
        // No name over another.
        for (const ChartCaption& a : f->captions) {
            for (const ChartCaption& b : f->captions) {
                if (&a == &b || std::abs(a.y - b.y) >= ChartLayout::captionHeight)
                    continue;
                QVERIFY2(a.shift >= b.shift + ChartLayout::captionWidth(b) ||
                             b.shift >= a.shift + ChartLayout::captionWidth(a),
                         qPrintable(a.text + QStringLiteral(" over ") + b.text));
            }
        }
        if (!apart)
            return;
        for (std::size_t i = 0; i < f->tags.size(); ++i) {
            for (std::size_t j = i + 1; j < f->tags.size(); ++j) {
                if (f->tags[i].shown && f->tags[j].shown)
                    QVERIFY(std::abs(f->tags[i].ty - f->tags[j].ty) >= 17);
            }
        }
    }

    // Lines closer than a few points draw once: a dashed line ends where a later line starts
    // on it, so two dash patterns never interleave; lines apart draw whole.
    void closeLinesDrawOnce_data() {
        QTest::addColumn<double>("vah");
        QTest::addColumn<double>("long_"); // NaN: none
        QTest::addColumn<double>("trail");
        QTest::addColumn<QString>("vahDrawn"); // whole, to trail, none
        QTest::newRow("trail 0.1 over VAH") << 2649.0 << std::nan("") << 2649.1 << "to trail";
        QTest::newRow("trail 1 apart") << 2649.0 << std::nan("") << 2650.0 << "whole";
        QTest::newRow("LONG 0.05 over VAH") << 2649.0 << 2649.05 << 2652.0 << "none";
    }
    void closeLinesDrawOnce() {
        QFETCH(double, vah);
        QFETCH(double, long_);
        QFETCH(double, trail);
        QFETCH(QString, vahDrawn);
        const double t = utc(2026, 12, 14, 5, 0);
        std::vector<Bar> bars;
        for (int i = 0; i < 30; ++i)
            bars.push_back(bar(t + 60.0 * i, 2649, 2656, 2640, 2650));
        std::vector<ChartLevel> levels{{ChartLevelKind::vah, vah}};
        if (!std::isnan(long_))
            levels.push_back({ChartLevelKind::long_, long_});
        const std::vector<ChartOrder> orders{{ChartOrderKind::entry, 2647.5, t + 600},
                                             {ChartOrderKind::trail, trail, t + 900}};
        const auto f = ChartLayout::frame(bars, 60, 0, 2650.5, levels, orders, false, 390, 330, 22,
                                          8, {}, ChartPanelMode::volume, std::nullopt);
        QVERIFY(f);
        QCOMPARE(f->inside.size(), levels.size());
        const std::vector<ChartDraw::PriceLine> lines = ChartDraw::priceLines(*f, orders);
        QCOMPARE(lines.size(), levels.size() + orders.size());
        const ChartDraw::PriceLine& vahLine = lines[0];
        const ChartDraw::PriceLine& trailLine = lines.back();
        QCOMPARE(vahLine.from, 0.0);
        QVERIFY(trailLine.drawn);
        QCOMPARE(trailLine.from, *f->xForTime(t + 900));
        QCOMPARE(trailLine.to, f->plotRight());
        if (vahDrawn == QLatin1String("whole"))
            QCOMPARE(vahLine.to, f->plotRight());
        else if (vahDrawn == QLatin1String("to trail"))
            QCOMPARE(vahLine.to, trailLine.from);
        else
            QVERIFY(!(vahLine.to > vahLine.from));
        // The later lines and the entry always whole; their tags stay apart.
        for (std::size_t i = 1; i < lines.size(); ++i)
            QCOMPARE(lines[i].to, f->plotRight());
        for (const ChartTag& tag : f->tags)
            QVERIFY2(tag.shown, qPrintable(tag.label));
    }

    // A Qt application takes the process locale from the environment; under a Russian one the
    // C library writes a decimal comma. Every price the chart writes keeps the point.
    void numbersIgnoreProcessLocale() {
        const std::string before = std::setlocale(LC_NUMERIC, nullptr);
        if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"))
            QSKIP("the ru_RU.UTF-8 locale is not generated on this machine");
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 2690.0);
        const QString cLibrary = QString::fromLatin1(probe);
        const QString price = ChartLayout::priceLabel(2690.0);
        const QString cents = ChartLayout::priceLabel(2653.46);
        const QString change = ChartReadoutText::changeText(2690.0, 2686.5);
        const QString tick = ChartDraw::tickLabel(2690.5, 0.5);
        const QString wholeTick = ChartDraw::tickLabel(2690.0, 5);
        ChartLevel level;
        level.kind = ChartLevelKind::vah;
        level.price = 2693.5;
        const ChartStatus::OffScaleChip chip = ChartStatus::offScaleChip(level, 2690.0);
        std::setlocale(LC_NUMERIC, before.c_str());
        QCOMPARE(cLibrary, QStringLiteral("2690,0")); // the locale is in effect
        QCOMPARE(price, QStringLiteral("2690.0"));
        QCOMPARE(cents, QStringLiteral("2653.46"));
        QCOMPARE(change, QStringLiteral("−3.5 п"));
        QCOMPARE(tick, QStringLiteral("2690.5"));
        QCOMPARE(wholeTick, QStringLiteral("2690"));
        QCOMPARE(chip.price, QStringLiteral("2693.5"));
        QCOMPARE(chip.distance, QStringLiteral("+3.5"));
    }
};

QTEST_GUILESS_MAIN(TestChartFrame)
#include "tst_chartframe.moc"
