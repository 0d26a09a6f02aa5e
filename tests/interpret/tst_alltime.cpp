/*
 * Checks the all-time figures: the cumulative profit curve, the totals built from it, today's
 * counts and the short Russian texts that show them. Most tests write a day as JSON, decode it
 * through day() and compare what the AllTime functions return. The totals are tested in two modes,
 * one counting wins and losses from the trade list and one taking them from the server's
 * statistics. The tests share only the constant kNow, so they can run in any order.
 */
#include "coretestdata.h"
#include "interpret/alltime.h"

#include <QTest>

using namespace CoreTest;
using std::nullopt;
using std::optional;

namespace {

// A fixed clock keeps the results independent of when the tests run.
const QDateTime kNow = utc(2026, 3, 10, 12, 0);

// Closed trades with the given nets, one minute apart, all long.
QByteArray tradesWithNets(const std::vector<double>& nets) {
    // Seventeen significant digits let each double survive the trip through text unchanged. The
    // list index becomes the minute, padded to two digits, so index 7 closes at 10:07 and the
    // close order equals the list order. The times stay valid for up to 60 nets.
    QStringList items;
    for (std::size_t i = 0; i < nets.size(); ++i)
        items << QStringLiteral(
                     R"({"idx": %1, "dir": "LONG", "net": %2, "closeUtc": "2026-03-10 10:%3:00"})")
                     .arg(i + 1)
                     .arg(nets[i], 0, 'g', 17)
                     .arg(i, 2, 10, QLatin1Char('0'));
    return "[" + items.join(',').toUtf8() + "]";
}

// The stats argument is a complete JSON object pasted in as it stands. Leaving it null omits the
// key altogether, which is a different input from an empty object.
DashboardData dayWith(const std::vector<double>& nets, const char* stats = nullptr) {
    QByteArray text = R"({"trades": )" + tradesWithNets(nets);
    if (stats)
        text += QByteArray(R"(, "stats": )") + stats;
    return day(text + "}");
}

} // namespace

class TestAllTime : public QObject {
    Q_OBJECT

private slots:
    // A net or a close time is enough to count as closed, so trade 2, with only an opening time,
    // drops out. Trade 3 has no close time and sorts first; the other two follow by close time,
    // 09:00 before 10:00.
    void closedTradesOrder() {
        const DashboardData d = day(R"({"trades": [
            {"idx": 1, "net": 5, "closeUtc": "2026-03-10 10:00:00"},
            {"idx": 2, "openUtc": "2026-03-10 09:00:00"},
            {"idx": 3, "net": 7},
            {"idx": 4, "closeUtc": "2026-03-10 09:00:00"}]})");
        std::vector<qint64> order;
        for (const Trade& t : AllTime::closedTrades(d))
            order.push_back(*t.idx);
        QCOMPARE(order, (std::vector<qint64>{3, 4, 1}));
    }

    // The peak starts from zero, so a curve that stays negative has a peak value of 0 and no peak
    // point, written here as index -1. In the tie row the sums are 10, 0, 10 and the later 10
    // takes the mark. In the last row 0.3 plus 0.005 gives 0.305, which rounds to 0.31.
    void curve_data() {
        QTest::addColumn<std::vector<double>>("nets");
        QTest::addColumn<std::vector<double>>("cums");
        QTest::addColumn<int>("peakIndex");
        QTest::addColumn<double>("peakValue");
        QTest::newRow("peak first")
            << std::vector<double>{10, -30, 25} << std::vector<double>{10, -20, 5} << 0 << 10.0;
        QTest::newRow("all below zero")
            << std::vector<double>{-5, -7} << std::vector<double>{-5, -12} << -1 << 0.0;
        QTest::newRow("ties move later")
            << std::vector<double>{10, -10, 10} << std::vector<double>{10, 0, 10} << 2 << 10.0;
        // Each step is rounded to cents, so sums of tenths stay exact.
        QTest::newRow("cents") << std::vector<double>{0.1, 0.2, 0.005}
                               << std::vector<double>{0.1, 0.3, 0.31} << 2 << 0.31;
    }
    void curve() {
        QFETCH(std::vector<double>, nets);
        QFETCH(std::vector<double>, cums);
        QFETCH(int, peakIndex);
        QFETCH(double, peakValue);
        const AllTime::Curve c = AllTime::curve(dayWith(nets));
        // QCOMPARE leaves the test on a mismatch, so the indexing below stays within both vectors.
        QCOMPARE(c.points.size(), cums.size());
        for (std::size_t i = 0; i < cums.size(); ++i) {
            QCOMPARE(c.points[i].cum, cums[i]);
            QCOMPARE(c.points[i].n, qint64(i + 1));
            // With a peak index of -1 no i matches, so every point must be unmarked.
            QCOMPARE(c.points[i].isPeak, int(i) == peakIndex);
            QCOMPARE(c.points[i].isLast, i + 1 == cums.size());
        }
        QCOMPARE(c.peakValue, peakValue);
        QCOMPARE(c.last, c.points.back());
    }

    // Without trades the curve has no peak value at all, unlike a losing curve, whose peak is 0.
    // In the totals the starting balance of the day is the single field that gets filled.
    void emptyCurveAndTotals() {
        const DashboardData d = day(R"({"limits": {"dayBalanceStart": 1000}})");
        const AllTime::Curve c = AllTime::curve(d);
        QVERIFY(c.points.empty());
        QCOMPARE(c.peakValue, nullopt);
        QCOMPARE(c.last, nullopt);
        QVERIFY(c.dayStarts.empty());
        AllTime::Totals expected;
        expected.balance = 1000.0;
        QCOMPARE(AllTime::build(d, kNow), expected);
    }

    void dayKeysAndStarts() {
        // 18:30 UTC is 23:30 in Tashkent, 19:30 UTC already the next Tashkent day.
        const DashboardData d = day(R"({"trades": [
            {"net": 1, "closeUtc": "2026-03-09 18:30:00"},
            {"net": 1, "closeUtc": "2026-03-09 19:30:00"},
            {"net": 1, "closeUtc": "2026-03-09 20:30:00"},
            {"net": 1, "closeUtc": "bad", "openUtc": "2026-03-10 20:00:00"},
            {"net": 1, "closeUtc": "zz", "closeTk": "03-12 10:00"},
            {"net": 1, "closeUtc": "zz2", "closeTk": "03-1"}]})");
        const AllTime::Curve c = AllTime::curve(d);
        QStringList keys;
        for (const auto& p : c.points)
            keys << p.dayKey;
        // Unreadable close times sort first, in list order.
        QCOMPARE(keys, (QStringList{"2026-03-11", "tk:03-12", "", "2026-03-09", "2026-03-10",
                                    "2026-03-10"}));
        // A day starts wherever the key differs from the one before, and a change to an empty key
        // counts too, as at index 2. Index 5 shares its key with index 4 and starts nothing.
        QCOMPARE(c.dayStarts, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
        // A curve that begins without a key starts no day there.
        const AllTime::Curve undated =
            AllTime::curve(day(R"({"trades": [{"net": 1}, {"net": 2, "closeTk": "03-12 10:00"},
                {"net": 3, "closeTk": "03-12 11:00"}]})"));
        QCOMPARE(undated.dayStarts, (std::vector<std::size_t>{1}));
    }

    void buildListMode() {
        // Three wins and one loss; the server counts the same four trades.
        const DashboardData d =
            dayWith({300, 200, 50, -100},
                    R"({"allTimeTrades": 4, "allTimeNet": 450, "allTimeShorts": 9,
                        "allTimeWins": 99, "allTimeWinRate": 12, "allTimeProfitFactor": 9})");
        // The list is as long as the server's count, so wins, losses and rates come from the list
        // and the server's 99, 12 and 9 are ignored. The rate is 3 of 4, and the profit factor is
        // 550 won over 100 lost.
        const AllTime::Totals t = AllTime::build(d, kNow);
        QCOMPARE(t.wins, 3);
        QCOMPARE(t.losses, 1);
        QCOMPARE(t.winRate, 75.0);
        QCOMPARE(t.profitFactor, 5.5);
        QCOMPARE(t.longs, 4);  // counted from the list
        QCOMPARE(t.shorts, 9); // stated by the server
        QCOMPARE(t.trades, 4);
        QCOMPARE(t.net, 450.0);
        QCOMPARE(t.peak, 550.0); // from the curve
        // The peak of 550 less the net of 450.
        QCOMPARE(t.drawdown, 100.0);
    }

    // The server counts 512 trades against two in the list, so the list cannot stand for the whole
    // history and the server's figures are used.
    void buildServerMode() {
        const DashboardData d =
            dayWith({300, -100},
                    R"({"allTimeTrades": 512, "allTimeWins": 300, "allTimeLosses": 200,
                        "allTimeProfitFactor": 1.4, "allTimeNet": 600, "allTimeLongs": 250})");
        const AllTime::Totals t = AllTime::build(d, kNow);
        QCOMPARE(t.wins, 300);
        QCOMPARE(t.losses, 200);
        // 300 / (300 + 200) gives 60; the total of 512 is not the divisor.
        QCOMPARE(t.winRate, 60.0); // from the server's counts when it states no rate
        QCOMPARE(t.profitFactor, 1.4);
        QCOMPARE(t.longs, 250);
        // In this mode a missing server count stays missing, even though the list could be
        // counted.
        QCOMPARE(t.shorts, nullopt);
        QCOMPARE(t.trades, 512);
        QCOMPARE(t.peak, 300.0);
        // The curve peaks at 300 while the server's net is 600, and a drawdown does not go below
        // zero.
        QCOMPARE(t.drawdown, 0.0);

        // No closed trades but statistics: server mode even without a server count.
        const AllTime::Totals none = AllTime::build(day(R"({"stats": {"allTimeNet": 5}})"), kNow);
        QCOMPARE(none.trades, nullopt);
        QCOMPARE(none.wins, nullopt);
        QCOMPARE(none.longs, nullopt);
        QCOMPARE(none.net, 5.0);
        QCOMPARE(none.peak, nullopt);
    }

    // Two wins in three make 66.67, kept to one decimal. Nets of half a dollar either way count as
    // neither win nor loss, which leaves nothing to divide by and so no rate.
    void winRateRounding_data() {
        QTest::addColumn<std::vector<double>>("nets");
        QTest::addColumn<optional<double>>("rate");
        QTest::newRow("two of three") << std::vector<double>{10, 10, -10} << optional(66.7);
        QTest::newRow("only scratches") << std::vector<double>{0.5, -0.5} << optional<double>();
    }
    void winRateRounding() {
        QFETCH(std::vector<double>, nets);
        QFETCH(optional<double>, rate);
        QCOMPARE(AllTime::build(dayWith(nets), kNow).winRate, rate);
    }

    // The nets 850 and -250 give a curve that peaks at 850 and ends at 600. A peak or drawdown
    // stated by the server wins; otherwise the drawdown is the peak less the server's net, 850 -
    // 600 = 250. Without that net it stays empty, although the curve has an end value.
    void peakAndDrawdownFromStats_data() {
        QTest::addColumn<QString>("stats");
        QTest::addColumn<optional<double>>("peak");
        QTest::addColumn<optional<double>>("drawdown");
        QTest::newRow("curve peak, server net")
            << R"({"allTimeNet": 600})" << optional(850.0) << optional(250.0);
        QTest::newRow("net above peak")
            << R"({"allTimeNet": 900})" << optional(850.0) << optional(0.0);
        QTest::newRow("server figures") << R"({"allTimePeak": 1000, "allTimeDrawdown": 40})"
                                        << optional(1000.0) << optional(40.0);
        QTest::newRow("no server net")
            << R"({"allTimeTrades": 2})" << optional(850.0) << optional<double>();
    }
    void peakAndDrawdownFromStats() {
        QFETCH(QString, stats);
        QFETCH(optional<double>, peak);
        QFETCH(optional<double>, drawdown);
        // The temporary byte array behind the pointer lives until the whole statement ends, and
        // dayWith copies the text before that.
        const AllTime::Totals t =
            AllTime::build(dayWith({850, -250}, stats.toUtf8().constData()), kNow);
        QCOMPARE(t.peak, peak);
        QCOMPARE(t.drawdown, drawdown);
    }

    void profitFactor() {
        const auto pf = [](const std::vector<double>& nets) {
            return AllTime::profitFactor(*dayWith(nets).trades);
        };
        // 500 won over 250 lost. With no loss there is no divisor and so no factor, and 100 / 30
        // is rounded to 3.33.
        QCOMPARE(pf({300, 200, -100, -150}), 2.0);
        QCOMPARE(pf({300, 200}), nullopt);
        QCOMPARE(pf({100, -30}), 3.33);
    }

    void todayCounts() {
        const DashboardData d = day(R"({"tradingDay": "2026-01-15",
            "stats": {"realized": 40, "trades": 9, "wins": 5, "losses": 4},
            "trades": [{"net": 50, "dir": "LONG", "closeUtc": "2026-01-15 10:00:00"},
                       {"net": -10, "dir": "short", "closeUtc": "2026-01-15 11:00:00"},
                       {"net": 99, "dir": "SHORT", "closeUtc": "2026-01-13 11:00:00"}]})");
        // Two trades closed on the trading day, so the counts come from them and not from the 9, 5
        // and 4 in the statistics. The third trade closed on another day. The direction is matched
        // whatever its letter case.
        AllTime::TodayCounts expected{40.0, 2, 1, 1, 1, 1};
        QCOMPARE(AllTime::todayCounts(d), expected);

        const DashboardData quiet = day(R"({"stats": {"net": 3, "realized": 40, "trades": 9,
            "wins": 5}})");
        // With no trades to count, the statistics supply the counts and what they lack becomes 0.
        // The net of 3 goes before the realized 40.
        expected = AllTime::TodayCounts{3.0, 9, 5, 0, 0, 0};
        QCOMPARE(AllTime::todayCounts(quiet), expected);
    }

    // Keys come in the two forms the curve produces, a full date or "tk:" with month and day. An
    // impossible month or an empty key gives a dash.
    void dayTitle_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::newRow("tashkent text") << "tk:12-13"
                                       << "13 дек";
        QTest::newRow("may") << "tk:05-01"
                             << "1 мая";
        QTest::newRow("bad month") << "tk:13-05"
                                   << "—";
        QTest::newRow("date") << "2026-03-10"
                              << "10 марта";
        QTest::newRow("empty") << ""
                               << "—";
    }
    void dayTitle() {
        QFETCH(QString, key);
        QFETCH(QString, title);
        QCOMPARE(AllTime::dayTitle(key), title);
    }

    void texts() {
        const AllTime::Curve c = AllTime::curve(day(R"({"trades": [{"net": 5, "dir": "Long",
            "closeUtc": "2026-03-10 09:05:00", "closeTk": "03-10 14:05"}]})"));
        QCOMPARE(AllTime::pointCaption(c.points.front()), "Сделка 1 · 10 марта 14:05 · лонг");
        // The id joins the point's number and its raw close time.
        QCOMPARE(c.points.front().id(), "1|2026-03-10 09:05:00");

        AllTime::Totals t;
        t.peak = 850;
        QCOMPARE(AllTime::peakLine(t), "пик\u00A0+850.00\u00A0$ · отдано —");

        // Russian plurals depend on the last two digits: 21 takes the singular and 3 the small
        // plural, but 112 takes the large plural because it ends in 12.
        QCOMPARE(AllTime::tradeCountLine(21, 12, 9), "21 сделка · 12/9");
        QCOMPARE(AllTime::tradeCountLine(112, 60, 50), "112 сделок · 60/50");
        QCOMPARE(AllTime::tradeCountLine(3, 2, 1), "3 сделки · 2/1");

        // A whole rate loses its decimal, while the profit factor keeps two decimals.
        QCOMPARE(AllTime::winRateText(57.0), "57%");
        QCOMPARE(AllTime::winRateText(57.5), "57.5%");
        QCOMPARE(AllTime::winRateText(nullopt), "—");
        QCOMPARE(AllTime::profitFactorText(1.5), "PF 1.50");
        QCOMPARE(AllTime::profitFactorText(nullopt), "PF —");
    }
};

// The runner needs no GUI. The moc output is included after it because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAllTime)
#include "tst_alltime.moc"
