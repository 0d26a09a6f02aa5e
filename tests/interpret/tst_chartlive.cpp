/*
 * Checks how ChartLive builds minute candles from single prices and joins them with fetched ones.
 * Each test drives one ChartLive value: tick() feeds the running candle in cur and the finished
 * ones in fin, merge() folds fetched candles into a held list and trims the live state, and
 * barsForDisplay() and priceAge() derive what is shown. Device time is passed in as an argument,
 * so results do not depend on when the tests run. Public fields are set and compared directly,
 * which pins the stored state too.
 */
#include "interpret/chartlive.h"

#include <QtTest>

namespace {

const QDateTime base(QDate(2026, 3, 10), QTime(10, 0), QTimeZone::utc());

// Negative arguments are used as well: at(-1, 0) is 09:59 and at(0, -3) is 09:59:57.
QDateTime at(int minute, int second) {
    return base.addSecs(minute * 60 + second);
}

double minuteT(int minute) {
    return static_cast<double>(at(minute, 0).toSecsSinceEpoch());
}

Bar bar(int minute, double o, double h, double l, double c) {
    Bar b;
    b.t = minuteT(minute);
    b.o = o;
    b.h = h;
    b.l = l;
    b.c = c;
    b.v = 10;
    b.vKnown = true;
    b.src = QStringLiteral("srv");
    return b;
}

// The candle tick() is expected to start from the first price of a minute: four equal prices, and
// volume marked unknown because a lone price carries none.
Bar liveBar(int minute, double price) {
    Bar b;
    b.t = minuteT(minute);
    b.o = b.h = b.l = b.c = price;
    b.v = 0;
    b.vKnown = false;
    b.src = QStringLiteral("live");
    return b;
}

QList<double> times(const std::vector<Bar>& bars) {
    QList<double> out;
    for (const Bar& b : bars)
        out.append(b.t);
    return out;
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data. Renaming a test
// without its _data slot leaves QFETCH without columns.
class TestChartLive : public QObject {
    Q_OBJECT
private slots:
    void tickIgnoresBadPrices_data();
    void tickIgnoresBadPrices();
    void tickBuildsMinuteCandles();
    void tickOldPriceUpdatesOnlyPriceFields();
    void tickLatePriceAndReset();
    void tickForgetsOldLiveCandles();
    void priceAge_data();
    void priceAge();
    void barsForDisplay_data();
    void barsForDisplay();
    void mergeWidensWithLiveExtremes();
    void mergeLeavesUndeliveredLiveCandles();
    void mergeKeepsNewestWithinLimit();
};

void TestChartLive::tickIgnoresBadPrices_data() {
    QTest::addColumn<std::optional<double>>("price");
    QTest::addColumn<bool>("hasPriceAt");
    QTest::addColumn<bool>("accepted");

    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("missing price") << std::optional<double>() << true << false;
    QTest::newRow("zero") << std::optional<double>(0) << true << false;
    QTest::newRow("negative") << std::optional<double>(-5) << true << false;
    QTest::newRow("infinite") << std::optional<double>(inf) << true << false;
    QTest::newRow("nan") << std::optional<double>(std::nan("")) << true << false;
    QTest::newRow("no price time") << std::optional<double>(2001) << false << false;
    // The last fetched close is 2000: 5 % away is still a price, beyond it a bad tick.
    QTest::newRow("5 % above") << std::optional<double>(2100) << true << true;
    QTest::newRow("5 % below") << std::optional<double>(1900) << true << true;
    QTest::newRow("just inside") << std::optional<double>(2099) << true << true;
    QTest::newRow("beyond 5 %") << std::optional<double>(2101) << true << false;
    QTest::newRow("beyond 5 % below") << std::optional<double>(1899) << true << false;
}

void TestChartLive::tickIgnoresBadPrices() {
    QFETCH(std::optional<double>, price);
    QFETCH(bool, hasPriceAt);
    QFETCH(bool, accepted);

    ChartLive live;
    // A good price comes first, so there is state a bad tick could damage. The times are, in
    // order, price time, server time and device time; the last argument is the last fetched
    // candle.
    live.tick(2000, at(0, 5), at(0, 6), at(0, 7), false, bar(-1, 2000, 2000, 2000, 2000));
    const ChartLive before = live;

    const QDateTime now = at(0, 30);
    live.tick(price, hasPriceAt ? std::optional<QDateTime>(at(0, 29)) : std::nullopt, at(0, 29),
              now, false, bar(-1, 2000, 2000, 2000, 2000));
    if (!accepted) {
        // A rejected tick must change nothing, gotAt included: a renewed arrival time would make
        // priceAge() report the old price as fresh.
        QCOMPARE(live, before);
        return;
    }
    QCOMPARE(live.price, price);
    QCOMPARE(live.gotAt, now);
    QCOMPARE(live.cur->c, *price);
}

void TestChartLive::tickBuildsMinuteCandles() {
    ChartLive live;
    live.tick(2000, at(0, 5), at(0, 5), at(0, 6), false, std::nullopt);
    QVERIFY(live.cur);
    QCOMPARE(*live.cur, liveBar(0, 2000));
    // The first price of a minute schedules a fetch 1.5 s after the device time, here 10:00:07.5.
    QCOMPARE(live.needBarsAt, at(0, 6).addMSecs(1500));
    QCOMPARE(live.hbAge, 0.0);
    QVERIFY(live.fin.empty());

    live.tick(2003, at(0, 40), at(0, 41), at(0, 42), false, std::nullopt);
    live.tick(1998, at(0, 50), at(0, 51), at(0, 52), false, std::nullopt);
    // Prices came as 2000, 2003, 1998: open keeps the first, high and low follow the extremes, and
    // close is the last, here also the low.
    Bar expected = liveBar(0, 2000);
    expected.h = 2003;
    expected.l = 1998;
    expected.c = 1998;
    QCOMPARE(*live.cur, expected);
    // Only a new minute re-arms the early fetch.
    QCOMPARE(live.needBarsAt, at(0, 6).addMSecs(1500));

    live.retry = 3;
    // The first price of minute 1 moves the running candle to fin and clears the retry count.
    // hbAge is server time minus price time: 10:01:03 - 10:01:02 = 1 s.
    live.tick(2001, at(1, 2), at(1, 3), at(1, 4), false, std::nullopt);
    QCOMPARE(live.fin, std::vector<Bar>{expected});
    QCOMPARE(*live.cur, liveBar(1, 2001));
    QCOMPARE(live.retry, 0);
    QCOMPARE(live.needBarsAt, at(1, 4).addMSecs(1500));
    QCOMPARE(live.hbAge, 1.0);
}

void TestChartLive::tickOldPriceUpdatesOnlyPriceFields() {
    ChartLive live;
    const QDateTime now = at(0, 40);
    // By the server's clock this price is already 25 s old (30 - 5), so it is stored but starts no
    // candle and schedules no fetch.
    live.tick(2000, at(0, 5), at(0, 30), now, false, std::nullopt);
    QCOMPARE(live.price, 2000.0);
    QCOMPARE(live.gotAt, now);
    QCOMPARE(live.hbAge, 25.0);
    QVERIFY(!live.cur);
    QVERIFY(!live.needBarsAt);
    QCOMPARE(live.priceAge(now), 25.0);
    // Age on arrival plus device time passed since: 25 + 3. Each difference stays within one
    // clock, so an offset between server and device does not distort it.
    QCOMPARE(live.priceAge(now.addSecs(3)), 28.0);

    // A server clock behind the price time never gives a negative age.
    live.tick(2001, at(0, 50), at(0, 45), now, false, std::nullopt);
    QCOMPARE(live.hbAge, 0.0);
    QVERIFY(live.cur);
}

void TestChartLive::tickLatePriceAndReset() {
    ChartLive live;
    live.tick(2000, at(0, 50), at(0, 50), at(0, 51), false, std::nullopt);
    live.tick(2002, at(1, 5), at(1, 5), at(1, 6), false, std::nullopt);
    const ChartLive before = live;

    // Stamped 10:00:59, this price belongs to a minute already in fin. Neither candle takes it in,
    // yet price, priceAt and gotAt follow it.
    live.tick(2010, at(0, 59), at(1, 10), at(1, 11), false, std::nullopt);
    QCOMPARE(live.cur, before.cur);
    QCOMPARE(live.fin, before.fin);
    QCOMPARE(live.price, 2010.0);
    QCOMPARE(live.priceAt, at(0, 59));
    QCOMPARE(live.gotAt, at(1, 11));

    // With the fifth argument true, the running candle is dropped instead of moving to fin and the
    // fetch time stays, while the price is still stored.
    live.tick(2011, at(1, 20), at(1, 20), at(1, 21), true, std::nullopt);
    QVERIFY(!live.cur);
    QCOMPARE(live.fin, before.fin);
    QCOMPARE(live.price, 2011.0);
    QCOMPARE(live.needBarsAt, before.needBarsAt);
}

void TestChartLive::tickForgetsOldLiveCandles() {
    ChartLive live;
    // Odd minutes get no price and no filler candle. Without the age limit fin would hold 0, 2, 4
    // and 6; 8 - 5 = 3 removes the first two.
    for (int m : {0, 2, 4, 6, 8})
        live.tick(2000 + m, at(m, 1), at(m, 1), at(m, 2), false, std::nullopt);
    // The 8-minute candle came in: live candles before minute 3 are more than 300 s older.
    QCOMPARE(times(live.fin), (QList<double>{minuteT(4), minuteT(6)}));
    QCOMPARE(live.cur->t, minuteT(8));
}

void TestChartLive::priceAge_data() {
    QTest::addColumn<ChartLive>("live");
    QTest::addColumn<int>("nowSec");
    QTest::addColumn<std::optional<double>>("age");

    ChartLive none;
    QTest::newRow("no price") << none << 0 << std::optional<double>();

    ChartLive withHb;
    withHb.gotAt = at(0, 10);
    withHb.priceAt = at(0, 0);
    withHb.hbAge = 4;
    // 4 s on arrival plus 16 - 10 on the device gives 10. When now lies before gotAt, the elapsed
    // part counts as 0 and 4 remains.
    QTest::newRow("heartbeat age added") << withHb << 16 << std::optional<double>(10);
    QTest::newRow("device clock behind") << withHb << 5 << std::optional<double>(4);

    // Without hbAge the age is now minus priceAt, 16 - 0, and a price time ahead of now gives 0
    // instead of -3.
    ChartLive noHb = withHb;
    noHb.hbAge.reset();
    QTest::newRow("from price time") << noHb << 16 << std::optional<double>(16);
    QTest::newRow("price time ahead") << noHb << -3 << std::optional<double>(0);

    ChartLive onlyGot;
    onlyGot.gotAt = at(0, 10);
    QTest::newRow("from arrival") << onlyGot << 12 << std::optional<double>(2);
}

void TestChartLive::priceAge() {
    QFETCH(ChartLive, live);
    QFETCH(int, nowSec);
    QFETCH(std::optional<double>, age);
    QCOMPARE(live.priceAge(at(0, nowSec)), age);
}

void TestChartLive::barsForDisplay_data() {
    QTest::addColumn<int>("acceptedAgo");
    QTest::addColumn<QList<double>>("expected");

    // The running candle is still shown 30 s after the last accepted price but not after 60 s;
    // finished live candles stay in both cases.
    QTest::newRow("fresh live candle")
        << 30 << QList<double>{minuteT(-1), minuteT(0), minuteT(1), minuteT(2)};
    QTest::newRow("stale live candle") << 60 << QList<double>{minuteT(-1), minuteT(0), minuteT(1)};
}

void TestChartLive::barsForDisplay() {
    QFETCH(int, acceptedAgo);
    QFETCH(QList<double>, expected);

    // Minute 0 exists on both sides, minute 1 only in fin and minute 2 only in cur, so precedence,
    // gap filling and the age check show separately.
    const std::vector<Bar> fetched{bar(-1, 1, 1, 1, 1), bar(0, 2, 2, 2, 2)};
    ChartLive live;
    live.fin = {liveBar(0, 5), liveBar(1, 6)};
    live.cur = liveBar(2, 7);
    const QDateTime now = at(2, 45);
    live.gotAt = now.addSecs(-acceptedAgo);

    const std::vector<Bar> shown = live.barsForDisplay(fetched, now);
    QCOMPARE(times(shown), expected);
    // The fetched 10:00 candle wins over the live one of the same minute.
    QCOMPARE(shown[1], fetched[1]);
    QCOMPARE(shown[2], liveBar(1, 6));
}

void TestChartLive::mergeWidensWithLiveExtremes() {
    ChartLive live;
    Bar cur = liveBar(1, 2003);
    cur.h = 2007;
    cur.l = 2002;
    cur.c = 2004;
    live.cur = cur;

    const std::vector<Bar> old{bar(0, 2000, 2001, 1999, 2000)};
    const Bar fetched = bar(1, 2004, 2005, 2003, 2004.5);
    std::vector<Bar> held = live.merge(old, {fetched}, 240);

    // Live and fetched differ in all four prices, so each result shows its source: live open 2003,
    // high max(2005, 2007), low min(2003, 2002), fetched close 2004.5.
    Bar widened = fetched;
    widened.o = 2003;
    widened.h = 2007;
    widened.l = 2002;
    QCOMPARE(held, (std::vector<Bar>{old[0], widened}));
    QCOMPARE(live.smoothed, (std::set<double>{minuteT(1)}));
    QCOMPARE(live.cur, cur);

    // The live candle is gone; a later answer for the same minute keeps the live extremes.
    live.cur.reset();
    const Bar again = bar(1, 2004, 2005, 2003, 2003.5);
    // With cur and fin empty, the held candle still carries 2003, 2007 and 2002. That is why the
    // returned list goes back in as the old one.
    held = live.merge(held, {again}, 240);
    Bar rewidened = again;
    rewidened.o = 2003;
    rewidened.h = 2007;
    rewidened.l = 2002;
    QCOMPARE(held.back(), rewidened);

    // A candle that never met a live price is stored as sent.
    const Bar plain = bar(2, 2004, 2006, 2001, 2005);
    held = live.merge(held, {plain}, 240);
    QCOMPARE(held.back(), plain);
    QCOMPARE(live.smoothed, (std::set<double>{minuteT(1)}));
}

void TestChartLive::mergeLeavesUndeliveredLiveCandles() {
    ChartLive live;
    live.fin = {liveBar(3, 2000), liveBar(4, 2001)};
    live.cur = liveBar(5, 2002);
    const std::vector<Bar> old{bar(1, 2000, 2000, 2000, 2000), bar(2, 2000, 2000, 2000, 2000)};

    // The answer ends at minute 2, so minutes 3 and 4 must stay in fin; dropping them now would
    // leave a hole in the chart.
    live.merge(old, {bar(2, 2000, 2001, 1999, 2000)}, 240);
    QCOMPARE(times(live.fin), (QList<double>{minuteT(3), minuteT(4)}));

    // Once minute 3 is delivered, its live candle leaves fin. The returned list does not include
    // minutes 4 and 5, which are still live only.
    const std::vector<Bar> held = live.merge(old, {bar(3, 1999, 2001, 1998, 2000)}, 240);
    QCOMPARE(times(live.fin), QList<double>{minuteT(4)});
    QCOMPARE(times(held), (QList<double>{minuteT(1), minuteT(2), minuteT(3)}));
    // Widened from the delivered live candle: its open, the fetched close.
    QCOMPARE(held.back().o, 2000.0);
    QCOMPARE(held.back().c, 2000.0);
    QCOMPARE(held.back().src, QStringLiteral("srv"));
}

void TestChartLive::mergeKeepsNewestWithinLimit() {
    ChartLive live;
    std::vector<Bar> old;
    for (int m = 0; m < 1440; ++m)
        old.push_back(bar(m, 2000, 2001, 1999, 2000));
    // 1440 - 240 = 1200 is the oldest minute kept. The mark at 100 goes with its candle; 1200 sits
    // right on the edge and stays.
    live.smoothed = {minuteT(100), minuteT(1200), minuteT(1300)};
    // The answer below is empty, but old already holds minute 1439, so the live copy is no longer
    // needed and leaves fin.
    live.fin = {liveBar(1439, 2000)};

    const std::vector<Bar> held = live.merge(old, {}, 240);
    QCOMPARE(held.size(), 240u);
    QCOMPARE(held.front().t, minuteT(1200));
    QCOMPARE(held.back().t, minuteT(1439));
    QCOMPARE(live.smoothed, (std::set<double>{minuteT(1200), minuteT(1300)}));
    QVERIFY(live.fin.empty());

    // Candles arrive in any order and leave sorted; the later copy of a minute wins.
    ChartLive fresh;
    const std::vector<Bar> sorted =
        fresh.merge({}, {bar(2, 1, 1, 1, 1), bar(0, 1, 1, 1, 1), bar(2, 3, 3, 3, 3)}, 240);
    QCOMPARE(times(sorted), (QList<double>{minuteT(0), minuteT(2)}));
    QCOMPARE(sorted.back().c, 3.0);
}

QTEST_APPLESS_MAIN(TestChartLive)
#include "tst_chartlive.moc"
