/*
 * Checks how a JSON snapshot of a trading day becomes figures: the ordered trade list with its
 * running result, signal matches, win and loss groups, summaries, fees, peak and drawdown, balance
 * and open result, plus the day's title. Apart from the title, the tests write JSON text, parse it
 * with day(), call the Insights function under test and compare with values worked out by hand.
 * listOf() shortens that path where only trades matter, and numbers() reduces a list to trade
 * numbers, so membership and order are compared in one step. Functions that depend on time get the
 * fixed kNow, which keeps results independent of the machine's clock.
 */
#include "coretestdata.h"
#include "interpret/insightsday.h"

#include <QTest>

using namespace CoreTest;
using std::nullopt;
using std::optional;

namespace {

// A trade without idx shows up as -1, so it still takes its place in the compared list instead of
// vanishing from it.
std::vector<qint64> numbers(const std::vector<Insights::DayTrade>& trades) {
    std::vector<qint64> out;
    for (const auto& t : trades)
        out.push_back(t.trade.idx.value_or(-1));
    return out;
}

// Day trades built straight from trades, in list order, without the day data.
std::vector<Insights::DayTrade> listOf(const char* tradesJson) {
    // tradesJson must be a complete JSON array, because it becomes the value of "trades"
    // unchanged. The QByteArray wrapper is needed for +, as two plain char pointers cannot be
    // joined.
    const DashboardData d = day(QByteArray(R"({"trades": )") + tradesJson + "}");
    return Insights::dayTrades(d);
}

// The balance rows below place their stamps around this moment, some only a second to either side
// of two minutes before it.
const QDateTime kNow = utc(2026, 3, 10, 12, 0);

} // namespace

class TestInsightsDay : public QObject {
    Q_OBJECT

private slots:
    void dayTradesOrderAndNumbers() {
        // Trade 5 closed on 8 March and drops out of the 10 March list. Trade 4 has no close, only
        // an open at 08:00, and comes first. Trades 1 and 3 close at the same second and keep
        // their input order, so the sort must be stable.
        const DashboardData d = day(R"({"tradingDay": "2026-03-10", "trades": [
            {"idx": 1, "closeUtc": "2026-03-10 10:00:00", "net": 10},
            {"idx": 2, "closeUtc": "2026-03-10 09:00:00", "net": 20},
            {"idx": 3, "closeUtc": "2026-03-10 10:00:00", "net": -5},
            {"idx": 4, "openUtc": "2026-03-10 08:00:00"},
            {"idx": 5, "closeUtc": "2026-03-08 10:00:00", "net": 99}]})");
        const auto list = Insights::dayTrades(d);
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into more macro arguments.
        QCOMPARE(numbers(list), (std::vector<qint64>{4, 2, 1, 3}));
        std::vector<double> cums;
        std::vector<qint64> ns;
        for (const auto& t : list) {
            cums.push_back(t.cum);
            ns.push_back(t.n);
        }
        QCOMPARE(ns, (std::vector<qint64>{1, 2, 3, 4}));
        // Trade 4 has no net and adds 0, then 0 + 20 = 20, 20 + 10 = 30 and 30 - 5 = 25.
        QCOMPARE(cums, (std::vector<double>{0, 20, 30, 25}));
    }

    // Qt Test calls this slot first and then runs signalMatch once for each row. The names and
    // types given to addColumn must agree with those in QFETCH. An empty r means that the second
    // signal must not match.
    void signalMatch_data() {
        QTest::addColumn<QString>("signalNet");
        QTest::addColumn<optional<double>>("r");
        QTest::newRow("exact") << "-12" << optional(-1.0);
        QTest::newRow("within a millionth") << "-12.0000005" << optional(-1.0);
        QTest::newRow("two millionths off") << "-12.000002" << optional<double>();
    }
    void signalMatch() {
        QFETCH(QString, signalNet);
        QFETCH(optional<double>, r);
        // All three signals share the trade's entry, so only net can tell them apart. The first,
        // with net 3, must be passed over, or r would come out as 5. The second takes the row's
        // value: -12.0000005 is 0.0000005 off and matches, while -12.000002 is 0.000002 off and
        // does not.
        const QByteArray data =
            QStringLiteral(R"({"trades": [{"entry": 2650.4, "net": -12, "via": "SL"}],
                "signals": [{"entry": 2650.4, "net": 3, "r": 5},
                            {"entry": 2650.4, "net": %1, "r": -1},
                            {"entry": 2650.4, "net": -12, "r": -2}]})")
                .arg(signalNet)
                .toUtf8();
        const auto list = Insights::dayTrades(day(data.constData()));
        // QCOMPARE leaves the test on failure, so checking the size first keeps front() from being
        // called on an empty list.
        QCOMPARE(list.size(), 1u);
        // Without the close match, the third signal is the first to fit.
        QCOMPARE(list.front().r, r ? r : optional(-2.0));
        QCOMPARE(list.front().kind, CloseKind::sl);
    }

    // An equal entry is not enough for a match: without a net the trade gets no r, and its running
    // sum stays at 0.
    void tradeWithoutNetHasNoSignal() {
        const auto list = Insights::dayTrades(day(R"({"trades": [{"entry": 2650.4}],
            "signals": [{"entry": 2650.4, "r": 1}]})"));
        QCOMPARE(list.front().r, nullopt);
        QCOMPARE(list.front().cum, 0.0);
    }

    // Trade 2 has no net and counts as break-even. The win rate leaves it out, 1 of 2 decided
    // trades = 50, but expectancy divides by all three, 20 / 3. The profit factor is 30 / 10 = 3.
    // Directions are counted whatever their letter case, so "short" and "SHORT" make two shorts.
    void listSummaryMixed() {
        const auto list = listOf(R"([{"idx": 1, "net": 30, "dir": "LONG", "feesUsd": 0.5},
                       {"idx": 2, "dir": "short"}, {"idx": 3, "net": -10, "dir": "SHORT"}])");
        const Insights::Summary s = Insights::listSummary(list);
        QCOMPARE(s.count, 3);
        QCOMPARE(s.wins, 1);
        QCOMPARE(s.losses, 1);
        QCOMPARE(s.be, 1);
        QCOMPARE(s.winRate, 50.0);
        QCOMPARE(s.profitFactor, 3.0);
        QCOMPARE(s.net, 20.0);
        // 20 / 3 has no exact double, so this figure is compared with a tolerance.
        QVERIFY(std::fabs(*s.expectancy - 20.0 / 3) < 1e-12);
        QCOMPARE(s.fees, 0.5);
        QCOMPARE(s.best->trade.idx, 1);
        QCOMPARE(s.worst->trade.idx, 3);
        QCOMPARE(s.longs, 1);
        QCOMPARE(s.shorts, 2);
        // Peak and balance stay empty because a bare list carries no account or day figures.
        QCOMPARE(s.peak, nullopt);
        QCOMPARE(s.balance, nullopt);
        QCOMPARE(s.wins + s.losses + s.be, s.count);
    }

    // A net of 0.5 without fees still counts as break-even. With no decided trade there is nothing
    // to divide by, so win rate and profit factor are empty rather than 0. On equal nets the first
    // trade is both best and worst. An empty list must give a default Summary.
    void listSummaryScratchesAndEmpty() {
        const Insights::Summary s = Insights::listSummary(listOf(R"([{"idx": 1, "net": 0.5},
            {"idx": 2, "net": 0.5}])"));
        QCOMPARE(s.be, 2);
        QCOMPARE(s.winRate, nullopt);
        QCOMPARE(s.profitFactor, nullopt);
        QCOMPARE(s.best->trade.idx, 1);
        QCOMPARE(s.worst->trade.idx, 1);

        const Insights::Summary empty = Insights::listSummary({});
        QCOMPARE(empty, Insights::Summary{});
    }

    // Outcome 0 keeps all, 1 wins, 2 losses; side 0 keeps both, 1 longs, 2 shorts. Unknown codes
    // differ: outcome 3 keeps nothing, while side 9 does not filter, so losers 2 and 4 both
    // remain. Trade 5, with a net of 0.2 and no direction, appears only in the unfiltered row.
    void filters_data() {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("side");
        QTest::addColumn<std::vector<qint64>>("kept");
        QTest::newRow("all") << 0 << 0 << std::vector<qint64>{1, 2, 3, 4, 5};
        QTest::newRow("wins") << 1 << 0 << std::vector<qint64>{1, 3};
        QTest::newRow("losing longs") << 2 << 1 << std::vector<qint64>{2};
        QTest::newRow("shorts") << 0 << 2 << std::vector<qint64>{3, 4};
        QTest::newRow("unknown outcome") << 3 << 0 << std::vector<qint64>{};
        QTest::newRow("unknown side") << 2 << 9 << std::vector<qint64>{2, 4};
    }
    void filters() {
        QFETCH(int, outcome);
        QFETCH(int, side);
        QFETCH(std::vector<qint64>, kept);
        const auto list = listOf(R"([{"idx": 1, "net": 30, "dir": "LONG"},
            {"idx": 2, "net": -30, "dir": "long"}, {"idx": 3, "net": 30, "dir": "SHORT"},
            {"idx": 4, "net": -30, "dir": "Short"}, {"idx": 5, "net": 0.2}])");
        QCOMPARE(numbers(Insights::filterTrades(list, outcome, side)), kept);
    }

    // The fee sets the width of the break-even band. Trade 1 earns 3 against a fee of 2.5 and
    // wins. Trade 2 loses exactly 2.5 and is still break-even, so the edge belongs to the band.
    // Trade 4 loses 2.6 and is a loser, although its fee is written as -2.5. Trade 3 has no net
    // and joins the break-even group.
    void groups() {
        const auto list = listOf(R"([{"idx": 1, "net": 3, "feesUsd": 2.5, "dir": "LONG"},
            {"idx": 2, "net": -2.5, "feesUsd": 2.5}, {"idx": 3}, {"idx": 4, "net": -2.6,
            "feesUsd": -2.5, "dir": "SHORT"}])");
        QCOMPARE(numbers(Insights::winners(list)), (std::vector<qint64>{1}));
        QCOMPARE(numbers(Insights::losers(list)), (std::vector<qint64>{4}));
        QCOMPARE(numbers(Insights::breakEvenTrades(list)), (std::vector<qint64>{2, 3}));
        QCOMPARE(numbers(Insights::tradesWithDir(list, "SHORT")), (std::vector<qint64>{4}));
    }

    // Without feesUsd the fee is estimated as the gross result less net, where the expected values
    // fit gross = price move * qty * 100. The long row gives 5 * 2 * 100 - 980 = 20, and the short
    // row gives the same with the move reversed.
    void summaryFees_data() {
        QTest::addColumn<QString>("trade");
        QTest::addColumn<double>("fees");
        QTest::newRow("long estimate") << R"({"dir": "LONG", "qty": 2, "entry": 2650,
            "exit": 2655, "net": 980})" << 20.0;
        QTest::newRow("short estimate") << R"({"dir": "SHORT", "qty": 2, "entry": 2655,
            "exit": 2650, "net": 980})" << 20.0;
        // Here 1 * 1 * 100 - 101 = -1, and the estimate is not raised to zero.
        QTest::newRow("negative estimate added as is")
            << R"({"dir": "LONG", "qty": 1, "entry": 2650, "exit": 2651, "net": 101})" << -1.0;
        // An estimate would give 100 - 90 = 10, so 4.8 shows that a supplied fee takes precedence.
        QTest::newRow("server fees") << R"({"feesUsd": 4.8, "dir": "LONG", "qty": 1,
            "entry": 2650, "exit": 2651, "net": 90})"
                                     << 4.8;
        QTest::newRow("nothing to estimate") << R"({"net": 10})" << 0.0;
    }
    void summaryFees() {
        QFETCH(QString, trade);
        QFETCH(double, fees);
        const QByteArray data = QStringLiteral(R"({"trades": [%1]})").arg(trade).toUtf8();
        QCOMPARE(Insights::summary(day(data.constData()), kNow).fees, fees);
    }

    // With no trades, net and count come from stats, but wins and losses stay 0 even though stats
    // reports 2 and 1. Without stats, net is empty while count is 0.
    void summaryWithoutTradesUsesStats() {
        const Insights::Summary s = Insights::summary(
            day(R"({"stats": {"realized": 125, "trades": 3, "wins": 2, "losses": 1}})"), kNow);
        QCOMPARE(s.net, 125.0);
        QCOMPARE(s.count, 3);
        QCOMPARE(s.wins, 0);
        QCOMPARE(s.losses, 0);
        QCOMPARE(s.winRate, nullopt);
        QCOMPARE(s.expectancy, nullopt);
        QCOMPARE(s.best, nullopt);
        QCOMPARE(s.peak, nullopt);

        const Insights::Summary none = Insights::summary(day("{}"), kNow);
        QCOMPARE(none.net, nullopt);
        QCOMPARE(none.count, 0);
    }

    // Running sums start from zero. For 10, 30, -15 they are 10, 40, 25, so the peak is 40 and the
    // drawdown 40 - 25 = 15. For -5, -15 the peak stays at the starting 0 and the drawdown is 20.
    void peakAndDrawdown_data() {
        QTest::addColumn<QString>("stats");
        QTest::addColumn<QString>("nets");
        QTest::addColumn<optional<double>>("peak");
        QTest::addColumn<optional<double>>("drawdown");
        QTest::newRow("from running sums") << ""
                                           << "10, 30, -15" << optional(40.0) << optional(15.0);
        QTest::newRow("all below zero") << ""
                                        << "-5, -15" << optional(0.0) << optional(20.0);
        // The given net replaces the last running sum, so the drawdown is 40 - 32 = 8.
        QTest::newRow("server net for drawdown")
            << R"("net": 32)"
            << "10, 30, -15" << optional(40.0) << optional(8.0);
        QTest::newRow("server figures") << R"("peak": 70, "drawdown": 12)"
                                        << "10" << optional(70.0) << optional(12.0);
        // A given peak is kept even when the sum passes it, and 5 - 10 gives a drawdown of 0, not
        // -5.
        QTest::newRow("server peak above reached") << R"("peak": 5)"
                                                   << "10" << optional(5.0) << optional(0.0);
        QTest::newRow("no trades") << ""
                                   << "" << optional<double>() << optional<double>();
    }
    void peakAndDrawdown() {
        QFETCH(QString, stats);
        QFETCH(QString, nets);
        QFETCH(optional<double>, peak);
        QFETCH(optional<double>, drawdown);
        QStringList trades;
        // Skipping empty parts turns an empty string into no trades at all; otherwise it would
        // yield one trade with a blank net, which is not valid JSON.
        for (const QString& n : nets.split(", ", Qt::SkipEmptyParts))
            trades << QStringLiteral(R"({"net": %1})").arg(n);
        // The comma after the stats object is added together with it, so the text stays valid JSON
        // when stats is left out.
        const QByteArray data =
            QStringLiteral(R"({%1 "trades": [%2]})")
                .arg(stats.isEmpty() ? "" : "\"stats\": {" + stats + "},", trades.join(','))
                .toUtf8();
        const Insights::Summary s = Insights::summary(day(data.constData()), kNow);
        QCOMPARE(s.peak, peak);
        QCOMPARE(s.drawdown, drawdown);
    }

    // A platform balance counts while its stamp is under two minutes old: at 12:00, 11:58:01
    // passes and 11:57:59 does not. A stale one gives way to start plus realized plus unrealized,
    // 50000 + 150 - 20 = 50130, and without a start there is no balance. A stamp in the future
    // counts as fresh. dayBalanceStart takes precedence over dayBalance.
    void dayBalance_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<optional<double>>("balance");
        QTest::addColumn<optional<double>>("start");
        QTest::addColumn<bool>("fromAtas");
        QTest::newRow("fresh platform") << R"({"limits": {"dayBalanceStart": 50000},
            "account": {"balance": 50210, "portfolioAtUtc": "2026-03-10 11:58:01"}})"
                                        << optional(50210.0) << optional(50000.0) << true;
        QTest::newRow("stale platform") << R"({"limits": {"dayBalance": 50000},
            "stats": {"realized": 150, "unrealized": -20},
            "account": {"balance": 50210, "portfolioAtUtc": "2026-03-10 11:57:59"}})"
                                        << optional(50130.0) << optional(50000.0) << false;
        QTest::newRow("future stamp") << R"({"account": {"balance": 7,
            "portfolioAtUtc": "2026-03-10 13:00:00"}})"
                                      << optional(7.0) << optional<double>() << true;
        QTest::newRow("stale without start")
            << R"({"account": {"balance": 50210, "portfolioAtUtc": "2026-03-10 11:00:00"}})"
            << optional<double>() << optional<double>() << false;
        QTest::newRow("start only") << R"({"limits": {"dayBalanceStart": 100, "dayBalance": 90}})"
                                    << optional(100.0) << optional(100.0) << false;
    }
    void dayBalance() {
        QFETCH(QString, data);
        QFETCH(optional<double>, balance);
        QFETCH(optional<double>, start);
        QFETCH(bool, fromAtas);
        const Insights::DayBalance b = Insights::dayBalance(day(data.toUtf8().constData()), kNow);
        QCOMPARE(b.balance, balance);
        QCOMPARE(b.balanceStart, start);
        QCOMPARE(b.fromAtas, fromAtas);
    }

    // The sources rank stats.unrealized, then live.unreal, then openTrade.unreal, which the values
    // -35.5, 3 and 7 tell apart. A zero cPos, a ghost position, an unfilled order or an account
    // volume of 0 gives an empty result, whatever figures are present.
    void openPnl_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<optional<double>>("pnl");
        // This is a bare JSON member without outer braces, so that it can be placed inside the
        // objects of several rows.
        const char* filled = R"("openTrade": {"dir": "LONG", "filled": true, "openTk": "09:30",
            "unreal": 7})";
        QTest::newRow("flat live block")
            << QString(R"({"live": {"cPos": 0}, "stats": {"unrealized": -35.5}, %1})").arg(filled)
            << optional<double>();
        QTest::newRow("open") << QString(R"({"live": {"cPos": 1, "unreal": 3},
            "stats": {"unrealized": -35.5}, %1})")
                                     .arg(filled)
                              << optional(-35.5);
        QTest::newRow("ghost") << QString(R"({"live": {"cPos": 1, "ghost": true}, %1})").arg(filled)
                               << optional<double>();
        QTest::newRow("live figure")
            << QString(R"({"live": {"cPos": 1, "unreal": 3}, %1})").arg(filled) << optional(3.0);
        QTest::newRow("trade figure without live block")
            << QString("{%1}").arg(filled) << optional(7.0);
        QTest::newRow("waiting order")
            << R"({"openTrade": {"filled": false, "unreal": 7}})" << optional<double>();
        // A bare long whose account already holds nothing.
        QTest::newRow("looks flat") << R"({"live": {"cPos": 1, "unreal": 3},
            "account": {"volume": 0, "positionAtUtc": "2026-03-10 11:59:00"}})"
                                    << optional<double>();
    }
    void openPnl() {
        QFETCH(QString, data);
        QFETCH(optional<double>, pnl);
        QCOMPARE(Insights::openPnl(day(data.toUtf8().constData())), pnl);
    }

    // The title is the day and the Russian month name without the year. A full stamp gives the
    // same title as a plain date, and a missing, short or impossible key gives a dash.
    void dayTitle_data() {
        QTest::addColumn<optional<QString>>("key");
        QTest::addColumn<QString>("title");
        QTest::newRow("date") << optional<QString>("2025-12-13") << "13 декабря";
        QTest::newRow("stamp") << optional<QString>("2025-12-13T00:00:00Z") << "13 декабря";
        QTest::newRow("bad month") << optional<QString>("2025-13-01") << "—";
        QTest::newRow("short") << optional<QString>("short") << "—";
        QTest::newRow("missing") << optional<QString>() << "—";
    }
    void dayTitle() {
        QFETCH(optional<QString>, key);
        QFETCH(QString, title);
        QCOMPARE(Insights::dayTitle(key), title);
    }
};

// The macro supplies main() with a core application and no GUI. The moc output must be included
// after it because the Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(TestInsightsDay)
#include "tst_insightsday.moc"
