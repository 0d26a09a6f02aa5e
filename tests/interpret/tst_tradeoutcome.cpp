/*
 * Checks how a closed trade is judged and placed in time: win or loss against its fees, the kind
 * of close read from its texts, the trading day it belongs to, and its place when sorted by close
 * time. Inline JSON goes through the CoreTest helpers into trade or day objects, which are then
 * handed to TradeOutcome, classifyClose or Calc. Each _data slot fills a table that the slot of
 * the same name runs through row by row, so column names and types must agree on both sides. The
 * slots share no mutable state and do not depend on their order.
 */
#include "coretestdata.h"
#include "interpret/tradeoutcome.h"

#include <QTest>

using namespace CoreTest;

// The data table of classify() stores its kind column through Qt's meta-type system, which is how
// QFETCH gets a CloseKind back out.
Q_DECLARE_METATYPE(CloseKind)

namespace {

// Reduces trades to their idx values so that one QCOMPARE checks both which trades were kept and
// their order. A trade without an idx shows up as -1 instead of vanishing from the result.
std::vector<qint64> indexes(const std::vector<Trade>& trades) {
    std::vector<qint64> out;
    for (const Trade& t : trades)
        out.push_back(t.idx.value_or(-1));
    return out;
}

} // namespace

class TestTradeOutcome : public QObject {
    Q_OBJECT

private slots:
    void rawValues() {
        // Round trip through the raw text. The kinds are listed by hand, so a new CloseKind is not
        // covered until it is added here.
        for (CloseKind k :
             {CloseKind::tp, CloseKind::sl, CloseKind::be, CloseKind::bePlus, CloseKind::other})
            QCOMPARE(closeKindFromRaw(raw(k)), k);
        QCOMPARE(raw(CloseKind::bePlus), "be+");
        // Matching is case-sensitive: an unknown spelling gives nullopt, not CloseKind::other.
        QCOMPARE(closeKindFromRaw(u"TP"), std::nullopt);
        QCOMPARE(closeKindFromRaw(u""), std::nullopt);
    }

    void outcome_data() {
        QTest::addColumn<QString>("trade");
        QTest::addColumn<bool>("win");
        QTest::addColumn<bool>("loss");
        // The fee counts by its size, whatever its sign: -2.40 sets a threshold of 2.40, and a net
        // of 2.0 does not reach it.
        QTest::newRow("fees raise the threshold")
            << R"({"net": 2.0, "feesUsd": -2.40})" << false << false;
        // The threshold does not drop below one dollar: fees of 0.62 still leave it at 1, which
        // 1.01 just passes.
        QTest::newRow("small fees keep one dollar")
            << R"({"net": 1.01, "feesUsd": 0.62})" << true << false;
        // Both limits are exclusive. A net of -1.0 without fees, or of -2.4 with fees of 2.4, is
        // still neither win nor loss; one cent more, -2.41, is a loss.
        QTest::newRow("exactly minus one") << R"({"net": -1.0})" << false << false;
        QTest::newRow("exactly minus fees") << R"({"net": -2.4, "feesUsd": 2.4})" << false << false;
        QTest::newRow("loss beyond fees") << R"({"net": -2.41, "feesUsd": 2.4})" << false << true;
        // Without a net the trade is neither a win nor a loss, whatever its fees.
        QTest::newRow("no net") << R"({"feesUsd": 5})" << false << false;
        QTest::newRow("plain win") << R"({"net": 120})" << true << false;
    }
    void outcome() {
        QFETCH(QString, trade);
        QFETCH(bool, win);
        QFETCH(bool, loss);
        // The qualifier is needed: QFETCH has just declared a local QString named trade, which
        // hides the helper function of that name.
        const Trade t = CoreTest::trade(trade.toUtf8().constData());
        QCOMPARE(TradeOutcome::isWin(t), win);
        QCOMPARE(TradeOutcome::isLoss(t), loss);
    }

    void classify_data() {
        QTest::addColumn<QString>("trade");
        QTest::addColumn<CloseKind>("kind");
        // The rows follow the order of precedence. A break-even-plus mark in the text decides
        // first and ignores the net, then come plain break-even, stop and target.
        QTest::newRow("BE+") << R"({"via": "BE+", "net": 40})" << CloseKind::bePlus;
        QTest::newRow("be plus with blank")
            << R"({"via": "moved BE +", "net": 40})" << CloseKind::bePlus;
        QTest::newRow("russian b/u plus")
            << R"({"via": "стоп б/у+", "net": 40})" << CloseKind::bePlus;
        // The text in via is used and exitReason is not consulted, so neither the "SL" there nor
        // the net of -60 changes the result.
        QTest::newRow("via wins over exitReason")
            << R"({"via": "be+ moved", "exitReason": "SL", "net": -60})" << CloseKind::bePlus;
        QTest::newRow("empty via still counts")
            << R"({"via": "", "exitReason": "TP", "net": 60})" << CloseKind::other;
        // A plain BE mark holds only while the net is within the win/loss threshold: 0.5 is inside
        // the one-dollar limit, while 35 is outside and gives other. With no net to contradict it,
        // the mark stands.
        QTest::newRow("BE small net") << R"({"via": "BE", "net": 0.5})" << CloseKind::be;
        QTest::newRow("BE big net") << R"({"via": "BE", "net": 35})" << CloseKind::other;
        QTest::newRow("BE without net") << R"({"via": "BE stop"})" << CloseKind::be;
        QTest::newRow("russian b/u") << R"({"via": "выход б/у", "net": -0.3})" << CloseKind::be;
        QTest::newRow("result be") << R"({"result": "be"})" << CloseKind::be;
        // A result of "be" is subject to the same net check. At 80 it fails, and the search goes
        // on to via, where "TP" decides.
        QTest::newRow("result be big net goes on")
            << R"({"result": "be", "via": "TP", "net": 80})" << CloseKind::tp;
        QTest::newRow("other result") << R"({"result": "win"})" << CloseKind::other;
        // A stop whose loss stays within the fees counts as break-even: 0.8 is less than 1.24. At
        // -60, or with no net at all, it remains a stop.
        QTest::newRow("SL within fees")
            << R"({"via": "SL", "net": -0.8, "feesUsd": 1.24})" << CloseKind::be;
        QTest::newRow("SL loss") << R"({"via": "SL", "net": -60})" << CloseKind::sl;
        QTest::newRow("SL without net") << R"({"via": "SL"})" << CloseKind::sl;
        // The spelled-out words are not recognised as a stop; the abbreviation SL is what counts.
        QTest::newRow("stop loss words")
            << R"({"via": "Stop loss", "net": -60})" << CloseKind::other;
        // There is no via here, so exitReason supplies the text.
        QTest::newRow("target hit")
            << R"({"exitReason": "Target hit", "net": 60})" << CloseKind::tp;
        QTest::newRow("TP") << R"({"via": "tp", "net": 60})" << CloseKind::tp;
        QTest::newRow("TPX is no word") << R"({"via": "TPX", "net": 60})" << CloseKind::other;
        // Word boundaries follow Unicode: a Cyrillic letter continues the word.
        QTest::newRow("SL glued to cyrillic")
            << R"({"via": "SLд", "net": -60})" << CloseKind::other;
        QTest::newRow("BEST is not BE") << R"({"via": "BEST exit"})" << CloseKind::other;
    }
    void classify() {
        QFETCH(QString, trade);
        QFETCH(CloseKind, kind);
        // Qualified for the same reason as in outcome(): the fetched QString hides the helper.
        QCOMPARE(classifyClose(CoreTest::trade(trade.toUtf8().constData())), kind);
    }

    void tradingDayTrades_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<std::vector<qint64>>("kept");
        // A JSON fragment, completed by the lambda below. Trades 1, 2, 6 and 7 sit on the two
        // edges of the summer window. Trade 4 has no close time and trade 5 an unreadable one, so
        // both are placed by their open time; trade 9 has no time at all.
        const char* trades = R"("trades": [
            {"idx": 1, "closeUtc": "2026-03-09 21:59:59"},
            {"idx": 2, "closeUtc": "2026-03-09 22:00:00"},
            {"idx": 3, "closeUtc": "2026-03-09 23:00:00"},
            {"idx": 4, "openUtc": "2026-03-09T23:30:00Z"},
            {"idx": 5, "closeUtc": "garbage", "openUtc": "2026-03-10 12:00"},
            {"idx": 6, "closeUtc": "2026-03-10 21:59:59"},
            {"idx": 7, "closeUtc": "2026-03-10 22:00:00"},
            {"idx": 8, "closeUtc": "2026-03-10 23:00:00"},
            {"idx": 9}
        ])";
        // Puts the optional tradingDay member in front of the trades. The argument must bring its
        // own trailing comma, or be empty to leave the member out; otherwise the text is not valid
        // JSON.
        const auto with = [&](const char* tradingDay) {
            return QStringLiteral("{%1 %2}").arg(QString::fromUtf8(tradingDay),
                                                 QString::fromUtf8(trades));
        };
        // 2026-03-10 is under New York summer time: the day runs 22:00 → 22:00 UTC.
        QTest::newRow("summer") << with(R"("tradingDay": "2026-03-10",)")
                                << std::vector<qint64>{2, 3, 4, 5, 6};
        // A time after the date does not move the window; the result is the same as for the bare
        // date.
        QTest::newRow("summer with time") << with(R"("tradingDay": "2026-03-10T00:00:00Z",)")
                                          << std::vector<qint64>{2, 3, 4, 5, 6};
        // Without a readable trading day nothing is filtered out, and even trade 9, which has no
        // time, stays. The next two rows expect the same for a cut-off date and for text that is
        // no date.
        QTest::newRow("missing day") << with("") << std::vector<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("too short") << with(R"("tradingDay": "2026-03",)")
                                   << std::vector<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("not a date") << with(R"("tradingDay": "not-a-date-at-all",)")
                                    << std::vector<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9};
        // In winter the window runs from 23:00 to 23:00 UTC. The start belongs to the day and the
        // end does not: trade 2 at 23:00:00 is kept, trade 4 at 23:00:00 a day later is not.
        QTest::newRow("winter") << QString(R"({"tradingDay": "2026-01-15", "trades": [
            {"idx": 1, "closeUtc": "2026-01-14 22:59:59"},
            {"idx": 2, "closeUtc": "2026-01-14 23:00:00"},
            {"idx": 3, "closeUtc": "2026-01-15 22:59:59"},
            {"idx": 4, "closeUtc": "2026-01-15 23:00:00"}]})")
                                << std::vector<qint64>{2, 3};
        QTest::newRow("empty list")
            << QString(R"({"tradingDay": "2026-01-15", "trades": []})") << std::vector<qint64>{};
    }
    void tradingDayTrades() {
        QFETCH(QString, data);
        QFETCH(std::vector<qint64>, kept);
        QCOMPARE(indexes(Calc::tradingDayTrades(day(data.toUtf8().constData()))), kept);
    }

    // Consecutive trading days meet without a gap or overlap, across both clock changes.
    void windowsTile() {
        // 280 days from 1 March reach 5 December 2026, which takes in the New York clock changes
        // of 8 March and 1 November.
        QDate date(2026, 3, 1);
        std::optional<Calc::TradingDayWindow> previous;
        for (int i = 0; i < 280; ++i, date = date.addDays(1)) {
            const auto window = Calc::tradingDayWindow(date.toString(Qt::ISODate));
            QVERIFY(window);
            // Whole hours are checked rather than 24, because a window that spans a clock change
            // lasts 23 or 25 hours.
            QCOMPARE(window->start.msecsTo(window->end) % (3600 * 1000), 0);
            if (previous)
                QCOMPARE(window->start, previous->end);
            previous = window;
        }
        // Winter keeps 23:00 UTC; summer opens at 22:00 UTC.
        QCOMPARE(Calc::tradingDayWindow(QString("2026-01-15"))->start, utc(2026, 1, 14, 23, 0));
        QCOMPARE(Calc::tradingDayWindow(QString("2026-07-15"))->start, utc(2026, 7, 14, 22, 0));
        // The Monday after the spring change: the window opened on Sunday evening in summer time.
        const auto monday = Calc::tradingDayWindow(QString("2026-03-09"));
        QCOMPARE(monday->start, utc(2026, 3, 8, 22, 0));
        QCOMPARE(monday->end, utc(2026, 3, 9, 22, 0));
    }

    void sortedByCloseTime() {
        // Trades 3 and 5 have no readable close time and come first, in list order. Trades 2 and 4
        // name the same moment, one with seconds and one without, and keep their order too, so the
        // sort has to be stable.
        const std::vector<Trade> trades = {
            trade(R"({"idx": 1, "closeUtc": "2026-03-10 10:00:00"})"),
            trade(R"({"idx": 2, "closeUtc": "2026-03-10 09:00:00"})"), trade(R"({"idx": 3})"),
            trade(R"({"idx": 4, "closeUtc": "2026-03-10 09:00"})"),
            trade(R"({"idx": 5, "closeUtc": "bad"})")};
        QCOMPARE(indexes(TradeOutcome::sortedByCloseTime(trades)),
                 (std::vector<qint64>{3, 5, 2, 4, 1}));
    }
};

QTEST_GUILESS_MAIN(TestTradeOutcome)
#include "tst_tradeoutcome.moc"
