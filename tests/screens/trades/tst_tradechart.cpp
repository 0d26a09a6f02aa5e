/*
 * Checks the geometry of the trade chart as plain numbers, without painting. The tests turn lists
 * of net results into day trades, pass them with a canvas size to TradeChartLayout::make or
 * TradeChartScene::make, and compare bands, curve points, bars, labels and tags with values worked
 * out by hand. On a 352 by 210 canvas the plot runs from x 44 to 344, and the running sums from y
 * 30 to 102. Other tests call the TradeChart helpers that turn a position or a trade into an
 * index.
 */
#include "screens/trades/tradechartlayout.h"
#include "tradesfixture.h"

#include <QtTest>

using namespace TradesFixture;

namespace {
const QString nbsp = QString(QChar(0x00A0));
const QString minus = QString(QChar(0x2212));

// Day trades with these running nets, in order (kinds from `via`).
std::vector<Insights::DayTrade> trades(const std::vector<std::optional<double>>& nets,
                                       const QStringList& via = {}) {
    QJsonArray list;
    // Trade i closes at minute i of the same hour, so the list order is the closing order. This
    // limits the helper to 60 nets; denseDayKeepsItsShape fills its trades directly.
    for (size_t i = 0; i < nets.size(); ++i) {
        QJsonObject extra;
        if (int(i) < via.size())
            extra.insert("via", via[int(i)]);
        list.append(trade(int(i) + 1, "LONG", nets[i], int(i), extra));
    }
    return Insights::dayTrades(day(list));
}

// Takes the label of each level, even one whose labelShown is false.
QStringList labels(const TradeChartScene& scene) {
    QStringList out;
    for (const auto& level : scene.levels)
        out << level.label;
    return out;
}
} // namespace

class TestTradeChart : public QObject {
    Q_OBJECT

private slots:
    // Of the 352 width, 44 goes to the labels and 8 to the right margin, leaving 300. The bars'
    // band runs from 148 to 192, so its mid line lies at 148 + 44 / 2 = 170.
    void bandsOfTheCardsHeight() {
        const TradeChartLayout l = TradeChartLayout::make(352, 210, trades({80.0}));
        QCOMPARE(l.left, 44.0);
        QCOMPARE(l.width, 300.0);
        QCOMPARE(l.lineH, 126.0);
        QCOMPARE(l.barTop, 148.0);
        QCOMPARE(l.barH, 44.0);
        QCOMPARE(l.y(l.hi), 30.0);
        QCOMPARE(l.y(l.lo), 102.0);
        const TradeChartScene s = TradeChartScene::make(352, 210, trades({80.0}));
        QCOMPARE(s.bars.front().rect.bottom(), 170.0); // grows up from the mid line
        QCOMPARE(s.numbers.front().bottomCentre.y(), 207.0);
    }

    // Trade j of n stands at left + width * j / n, so a single trade lies at 44 + 300 = 344. The
    // curve is a staircase: the start, then for each trade a point at the old sum and one at the
    // new.
    void oneWinningTrade() {
        const TradeChartScene s = TradeChartScene::make(352, 210, trades({80.0}));
        // hi, 0 and lo = 0: the zero line is labelled twice.
        QCOMPARE(labels(s), (QStringList{"+80", "0", "0"}));
        QCOMPARE(s.curve.size(), size_t(3));
        QCOMPARE(s.curve[0], QPointF(44, s.y0));
        QCOMPARE(s.curve[1], QPointF(344, s.y0)); // flat at 0 to the trade
        QCOMPARE(s.curve[2], QPointF(344, 30));   // then up to 80
        QVERIFY(s.peak);
        QCOMPARE(s.peak->point, QPointF(344, 30));
        QVERIFY(s.peakTag);
        QCOMPARE(s.peakTag->text, "пик +80.00" + nbsp + "$");
        QVERIFY(s.peakTag->above);
        QVERIFY(!s.minTag);
        QVERIFY(!s.end); // the peak marks the last point
    }

    // The sums are −50 and −120. The range includes the starting 0, so hi stays 0 and the zero
    // line moves to the top of the plot. The last point keeps its end marker although it is also
    // the minimum; only a peak there replaces it.
    void allLosing() {
        const TradeChartScene s = TradeChartScene::make(352, 210, trades({-50.0, -70.0}));
        QCOMPARE(s.layout.hi, 0.0);
        QCOMPARE(s.y0, 30.0);
        QCOMPARE(labels(s), (QStringList{"0", "0", minus + "120"}));
        QVERIFY(!s.peak);
        QVERIFY(s.minTag);
        QCOMPARE(s.minTag->text, "мин. " + minus + "120.00" + nbsp + "$");
        QVERIFY(!s.minTag->above);
        QVERIFY(s.end);
        QVERIFY(s.end->negative);
        QCOMPARE(s.end->point, QPointF(344, 102));
    }

    void endPointBetweenExtremes() {
        // Up to 100, down to −20, back to 30: the end is neither peak nor minimum.
        const TradeChartScene s = TradeChartScene::make(352, 210, trades({100.0, -120.0, 50.0}));
        QVERIFY(s.peak);
        QVERIFY(s.minTag);
        QVERIFY(s.end);
        QVERIFY(!s.end->negative);
    }

    // Two zero results make hi and lo equal, so y() must not divide by the range; the zero line
    // then falls at 30.
    void flatRange() {
        const TradeChartLayout l = TradeChartLayout::make(352, 210, trades({0.0, 0.0}));
        QCOMPARE(l.hi - l.lo, 0.0);
        QCOMPARE(l.y(0), 30.0 + l.plotH() * l.hi);
        // hi 0.8 and lo −1 draw no level lines of their own.
        const TradeChartScene s = TradeChartScene::make(352, 210, trades({0.8, -1.8}));
        QCOMPARE(labels(s), (QStringList{"0"}));
    }

    // The lowest point early in a long day: the tag "мин." would end at the point, over the
    // "−372" label at the left; it moves right of the labels instead.
    void minimumTagClearOfItsLabel() {
        std::vector<std::optional<double>> nets{-372.0};
        for (int i = 0; i < 9; ++i)
            nets.push_back(100.0);
        const TradeChartScene s = TradeChartScene::make(290, 210, trades(nets));
        QVERIFY(s.minTag);
        QCOMPARE(s.minTag->x, s.layout.left);
        for (const TradeChartScene::Level& level : s.levels)
            QVERIFY(level.labelShown);
    }

    // The tag is 90 wide, so once moved to 44 it ends at 134. That fits a right limit of 300 but
    // not 120, where it stays at 4 and the covered label is hidden instead.
    void tagsKeepLabelsClear_data() {
        QTest::addColumn<double>("tagX");
        QTest::addColumn<double>("tagY");
        QTest::addColumn<double>("right");
        QTest::addColumn<double>("movedX");
        QTest::addColumn<QList<bool>>("shown"); // of the levels at y 100 and 30

        QTest::newRow("over a label: moves right of the labels")
            << 4.0 << 95.0 << 300.0 << 44.0 << QList<bool>{true, true};
        QTest::newRow("above the label's line")
            << 4.0 << 50.0 << 300.0 << 4.0 << QList<bool>{true, true};
        QTest::newRow("just clear of the label's box")
            << 4.0 << 110.0 << 300.0 << 4.0 << QList<bool>{true, true};
        QTest::newRow("right of the labels already")
            << 40.0 << 95.0 << 300.0 << 40.0 << QList<bool>{true, true};
        QTest::newRow("no room to move: the label is left out")
            << 4.0 << 95.0 << 120.0 << 4.0 << QList<bool>{false, true};
    }
    void tagsKeepLabelsClear() {
        QFETCH(double, tagX);
        QFETCH(double, tagY);
        QFETCH(double, right);
        QFETCH(double, movedX);
        QFETCH(QList<bool>, shown);
        ChartLayout::TagBox tag{"мин. x", tagX, tagY, 90, ChartLayout::tagHeight, false};
        std::vector<TradeChartScene::Level> levels{{100, "a"}, {30, "b"}};
        TradeChart::keepLabelsClear(tag, levels, 44, right);
        QCOMPARE(tag.x, movedX);
        QCOMPARE(tag.y, tagY);
        QCOMPARE((QList<bool>{levels[0].labelShown, levels[1].labelShown}), shown);
    }

    // The expected widths are 0.6 of the distance between trades, held between 2 and 10. On a 300
    // wide plot 4 trades stand 75 apart, and 45 is cut to 10; 40 trades stand 7.5 apart, which
    // gives 4.5.
    void bars_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("canvas");
        QTest::addColumn<double>("width");
        QTest::newRow("4 trades") << 4 << 352.0 << 10.0;
        QTest::newRow("40 trades") << 40 << 352.0 << 4.5;
        QTest::newRow("40 trades, narrow") << 40 << 100.0 << 2.0;
    }

    void bars() {
        QFETCH(int, count);
        QFETCH(double, canvas);
        QFETCH(double, width);
        const std::vector<std::optional<double>> nets(size_t(count), 5.0);
        const TradeChartScene s = TradeChartScene::make(canvas, 210, trades(nets));
        QCOMPARE(s.bars.size(), size_t(count));
        QCOMPARE(s.bars.front().rect.width(), width);
        QCOMPARE(s.bars.front().rect.center().x(), s.layout.x(1));
    }

    // A day with more trades than pixel columns draws a few shapes per column, with the same
    // reach: every column spans the same heights as all its steps and bars did.
    void denseDayKeepsItsShape_data() {
        // 200 trades need 1 + 2 * 200 = 401 curve points, so the first row allows the full,
        // unreduced shape.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("maxCurve");
        QTest::addColumn<int>("maxBars");
        QTest::newRow("fewer trades than columns") << 200 << 401 << 200;
        // 301 columns from x 44 to 344; at most four points, and four bars (three colours, the
        // break-even one on either side), each.
        QTest::newRow("2,000 trades") << 2000 << 4 * 301 << 4 * 301;
        QTest::newRow("10,000 trades") << 10000 << 4 * 301 << 4 * 301;
    }

    void denseDayKeepsItsShape() {
        QFETCH(int, count);
        QFETCH(int, maxCurve);
        QFETCH(int, maxBars);
        std::vector<Insights::DayTrade> day(static_cast<std::size_t>(count));
        double cum = 0;
        for (int i = 0; i < count; ++i) {
            Insights::DayTrade& t = day[std::size_t(i)];
            t.n = i + 1;
            // Losses run from −1 to −17 and wins from 1 to 25, so no net is 0 and each bar has a
            // definite side. Every seventh trade exits at break-even whatever its sign, which puts
            // such bars on both sides of the mid line.
            t.trade.net = i % 3 == 0 ? -(i % 17) - 1.0 : (i % 13) * 2.0 + 1;
            t.kind = i % 7 == 0 ? CloseKind::be : CloseKind::other;
            cum += *t.trade.net;
            t.cum = cum;
        }
        const TradeChartScene s = TradeChartScene::make(352, 210, day);
        QVERIFY(int(s.curve.size()) <= maxCurve);
        QVERIFY(int(s.bars.size()) <= maxBars);
        // The curve's reach per pixel column, and the bars' per column, colour and side.
        std::vector<QPointF> full{{s.layout.left, s.y0}};
        // Rebuilds the unreduced staircase in the scene's own coordinates.
        for (int j = 1; j <= count; ++j) {
            full.push_back({s.layout.x(j), s.layout.y(j > 1 ? day[std::size_t(j - 2)].cum : 0)});
            full.push_back({s.layout.x(j), s.layout.y(day[std::size_t(j - 1)].cum)});
        }
        // Gives the smallest and largest y of each pixel column. The maps are compared exactly, so
        // a reduced curve has to reuse original heights; averaged ones would fail.
        const auto reach = [](const std::vector<QPointF>& points) {
            QMap<int, QPair<double, double>> out;
            for (const QPointF& p : points) {
                const int column = int(std::floor(p.x()));
                auto it = out.find(column);
                if (it == out.end())
                    out.insert(column, {p.y(), p.y()});
                else
                    *it = {std::min(it->first, p.y()), std::max(it->second, p.y())};
            }
            return out;
        };
        QCOMPARE(reach(s.curve), reach(full));
        QCOMPARE(s.curve.front(), full.front());
        QCOMPARE(s.curve.back(), full.back());
        // Every trade's bar is covered by its column's bar of its colour and side, whose height
        // is that of the tallest of them.
        double maxAbs = 1;
        for (const Insights::DayTrade& t : day)
            maxAbs = std::max(maxAbs, std::abs(*t.trade.net));
        for (int i = 0; i < count; ++i) {
            const Insights::DayTrade& t = day[std::size_t(i)];
            const double x = s.layout.x(i + 1);
            const bool down = *t.trade.net < 0;
            const auto colour = t.kind == CloseKind::be ? TradeChartScene::BarColor::breakEven
                                : down                  ? TradeChartScene::BarColor::negative
                                                        : TradeChartScene::BarColor::positive;
            const double height = std::max(22 * std::abs(*t.trade.net) / maxAbs, 2.0);
            // The top edge tells the side: bars below the mid line start at 170. A bar is at least
            // 2 wide, so it must reach 1 to each side of the trade's x; 1e-9 absorbs rounding.
            const auto covering = std::find_if(s.bars.begin(), s.bars.end(), [&](const auto& b) {
                return b.color == colour && (b.rect.top() >= 170) == down &&
                       b.rect.left() <= x - 1 + 1e-9 && b.rect.right() >= x + 1 - 1e-9 &&
                       b.rect.height() >= height - 1e-9;
            });
            QVERIFY2(covering != s.bars.end(), qPrintable(QString::number(i)));
        }
    }

    // The largest net, 100, gets the full 22, so −50 gets 22 * 50 / 100 = 11. The exit kind
    // decides the colour before the sign does, and a net of 0 counts as positive.
    void barHeightsAndColours() {
        const TradeChartScene s = TradeChartScene::make(
            352, 210, trades({100.0, -50.0, std::nullopt, 0.0}, {"TP", "SL", "BE", "TP"}));
        const double mid = 170;
        QCOMPARE(s.bars[0].rect, QRectF(s.layout.x(1) - 5, mid - 22, 10, 22));
        QCOMPARE(s.bars[0].color, TradeChartScene::BarColor::positive);
        QCOMPARE(s.bars[1].rect.top(), mid);
        QCOMPARE(s.bars[1].rect.height(), 11.0);
        QCOMPARE(s.bars[1].color, TradeChartScene::BarColor::negative);
        // Without a net: the 2 pt minimum above the mid line, blue for a break-even exit.
        QCOMPARE(s.bars[2].rect.top(), mid - 2);
        QCOMPARE(s.bars[2].color, TradeChartScene::BarColor::breakEven);
        QCOMPARE(s.bars[3].rect.height(), 2.0);
        QCOMPARE(s.bars[3].color, TradeChartScene::BarColor::positive);
    }

    // Up to 12 trades are all numbered. From 13 on only the first, the last and the multiples of 5
    // are, and a last trade such as 15 is listed once.
    void numbers_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("12") << 12 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        QTest::newRow("13") << 13 << QList<int>{1, 5, 10, 13};
        QTest::newRow("15") << 15 << QList<int>{1, 5, 10, 15};
        QTest::newRow("23") << 23 << QList<int>{1, 5, 10, 15, 20, 23};
        QTest::newRow("none") << 0 << QList<int>{};
    }

    void numbers() {
        QFETCH(int, count);
        QFETCH(QList<int>, shown);
        const std::vector<int> got = TradeChart::numberedTrades(count);
        QCOMPARE(QList<int>(got.begin(), got.end()), shown);
    }

    // Indexes start at 0, and −1 stands for no value. Half-way between the first two trades is
    // (119 + 194) / 2 = 156.5. Positions outside the plot snap to the first or last trade.
    void nearestTrade_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        // 4 trades over a 300 pt plot from 44: x at 119, 194, 269, 344.
        QTest::newRow("on a trade") << 194.0 << 4 << 1;
        QTest::newRow("left of all") << 0.0 << 4 << 0;
        QTest::newRow("half-way keeps the earlier") << 156.5 << 4 << 0;
        QTest::newRow("just past half-way") << 156.6 << 4 << 1;
        QTest::newRow("right of all") << 900.0 << 4 << 3;
        QTest::newRow("no trades") << 100.0 << 0 << -1;
    }

    void nearestTrade() {
        QFETCH(double, x);
        QFETCH(int, count);
        QFETCH(int, index);
        QCOMPARE(TradeChart::nearestTrade(44, 300, x, count).value_or(-1), index);
        // A plot without width has no nearest trade, whatever the count.
        QCOMPARE(TradeChart::nearestTrade(44, 0, x, count).value_or(-1), -1);
    }

    // Unlike nearestTrade, a tap outside the columns selects nothing. The first column starts at
    // 119 − 37.5 = 81.5, inclusive, and the last ends at 344 + 37.5 = 381.5.
    void tapColumns_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("index");
        // Columns 75 wide centred on 119, 194, 269, 344.
        QTest::newRow("left margin") << 60.0 << -1;
        QTest::newRow("first column starts") << 81.5 << 0;
        QTest::newRow("second") << 200.0 << 1;
        QTest::newRow("last column ends") << 381.4 << 3;
        QTest::newRow("beyond") << 382.0 << -1;
    }

    void tapColumns() {
        QFETCH(double, x);
        QFETCH(int, index);
        const TradeChartLayout l = TradeChartLayout::make(352, 210, trades({1.0, 2.0, 3.0, 4.0}));
        QCOMPARE(TradeChart::tappedTrade(l, x, 4).value_or(-1), index);
    }

    // The trade is found by its identity and not by its position in the list.
    void indexOfTrade() {
        const auto list = trades({10.0, 20.0});
        QCOMPARE(TradeChart::indexOfTrade(list, list[1]).value_or(-1), 1);
        Insights::DayTrade gone = list[1];
        gone.trade.idx = 99;
        QCOMPARE(TradeChart::indexOfTrade(list, gone).value_or(-1), -1);
    }

    // An empty day still gives a scene: the curve is its starting point alone, and hi, zero and lo
    // coincide.
    void noTrades() {
        const TradeChartScene s = TradeChartScene::make(352, 210, {});
        QCOMPARE(labels(s), (QStringList{"0", "0", "0"}));
        QCOMPARE(s.curve.size(), size_t(1));
        QVERIFY(s.bars.empty());
        QVERIFY(s.numbers.empty());
        QVERIFY(!s.peak && !s.end && !s.minTag);
    }
};

QTEST_GUILESS_MAIN(TestTradeChart)
#include "tst_tradechart.moc"
