/*
 * Checks how the answers for two instruments, GC and MGC, are merged into one DashboardData. The
 * first slots run the whole merge, and later ones call the steps for trades, signals, alarms,
 * stats and reconciliation one at a time; the last pair checks the per-instrument summary Part.
 * Small builders make inputs with fixed defaults, so an expected value can be written as the same
 * builder call with one thing changed. The table-driven slots get their rows from the _data slot
 * of the same name and fetch the cells by column name. No slot leaves data behind for another, so
 * test cases can be added or reordered freely.
 */
#include "interpret/instrumentmerge.h"

#include <QRandomGenerator>
#include <QtTest>

using InstrumentMerge::Part;

namespace {

// The defaults matter to later arithmetic: a net of 10 is what answer() carries into the profit
// factor check. The tag and point value stay unset, so a test can tell whether the merge filled
// them in. Passing nullopt as closing time gives a trade that is still open.
Trade trade(qint64 idx, std::optional<QString> closeUtc, std::optional<double> net = 10,
            std::optional<QString> openUtc = std::nullopt) {
    Trade t;
    t.idx = idx;
    t.closeUtc = std::move(closeUtc);
    t.openUtc = std::move(openUtc);
    t.net = net;
    t.dir = QStringLiteral("LONG");
    return t;
}

// The time is optional because a signal without one must still find its place in the merged order.
Signal signal(qint64 idx, std::optional<qint64> ms) {
    Signal s;
    s.idx = idx;
    s.ms = ms;
    return s;
}

// Kind, level and time are fixed, so two alarms built here differ in nothing but the text, and a
// whole-struct comparison checks the text and that the rest was left alone.
Alarm alarm(std::optional<QString> text) {
    Alarm a;
    a.kind = QStringLiteral("lock");
    a.level = QStringLiteral("red");
    a.ms = 5;
    a.text = std::move(text);
    return a;
}

// Two answers built here have the same trade number, trade time and signal, so merging them
// produces ties on purpose. They differ in the instrument, the lock text and, if passed, the empty
// flag. Stats, warns and alarms stay unset.
DashboardData answer(const QString& instrument, std::optional<bool> empty = std::nullopt) {
    DashboardData d;
    d.instrument = instrument;
    d.empty = empty;
    d.trades = std::vector<Trade>{trade(1, "2026-03-10 10:00:00")};
    d.signals_ = std::vector<Signal>{signal(1, 1000)};
    d.locks = std::vector<Alarm>{alarm(instrument + " lock")};
    return d;
}

// Reduces a list to its numbers so that an order can be written in one line. A missing number
// becomes -1 instead of being skipped, so the length still matches the list.
std::vector<qint64> indices(const std::vector<Trade>& trades) {
    std::vector<qint64> out;
    for (const Trade& t : trades)
        out.push_back(t.idx.value_or(-1));
    return out;
}

std::vector<qint64> indices(const std::vector<Signal>& list) {
    std::vector<qint64> out;
    for (const Signal& s : list)
        out.push_back(s.idx.value_or(-1));
    return out;
}

} // namespace

// Qt Test finds the private slots through the meta-object and calls name_data before name. A pair
// must therefore keep matching names, and the column names and types in QFETCH must match those
// given to addColumn.
class TestInstrumentMerge : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void chooseCase();
    void mergedFieldsComeFromGc();
    void tagInstrument_data();
    void tagInstrument();
    void tradesByTime();
    void mergeKeepsEveryTradeOnce();
    void signalsFollowTheLeadDirection_data();
    void signalsFollowTheLeadDirection();
    void alarmsMarkMgc();
    void stats_data();
    void stats();
    void statsOneSideUnchanged();
    void statsLock_data();
    void statsLock();
    void recon_data();
    void recon();
    void part_data();
    void part();
};

// Runs before the first test function, so the metatype is registered by the time the stats table
// stores Stats values in its cells.
void TestInstrumentMerge::initTestCase() {
    qRegisterMetaType<Stats>();
}

// Walks through the combinations of present, absent and empty answers, since they decide whether
// one side is passed on or two are merged.
void TestInstrumentMerge::chooseCase() {
    // Two absent answers give no answer at all, not an empty one.
    QVERIFY(!InstrumentMerge::merge(std::nullopt, std::nullopt));

    // MGC alone shows even when it says it is empty, and is not marked as merged.
    const auto mgcOnly = InstrumentMerge::merge(std::nullopt, answer("MGC", true));
    QVERIFY(mgcOnly);
    QCOMPARE(mgcOnly->trades->front().instTag, QStringLiteral("MGC"));
    QCOMPARE(mgcOnly->empty, true);
    QVERIFY(!mgcOnly->mergedInstruments);

    const std::vector<QString> gcAlone{"GC"};
    // Next to a GC answer, an MGC answer that calls itself empty counts like an absent one.
    // answer() still fills in its trade, signal and lock, so the sizes of 1 below prove that they
    // were left out and not merely missing.
    for (const std::optional<DashboardData>& mgc :
         {std::optional<DashboardData>(), std::optional<DashboardData>(answer("MGC", true))}) {
        const auto gc = InstrumentMerge::merge(answer("GC"), mgc);
        QVERIFY(gc);
        QCOMPARE(gc->mergedInstruments, gcAlone);
        QCOMPARE(gc->trades->size(), 1u);
        QCOMPARE(gc->trades->front().instTag, QStringLiteral("GC"));
        QCOMPARE(gc->signals_->size(), 1u);
        QCOMPARE(gc->locks->size(), 1u);
    }

    // The rule is not symmetric: GC saying it is empty does not remove GC. Both sides are merged,
    // and the result is not empty because MGC is not.
    const auto both = InstrumentMerge::merge(answer("GC", true), answer("MGC", false));
    QCOMPARE(both->empty, false);
    QCOMPARE(both->mergedInstruments, (std::vector<QString>{"GC", "MGC"}));
    QCOMPARE(both->trades->size(), 2u);
    QCOMPARE(both->signals_->size(), 2u);
    // Tagged trades of both instruments with the same number stay distinct.
    QVERIFY(both->trades->at(0).id() != both->trades->at(1).id());

    // With no flag on either side the merged flag stays unset. The check negates the optional
    // itself, so a stored false would fail here.
    const auto gcNotEmpty = InstrumentMerge::merge(answer("GC"), answer("MGC"));
    QVERIFY(!gcNotEmpty->empty);
}

// Both sides get different values for the same fields, so a value taken from MGC would show up in
// the comparison.
void TestInstrumentMerge::mergedFieldsComeFromGc() {
    DashboardData gc = answer("GC");
    gc.status = QStringLiteral("running");
    gc.openTrade = OpenTrade{};
    gc.openTrade->entry = 2650;
    gc.feed = std::vector<FeedItem>{FeedItem{}};
    gc.longLevel = 2700;
    gc.hasTrendLevels = true;
    gc.tick = 0.1;
    DashboardData mgc = answer("MGC");
    mgc.status = QStringLiteral("stopped");
    mgc.openTrade = OpenTrade{};
    mgc.openTrade->entry = 2600;
    // Set on MGC alone: the merge must not fill a gap in GC with it, so the expected short level
    // stays unset.
    mgc.shortLevel = 2500;
    mgc.tick = 0.5;

    // Starting from the tagged GC answer makes the comparison cover fields that nobody listed
    // here. A field added to DashboardData and its comparison is then expected to come from GC
    // too, unless it is copied over below.
    DashboardData expected = InstrumentMerge::tagInstrument(gc, "GC");
    const DashboardData merged = *InstrumentMerge::merge(gc, mgc);
    // These four really do combine both sides, so they are copied from the result and this
    // comparison says nothing about them. Other slots check them.
    expected.trades = merged.trades;
    expected.signals_ = merged.signals_;
    expected.locks = merged.locks;
    expected.mergedInstruments = merged.mergedInstruments;
    QCOMPARE(merged, expected);
}

// The expected point value is the tick cost divided by the tick, for example 1 / 0.1 = 10. The
// rows fit a tick of 0.1 and a cost of 10 being used where a value is missing, zero or negative,
// so no settings at all give 10 / 0.1 = 100.
void TestInstrumentMerge::tagInstrument_data() {
    QTest::addColumn<std::optional<double>>("tick");
    QTest::addColumn<std::optional<double>>("tickCost");
    QTest::addColumn<double>("pointVal");

    const std::optional<double> none;
    QTest::newRow("defaults") << none << none << 100.0;
    QTest::newRow("micro contract")
        << std::optional<double>(0.1) << std::optional<double>(1) << 10.0;
    // The zero cost is replaced and not used: 10 / 0.1 = 100, where 0 / 0.1 would make each point
    // worth nothing.
    QTest::newRow("zero tick cost")
        << std::optional<double>(0.1) << std::optional<double>(0) << 100.0;
    // Just the bad half is replaced: the tick becomes 0.1 and the given cost of 5 stays, so 5 /
    // 0.1 = 50.
    QTest::newRow("negative tick") << std::optional<double>(-1) << std::optional<double>(5) << 50.0;
}

void TestInstrumentMerge::tagInstrument() {
    QFETCH(std::optional<double>, tick);
    QFETCH(std::optional<double>, tickCost);
    QFETCH(double, pointVal);

    DashboardData d;
    d.tick = tick;
    d.tickCost = tickCost;
    d.instrument = QStringLiteral("XX");
    // A trade that already has a tag and a point value must keep both, whatever the answer's tick
    // settings say.
    Trade own = trade(2, "2026-03-10 10:00:00");
    own.instTag = QStringLiteral("MGC");
    own.pointVal = 7;
    // Present but blank is not the same as absent: the optional holds a value, so the tag must not
    // be replaced by GC.
    Trade blankTag = trade(3, "2026-03-10 10:00:00");
    blankTag.instTag = QString();
    Signal ownSignal = signal(2, 1);
    ownSignal.instTag = QStringLiteral("MGC");
    d.trades = std::vector<Trade>{trade(1, "2026-03-10 10:00:00"), own, blankTag};
    d.signals_ = std::vector<Signal>{signal(1, 1), ownSignal};

    const DashboardData tagged = InstrumentMerge::tagInstrument(d, "GC");
    QCOMPARE(tagged.trades->at(0).instTag, QStringLiteral("GC"));
    QCOMPARE(tagged.trades->at(0).pointVal, pointVal);
    QCOMPARE(tagged.trades->at(1).instTag, QStringLiteral("MGC"));
    QCOMPARE(tagged.trades->at(1).pointVal, 7.0);
    QCOMPARE(tagged.trades->at(2).instTag, QString());
    QCOMPARE(tagged.signals_->at(0).instTag, QStringLiteral("GC"));
    QCOMPARE(tagged.signals_->at(1).instTag, QStringLiteral("MGC"));
    // The tag passed in goes to the list entries, while the answer keeps its own instrument name.
    QCOMPARE(tagged.instrument, QStringLiteral("XX"));

    // Only the two lists change; absent lists stay absent.
    DashboardData bare;
    // A tick is set so that there is something to compute a point value from, yet with no lists
    // the whole struct must come back equal.
    bare.tick = tick;
    QCOMPARE(InstrumentMerge::tagInstrument(bare, "GC"), bare);
}

// Trades are ordered by closing time, then by opening time if the closing time is missing or
// unreadable. A trade with neither goes to the front.
void TestInstrumentMerge::tradesByTime() {
    // Trade 3 has no closing time and trade 4 an unreadable one, so they sort by their opening
    // times, 09:30 and 09:45, between trade 2 at 09:00 and trade 1 at 10:05.
    const std::vector<Trade> gc{
        trade(1, "2026-03-10 10:05:00"),
        trade(2, "2026-03-10 09:00:00"),
        trade(3, std::nullopt, 1, "2026-03-10T09:30:00Z"),
        trade(4, "garbage", 1, "2026-03-10 09:45:00"),
    };
    const std::vector<Trade> mgc{
        trade(11, "2026-03-10T10:05:00Z"),
        trade(12, std::nullopt, 1, std::nullopt),
        trade(13, "2026-03-10 08:00:00"),
    };
    // Trades 1 and 11 close at the same moment, written once with a space and once with T and Z.
    // Both spellings must be read as the same UTC time, and the tie then puts GC first.
    QCOMPARE(indices(*InstrumentMerge::mergeTrades(gc, mgc)),
             (std::vector<qint64>{12, 13, 2, 3, 4, 1, 11}));
    // One list alone is still sorted, not passed through: 11, 12, 13 come back as 12, 13, 11.
    QCOMPARE(indices(*InstrumentMerge::mergeTrades(std::nullopt, mgc)),
             (std::vector<qint64>{12, 13, 11}));
    QVERIFY(InstrumentMerge::mergeTrades(std::nullopt, std::nullopt) == std::nullopt);
    // An empty list on one side is enough for an empty result. It must not turn into an absent
    // one, which is kept for two absent lists.
    QCOMPARE(InstrumentMerge::mergeTrades(std::vector<Trade>{}, std::nullopt),
             std::vector<Trade>{});
}

// Random lists check the properties that must hold for any split of trades: none lost, none
// doubled, time order kept and ties stable.
void TestInstrumentMerge::mergeKeepsEveryTradeOnce() {
    // The fixed seed makes each run generate the same lists, so a failure can be repeated.
    QRandomGenerator rng(20261213);
    for (int round = 0; round < 200; ++round) {
        std::vector<Trade> gc, mgc;
        // The bound is exclusive, so a round has 0 to 11 trades. A round with none merges two
        // empty lists and still expects a list to be present.
        const int total = static_cast<int>(rng.bounded(12));
        // Numbers rise across both lists, so within one instrument a smaller number also means an
        // earlier place in the input. The stability check below relies on this.
        for (int i = 0; i < total; ++i) {
            // Few distinct minutes so that equal times are common; some trades without time.
            std::optional<QString> close;
            if (rng.bounded(5) != 0)
                close = QStringLiteral("2026-03-10 10:0%1:00").arg(rng.bounded(4));
            (rng.bounded(2) ? gc : mgc).push_back(trade(i, close));
        }
        // Goes through merge and not mergeTrades, because the tie check below needs the instrument
        // tags, which the merge sets on these untagged trades.
        const auto merged = InstrumentMerge::merge(
            [&] {
                DashboardData d;
                d.trades = gc;
                return d;
            }(),
            [&] {
                DashboardData d;
                d.trades = mgc;
                return d;
            }());
        QVERIFY(merged && merged->trades);
        std::vector<qint64> got = indices(*merged->trades);
        // For three trades the sorted numbers must be 0, 1, 2. A lost trade makes the list shorter
        // and a doubled one makes it longer, so this one comparison catches both.
        std::vector<qint64> want(static_cast<std::size_t>(total));
        std::iota(want.begin(), want.end(), 0);
        std::sort(got.begin(), got.end());
        QCOMPARE(got, want);

        // In time order; at equal times GC before MGC, each in its own order.
        const std::vector<Trade>& out = *merged->trades;
        for (std::size_t i = 1; i < out.size(); ++i) {
            // Comparing text works here because the generated times share one format, so text
            // order is time order. A missing time becomes the empty string, which sorts first,
            // just where trades without a time belong.
            const QString a = out[i - 1].closeUtc.value_or(QString());
            const QString b = out[i].closeUtc.value_or(QString());
            QVERIFY(a <= b);
            // The comparison is strict, since numbers are unique and equal times must not swap two
            // trades of one instrument.
            if (a == b && out[i - 1].instTag == out[i].instTag)
                QVERIFY(out[i - 1].idx < out[i].idx);
            if (a == b)
                QVERIFY(!(out[i - 1].instTag == "MGC" && out[i].instTag == "GC"));
        }
    }
}

// The GC list sets the direction of the merged list. MGC has a say just when GC is absent, and if
// no direction can be read the result is ascending.
void TestInstrumentMerge::signalsFollowTheLeadDirection_data() {
    QTest::addColumn<std::optional<std::vector<Signal>>>("gc");
    QTest::addColumn<std::optional<std::vector<Signal>>>("mgc");
    QTest::addColumn<std::vector<qint64>>("order");

    using List = std::optional<std::vector<Signal>>;
    // Its times 150, 50, 250 are in no order, so simply interleaving two lists would fail: the MGC
    // signals must be sorted as well.
    const List mgc = std::vector<Signal>{signal(11, 150), signal(12, 50), signal(13, 250)};
    // Merged times are 300, 250, 200, 150, 100, 50. The next row has the same times the other way
    // round.
    QTest::newRow("GC newest first")
        << List(std::vector<Signal>{signal(1, 300), signal(2, 200), signal(3, 100)}) << mgc
        << std::vector<qint64>{1, 13, 2, 11, 3, 12};
    QTest::newRow("GC oldest first")
        << List(std::vector<Signal>{signal(1, 100), signal(2, 200), signal(3, 300)}) << mgc
        << std::vector<qint64>{12, 1, 11, 2, 13, 3};
    // A list that is present but empty gives no direction and does not pass the choice on to MGC,
    // so the times come out as 50, 150, 250.
    QTest::newRow("GC empty: ascending")
        << List(std::vector<Signal>{}) << mgc << std::vector<qint64>{12, 11, 13};
    // Going from 150 to 50, MGC is newest first and keeps that order. Had GC been empty instead of
    // absent, the result would be 12, 11.
    QTest::newRow("GC absent: MGC decides")
        << List() << List(std::vector<Signal>{signal(11, 150), signal(12, 50)})
        << std::vector<qint64>{11, 12};
    // GC goes from 100 to a missing time counted as 0, which reads as newest first. Signals 1 and
    // 12 tie at 100 and signals 2 and 11 at 0, with GC first in both ties.
    QTest::newRow("missing time counts 0, ties keep order")
        << List(std::vector<Signal>{signal(1, 100), signal(2, std::nullopt)})
        << List(std::vector<Signal>{signal(11, 0), signal(12, 100)})
        << std::vector<qint64>{1, 12, 2, 11};
}

void TestInstrumentMerge::signalsFollowTheLeadDirection() {
    QFETCH(std::optional<std::vector<Signal>>, gc);
    QFETCH(std::optional<std::vector<Signal>>, mgc);
    QFETCH(std::vector<qint64>, order);
    QCOMPARE(indices(*InstrumentMerge::mergeSignals(gc, mgc)), order);
}

// MGC alarms follow those of GC and get a prefix in their text, which tells the reader which
// instrument raised them. GC alarms stay as they are.
void TestInstrumentMerge::alarmsMarkMgc() {
    const auto merged =
        InstrumentMerge::mergeAlarmLists(std::vector<Alarm>{alarm("gc one")},
                                         std::vector<Alarm>{alarm("stop"), alarm(std::nullopt)});
    QVERIFY(merged);
    QCOMPARE(merged->size(), 3u);
    QCOMPARE(merged->at(0), alarm("gc one"));
    QCOMPARE(merged->at(1), alarm(QStringLiteral("MGC · stop")));
    // A missing text still gets the prefix, so the text becomes present.
    QCOMPARE(merged->at(2), alarm(QStringLiteral("MGC · ")));

    QVERIFY(!InstrumentMerge::mergeAlarmLists(std::nullopt, std::nullopt));
    QCOMPARE(InstrumentMerge::mergeAlarmLists(std::nullopt, std::vector<Alarm>{alarm("x")}),
             std::vector<Alarm>{alarm(QStringLiteral("MGC · x"))});
    QCOMPARE(InstrumentMerge::mergeAlarmLists(std::vector<Alarm>{alarm("x")}, std::nullopt),
             std::vector<Alarm>{alarm("x")});

    DashboardData gc = answer("GC");
    DashboardData mgc = answer("MGC");
    mgc.warns = std::vector<Alarm>{alarm("slow")};
    const DashboardData both = *InstrumentMerge::merge(gc, mgc);
    QCOMPARE(both.locks->at(0).text, QStringLiteral("GC lock"));
    // The instrument appears twice because answer() already writes it into the lock text. The
    // prefix is added without looking at what the text says.
    QCOMPARE(both.locks->at(1).text, QStringLiteral("MGC · MGC lock"));
    QCOMPARE(both.warns, std::vector<Alarm>{alarm(QStringLiteral("MGC · slow"))});
    // The lists are handled separately: warns exists because one side has it, while alarms, absent
    // on both sides, stays absent.
    QVERIFY(!both.alarms);
}

// Counts and money are added, loss streaks take the larger side, and peaks and drawdowns are
// dropped. Two curves reach their extremes at different times, so their sum would mean nothing.
void TestInstrumentMerge::stats_data() {
    QTest::addColumn<Stats>("gc");
    QTest::addColumn<Stats>("mgc");
    QTest::addColumn<Stats>("merged");

    // These three are reused for the rows and reset in between, since a leftover field would leak
    // into the next row.
    Stats g, m, want;
    g.wins = 3;
    g.losses = 1;
    // MGC has no wins set, which adds nothing: 3 wins against 1 + 2 losses give 3 / 6, or 50
    // percent.
    m.losses = 2;
    want.wins = 3;
    want.losses = 3;
    want.winRate = 50.0;
    // The streak and the lock flag are filled in even if neither side sets them, so they are
    // expected in each row.
    want.consecutiveLosses = 0;
    want.locked = false;
    QTest::newRow("wins one side only") << g << m << want;

    g = {};
    m = {};
    want = {};
    g.wins = 2;
    g.losses = 1;
    want.wins = 2;
    want.losses = 1;
    // 2 / 3 is 66.67 percent, kept to one decimal.
    want.winRate = 66.7;
    want.consecutiveLosses = 0;
    want.locked = false;
    QTest::newRow("rate rounded to a tenth") << g << m << want;

    g = {};
    m = {};
    want = {};
    // The sum is rounded, not its parts: 10.005 + 0.001 = 10.006 becomes 10.01.
    g.realized = 10.005;
    m.realized = 0.001;
    g.net = -1.004;
    // Opposite amounts cancel to a present 0, which is different from having no amount.
    g.unrealized = 2.5;
    m.unrealized = -2.5;
    g.consecutiveLosses = 2;
    m.consecutiveLosses = 4;
    g.peak = 50;
    m.drawdown = 5;
    g.allTimePeak = 100;
    g.allTimeDrawdown = 10;
    // The half cent rounds up, from 1000.125 to 1000.13. The peak and drawdown set just above must
    // not appear in the result.
    g.allTimeNet = 1000.125;
    m.allTimeNet = 0;
    // A zero known on one side stays a present zero, and zero trades must not lead to a division
    // for the win rate.
    g.allTimeWins = 0;
    m.allTimeLosses = 0;
    g.signals_ = 4;
    m.signals_ = 5;
    m.allTimeLongs = 7;
    want.realized = 10.01;
    want.net = -1.0;
    want.unrealized = 0;
    want.consecutiveLosses = 4;
    want.allTimeNet = 1000.13;
    want.allTimeWins = 0;
    want.allTimeLosses = 0;
    want.signals_ = 9;
    want.allTimeLongs = 7;
    want.locked = false;
    QTest::newRow("money in cents, peaks dropped, no rate without trades") << g << m << want;
}

void TestInstrumentMerge::stats() {
    QFETCH(Stats, gc);
    QFETCH(Stats, mgc);
    QFETCH(Stats, merged);
    QCOMPARE(InstrumentMerge::mergeStats(gc, mgc, {}), merged);
}

// With one side present its stats are returned as they came, including the peaks that a real merge
// drops.
void TestInstrumentMerge::statsOneSideUnchanged() {
    Stats g;
    g.peak = 50;
    g.drawdown = 3;
    g.allTimePeak = 90;
    // Would become 12.3 if a single side went through the merge's rounding.
    g.winRate = 12.345;
    QCOMPARE(InstrumentMerge::mergeStats(g, std::nullopt, {}), g);
    QCOMPARE(InstrumentMerge::mergeStats(std::nullopt, g, {}), g);
    QVERIFY(!InstrumentMerge::mergeStats(std::nullopt, std::nullopt, {}));

    // The all-time profit factor comes from the merged trades: wins 300 and 200 against
    // losses of 100 and 150.
    Stats m;
    // Both sides carry 9, so a factor copied from either of them cannot pass for the computed one.
    m.allTimeProfitFactor = 9;
    g.allTimeProfitFactor = 9;
    // 500 / 250 = 2. The gain of 0.5 is not counted; with it the quotient would be 2.002. The
    // times are mere fillers, since the factor depends on the net amounts.
    const std::vector<Trade> trades{trade(1, "a", 300), trade(2, "b", -100), trade(3, "c", 200),
                                    trade(4, "d", -150), trade(5, "e", 0.5)};
    QCOMPARE(InstrumentMerge::mergeStats(g, m, trades)->allTimeProfitFactor, 2.0);
    // Without trades the factor is cleared and not kept from a side, although both have one.
    QCOMPARE(InstrumentMerge::mergeStats(g, m, {})->allTimeProfitFactor, std::nullopt);

    DashboardData gc = answer("GC");
    gc.stats = g;
    DashboardData mgc = answer("MGC");
    mgc.stats = m;
    // The whole merge must hand its merged trades on to the stats: the GC trade's default net of
    // 10 against this loss of 5 gives 2.
    mgc.trades = std::vector<Trade>{trade(2, "2026-03-10 09:00:00", -5)};
    QCOMPARE(InstrumentMerge::merge(gc, mgc)->stats->allTimeProfitFactor, 2.0);
}

// A GC lock comes first, with its own reason or none. MGC's reason is used just when GC is not
// locked, and then with the prefix. A reason on a side that is not locked is ignored.
void TestInstrumentMerge::statsLock_data() {
    QTest::addColumn<std::optional<bool>>("gcLocked");
    QTest::addColumn<std::optional<QString>>("gcReason");
    QTest::addColumn<std::optional<bool>>("mgcLocked");
    QTest::addColumn<std::optional<QString>>("mgcReason");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<std::optional<QString>>("reason");

    using B = std::optional<bool>;
    using S = std::optional<QString>;
    QTest::newRow("MGC locked") << B(false) << S("gc") << B(true) << S("daily loss") << true
                                << S(QStringLiteral("MGC · daily loss"));
    // A missing reason stays missing here, unlike an alarm text, which would become the bare
    // prefix.
    QTest::newRow("MGC locked without reason") << B() << S() << B(true) << S() << true << S();
    QTest::newRow("both locked") << B(true) << S("gc") << B(true) << S("mgc") << true << S("gc");
    // MGC's reason must not stand in for the missing one, or it would look like the cause of the
    // GC lock.
    QTest::newRow("GC locked without reason")
        << B(true) << S() << B(true) << S("mgc") << true << S();
    // Leftover reasons are dropped when nothing is locked, and the unset GC flag ends up as a
    // definite false.
    QTest::newRow("neither") << B() << S("stale") << B(false) << S("old") << false << S();
}

void TestInstrumentMerge::statsLock() {
    QFETCH(std::optional<bool>, gcLocked);
    QFETCH(std::optional<QString>, gcReason);
    QFETCH(std::optional<bool>, mgcLocked);
    QFETCH(std::optional<QString>, mgcReason);
    QFETCH(bool, locked);
    QFETCH(std::optional<QString>, reason);
    Stats g, m;
    g.locked = gcLocked;
    g.lockReason = gcReason;
    m.locked = mgcLocked;
    m.lockReason = mgcReason;
    const Stats s = *InstrumentMerge::mergeStats(g, m, {});
    QCOMPARE(s.locked, locked);
    QCOMPARE(s.lockReason, reason);
}

// One failed side makes the result false, a side with no verdict is ignored, and without any
// verdict the result stays unset. The text still shows each side, with a dash for unknown.
void TestInstrumentMerge::recon_data() {
    QTest::addColumn<std::optional<bool>>("gcOk");
    QTest::addColumn<std::optional<bool>>("mgcOk");
    QTest::addColumn<std::optional<bool>>("ok");
    QTest::addColumn<QString>("text");

    using B = std::optional<bool>;
    QTest::newRow("disagree") << B(true) << B(false) << B(false) << "GC ✓ · MGC ✗";
    QTest::newRow("both fine") << B(true) << B(true) << B(true) << "GC ✓ · MGC ✓";
    QTest::newRow("GC unknown") << B() << B(false) << B(false) << "GC — · MGC ✗";
    QTest::newRow("MGC unknown") << B(true) << B() << B(true) << "GC ✓ · MGC —";
    QTest::newRow("neither known") << B() << B() << B() << "GC — · MGC —";
}

void TestInstrumentMerge::recon() {
    QFETCH(std::optional<bool>, gcOk);
    QFETCH(std::optional<bool>, mgcOk);
    QFETCH(std::optional<bool>, ok);
    QFETCH(QString, text);
    ReconInfo g, m;
    g.ok = gcOk;
    // Must be replaced by the combined text when both sides are present.
    g.text = QStringLiteral("own GC text");
    // 10.004 + 0.002 = 10.006 becomes 10.01, while an amount known on one side passes through, as
    // with the log gross and the difference.
    g.atasClosedPnl = 10.004;
    g.diff = 0.5;
    m.ok = mgcOk;
    m.atasClosedPnl = 0.002;
    m.logGross = -3;
    const ReconInfo r = *InstrumentMerge::mergeRecon(g, m);
    QCOMPARE(r.ok, ok);
    QCOMPARE(r.text, text);
    QCOMPARE(r.atasClosedPnl, 10.01);
    QCOMPARE(r.logGross, -3.0);
    QCOMPARE(r.diff, 0.5);

    // A single side keeps its own text and its unrounded 10.004.
    QCOMPARE(InstrumentMerge::mergeRecon(g, std::nullopt), g);
    QCOMPARE(InstrumentMerge::mergeRecon(std::nullopt, m), m);
}

// The summary counts trades closed on the trading day. The realised result from the stats is a
// fallback for a day without such trades.
void TestInstrumentMerge::part_data() {
    QTest::addColumn<DashboardData>("data");
    QTest::addColumn<Part>("part");

    DashboardData day;
    day.tradingDay = QStringLiteral("2026-03-10");
    Trade win = trade(1, "2026-03-10 10:00:00", 50);
    win.gross = 52.5;
    // Net of the day: 50 − 20.004 + 1 + 0 = 30.996, rounded to 31.0. The gross sum is 35.896,
    // rounded to 35.9.
    Trade loss = trade(2, "2026-03-10 11:00:00", -20.004);
    loss.feesUsd = 2.4;
    Trade scratch = trade(3, "2026-03-10 12:00:00", 1.0); // within the one-dollar threshold
    // Closed but without a net: it counts as a trade and adds 0, and is neither a win nor a loss.
    // That is why the row expects four trades but one win and one loss.
    Trade unpriced = trade(4, "2026-03-10 12:30:00", std::nullopt);
    // Has an opening time and no closing time, so it is not counted, even though it was opened on
    // the trading day.
    Trade open = trade(5, std::nullopt, std::nullopt, "2026-03-10 13:00:00");
    Trade otherDay = trade(6, "2026-03-08 10:00:00", 500);
    day.trades = std::vector<Trade>{win, loss, scratch, unpriced, open, otherDay};
    day.stats = Stats{};
    // Far from the real sum, so using the stats despite closed trades would be noticed.
    day.stats->realized = 999;
    // Gross: 52.5 sent, then net plus fees: −20.004 + 2.4, 1 and 0.
    QTest::newRow("closed trades of the day") << day << Part{"GC", 31.0, 35.9, 4, 1, 1};

    DashboardData quiet;
    quiet.tradingDay = QStringLiteral("2026-03-10");
    quiet.trades = std::vector<Trade>{open, otherDay};
    quiet.stats = Stats{};
    // Used because the open trade and the one from another day do not count. The gross stays
    // unset, as there is nothing to compute it from.
    quiet.stats->realized = 12.345;
    QTest::newRow("nothing closed: realised result")
        << quiet << Part{"MGC", 12.35, std::nullopt, 0, 0, 0};

    DashboardData bare;
    QTest::newRow("nothing at all") << bare << Part{"GC", std::nullopt, std::nullopt, 0, 0, 0};
}

void TestInstrumentMerge::part() {
    QFETCH(DashboardData, data);
    QFETCH(Part, part);
    // The instrument comes from the expected value, so a row names it once.
    QCOMPARE(InstrumentMerge::part(data, part.inst), part);
}

// Runs the slots without creating an application object, so nothing tested here may need one. The
// moc file has to be included because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestInstrumentMerge)
#include "tst_instrumentmerge.moc"
