/*
 * Checks the pane under the chart and the grouping of narrow candles, using hand-made bars and no
 * window. The state function decides whether a pane is shown and which note replaces it, the
 * series function gives the values and scales to draw, and the text functions write the amounts.
 * Bars marked as heartbeat or live are treated apart from ordinary ones, so many cases turn on the
 * source mark. The density test covers how several bars become one column.
 */
#include "chart/chartpanel.h"
#include "chartfixtures.h"

#include <QTest>

using namespace ChartFixtures;

namespace {

// Takes the bar by value, so the caller's bar keeps its own source mark.
Bar withSrc(Bar b, const char* src) {
    b.src = QString::fromLatin1(src);
    return b;
}

} // namespace

class TestChartPanel : public QObject {
    Q_OBJECT

private slots:
    void state_data() {
        QTest::addColumn<int>("heartbeats");
        QTest::addColumn<int>("withVolume");
        QTest::addColumn<int>("plain");
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("note");
        // Heartbeat bars hide the pane once they make up half of the bars; the next row, with 4 of
        // 10, still shows it.
        QTest::newRow("5 of 10 heartbeat")
            << 5 << 5 << 0 << false << false << "Объём скрыт: свечи heartbeat (hb), объёма нет";
        QTest::newRow("4 heartbeat, 6 with volume") << 4 << 6 << 0 << false << true << "";
        // Volume must be known on at least half of the bars: 4 of 10 is too few, 5 of 10 is
        // enough.
        QTest::newRow("volume on 4 of 10")
            << 0 << 4 << 6 << false << false << "Объём скрыт: сервер не прислал v";
        QTest::newRow("volume on 5 of 10") << 0 << 5 << 5 << false << true << "";
        QTest::newRow("only the live bar") << 0 << 0 << 0 << true << false << "Объём: нет данных";
        // Counting the live bar would give 5 of 11, less than half, and hide the pane; without it
        // the share is 5 of 10.
        QTest::newRow("live bar not counted") << 0 << 5 << 5 << true << true << "";
    }
    void state() {
        QFETCH(int, heartbeats);
        QFETCH(int, withVolume);
        QFETCH(int, plain);
        QFETCH(bool, live);
        QFETCH(bool, shown);
        QFETCH(QString, note);
        std::vector<Bar> bars;
        double t = 0;
        // Both spellings are mixed in, so they must add up to one heartbeat count.
        for (int i = 0; i < heartbeats; ++i)
            bars.push_back(withSrc(bar(t += 60, 1, 2, 0, 1), i % 2 ? "HB" : "heartbeat"));
        for (int i = 0; i < withVolume; ++i)
            bars.push_back(bar(t += 60, 1, 2, 0, 1, 50));
        for (int i = 0; i < plain; ++i)
            bars.push_back(bar(t += 60, 1, 2, 0, 1, std::nullopt));
        if (live)
            bars.push_back(withSrc(bar(t += 60, 1, 2, 0, 1, std::nullopt), "live"));
        const ChartPanel::State s = ChartPanel::state(bars, ChartPanelMode::volume);
        QCOMPARE(s.shown, shown);
        QCOMPARE(s.note.value_or(QString()), note);
        // A reason is set exactly when the pane is hidden.
        QCOMPARE(s.reason.has_value(), !shown);
    }

    void deltaNotes() {
        std::vector<Bar> bars{bar(60, 1, 2, 0, 1), bar(120, 1, 2, 0, 1)};
        // Closed bars without a delta and a lone live bar give different notes: the first says the
        // server sent no d, the second that there is no data yet.
        QCOMPARE(ChartPanel::state(bars, ChartPanelMode::delta).note,
                 std::optional<QString>("Дельта скрыта: сервер не прислал d"));
        QCOMPARE(
            ChartPanel::state({withSrc(bar(60, 1, 2, 0, 1), "live")}, ChartPanelMode::delta).note,
            std::optional<QString>("Дельта: нет данных"));
        QCOMPARE(ChartPanel::state(bars, ChartPanelMode::off), ChartPanel::State{});
    }

    void volumeSeries() {
        std::vector<Bar> bars{bar(60, 1, 2, 0, 1, 10), withSrc(bar(120, 1, 2, 0, 1, 99), "hb"),
                              bar(180, 1, 2, 0, 1, std::nullopt), bar(240, 1, 2, 0, 1, 40)};
        const auto s = ChartPanel::series(bars, ChartPanelMode::volume);
        QVERIFY(s);
        QCOMPARE(s->values,
                 (std::vector<std::optional<double>>{10, std::nullopt, std::nullopt, 40}));
        // The heartbeat bar's 99 is left out of the scale as well as the values, so the largest
        // volume is 40.
        QCOMPARE(s->scale, 40.0);
        QVERIFY(s->cum.empty());
        QCOMPARE(s->cumScale, 1.0);
        QVERIFY(!ChartPanel::series(bars, ChartPanelMode::off));
        // Only zero volumes: the scale falls back to 1.
        QCOMPARE(ChartPanel::series({bar(60, 1, 2, 0, 1, 0)}, ChartPanelMode::volume)->scale, 1.0);
    }

    void deltaSeries() {
        Bar a = bar(60, 1, 2, 0, 1);
        a.dRaw = -30;
        Bar b = bar(120, 1, 2, 0, 1);
        // Without a raw delta the value comes from the two volumes: 50 - 10 = 40.
        b.av = 50;
        b.bv = 10;
        Bar c = bar(180, 1, 2, 0, 1);
        Bar d = bar(240, 1, 2, 0, 1);
        d.dRaw = 100;
        const auto s = ChartPanel::series({a, b, c, d}, ChartPanelMode::delta);
        QVERIFY(s);
        QCOMPARE(s->values, (std::vector<std::optional<double>>{-30, 40, std::nullopt, 100}));
        QCOMPARE(s->scale, 100.0);
        // The running sum goes -30, then -30 + 40 = 10, skips the bar without a delta but keeps
        // its total, and ends at 10 + 100 = 110.
        QCOMPARE(s->cum, (std::vector<std::optional<double>>{-30, 10, std::nullopt, 110}));
        QCOMPARE(s->cumScale, 110.0);
        QCOMPARE(s->cumTotal, 110.0);
    }

    void compactAmount_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("text");
        QTest::newRow("12345") << 12345.0 << "12k";
        QTest::newRow("1234") << 1234.0 << "1.2k";
        // The switch to thousands looks at the value before rounding, so 999.6 becomes 1000 and
        // not 1.0k.
        QTest::newRow("999.6") << 999.6 << "1000";
        // Only the size is written; a sign has to be added by the caller, as the delta text does.
        QTest::newRow("negative") << -350.0 << "350";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void compactAmount() {
        QFETCH(double, x);
        QFETCH(QString, text);
        QCOMPARE(ChartPanel::compactAmount(x), text);
    }

    void flowText() {
        Bar b = bar(60, 1, 2, 0, 1, 1234);
        b.dRaw = 350;
        QCOMPARE(ChartPanel::flowText(b), std::optional<QString>("v 1.2k · d +350"));
        b.dRaw = -0.4; // rounds to 0: written with a plus
        QCOMPARE(ChartPanel::flowText(b), std::optional<QString>("v 1.2k · d +0"));
        b.dRaw = -2;
        // With the volume unknown, its part and the separator both disappear.
        b.vKnown = false;
        QCOMPARE(ChartPanel::flowText(b), std::optional<QString>("d −2"));
        b.src = QStringLiteral("Heartbeat");
        b.vKnown = true;
        // A heartbeat bar has no flow text even though its volume is known and its delta is set.
        QVERIFY(!ChartPanel::flowText(b));
        QVERIFY(!ChartPanel::flowText(bar(60, 1, 2, 0, 1, std::nullopt)));
    }

    void density() {
        QCOMPARE(ChartDensity::groupSize(0.25), 3);
        QCOMPARE(ChartDensity::groupSize(0.6), 1);
        QCOMPARE(ChartDensity::groupSize(0), 1);
        // The group size is capped at a million, so a tiny pitch cannot give a huge number.
        QCOMPARE(ChartDensity::groupSize(1e-300), 1000000);
        const std::vector<Bar> bars{bar(60, 10, 12, 9, 11), bar(120, 11, 15, 10, 14),
                                    bar(180, 14, 14, 8, 9), bar(240, 9, 10, 7, 8)};
        const auto cols = ChartDensity::columns(bars, {0, 1, 2, 5}, 0.25);
        QCOMPARE(cols.size(), std::size_t(2));
        // Three bars merge into one column: centre (0 + 2) / 2 = 1, open 10 from the first, high
        // 15, low 8, close 9 from the last. The fourth bar forms a short group of its own at slot
        // 5.
        QCOMPARE(cols[0], (ChartDensity::Column{1, 10, 15, 8, 9}));
        QCOMPARE(cols[1], (ChartDensity::Column{5, 9, 10, 7, 8}));
        // Without slots, indices stand in.
        QCOMPARE(ChartDensity::columns(bars, {}, 1).back().center, 3.0);
    }
};

QTEST_GUILESS_MAIN(TestChartPanel)
#include "tst_chartpanel.moc"
