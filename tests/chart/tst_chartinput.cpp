/*
 * Checks how a chart input is built from the store, how the view state turns an input into a
 * visible window, and when the source announces a change. The store tests start the store's loops,
 * feed JSON answers for the day, position and bars paths through a rig, and then read the result
 * of fromStore. The view state tests need no store and fill a ChartInput by hand. The last test
 * joins both sides: a source gets a store and a view state, and a spy counts its announcements.
 */
#include "chart/chartinput.h"
#include "chart/chartsource.h"
#include "chart/chartviewstate.h"
#include "chartfixtures.h"
#include "storerig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString data = QStringLiteral("/api/data");
const QString position = QStringLiteral("/api/position");
const QString barsPath = QStringLiteral("/api/bars");
constexpr double startEpoch = 1714557600; // 2024-05-01 10:00 UTC, the rig's start

// Bars lie one minute apart and each closes 0.5 above its open, so a run at the default price ends
// on a close of 2300.5. Ten bars from startEpoch - 600 have their last one at startEpoch - 60,
// just before the rig's start.
QJsonArray barRun(double from, int count, double price = 2300) {
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        list.append(QJsonObject{{"t", from + 60 * i},
                                {"o", price},
                                {"h", price + 1},
                                {"l", price - 1},
                                {"c", price + 0.5},
                                {"v", 10}});
    }
    return list;
}

// Builds a day answer with a filled long trade and a position of 1. Inserting an existing key
// replaces its value, so the caller's keys win over the defaults. The extra keys go in last at the
// top level, where a "live" or "openTrade" key would replace the whole merged object.
QJsonObject openDay(const QJsonObject& trade, const QJsonObject& live, const QJsonObject& extra) {
    QJsonObject t{{"dir", "LONG"}, {"filled", true}, {"openTk", "05-01 14:50"}};
    for (auto it = trade.begin(); it != trade.end(); ++it)
        t.insert(it.key(), it.value());
    QJsonObject l{{"cPos", 1}};
    for (auto it = live.begin(); it != live.end(); ++it)
        l.insert(it.key(), it.value());
    QJsonObject o{{"nowUtc", "2024-05-01 10:00:00"},
                  {"lastHbAgeSec", 2},
                  {"tradingDay", "2024-05-01"},
                  {"live", l},
                  {"openTrade", t}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

QByteArray json(const QJsonArray& a) {
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// test of the same name, which then runs once per row.
class TestChartInput : public QObject {
    Q_OBJECT

private slots:
    void noData() {
        // Nothing is answered here, so the input shows the store's state before any data: a dash
        // for the instrument and everything else empty.
        StoreRig rig;
        const ChartInput in = ChartInput::fromStore(*rig.store);
        QCOMPARE(in.instrument, QStringLiteral("—"));
        QVERIFY(in.bars.empty());
        QVERIFY(!in.price);
        QVERIFY(in.levels.empty());
        QVERIFY(in.orders.empty());
        QVERIFY(in.trades.empty());
    }

    void price_data() {
        QTest::addColumn<QJsonValue>("snapshotPrice");
        QTest::addColumn<QJsonValue>("livePrice");
        QTest::addColumn<bool>("withBars");
        QTest::addColumn<double>("expected"); // 0: none
        QTest::newRow("snapshot price")
            << QJsonValue(2310.5) << QJsonValue(2305.0) << true << 2310.5;
        // A price of 0 counts as missing, so the choice moves on to the live price.
        QTest::newRow("snapshot 0, live price")
            << QJsonValue(0) << QJsonValue(2305.0) << true << 2305.0;
        // A default QJsonValue is JSON null, so this row passes null for both prices. The last
        // bar's close is used instead: 2300 + 0.5.
        QTest::newRow("last close") << QJsonValue() << QJsonValue() << true << 2300.5;
        QTest::newRow("nothing") << QJsonValue() << QJsonValue() << false << 0.0;
    }
    void price() {
        QFETCH(QJsonValue, snapshotPrice);
        QFETCH(QJsonValue, livePrice);
        QFETCH(bool, withBars);
        QFETCH(double, expected);
        StoreRig rig;
        rig.store->startLoops();
        QJsonObject live{{"cPos", 0}};
        if (!livePrice.isUndefined())
            live.insert("price", livePrice);
        QVERIFY(rig.answer(data, StoreRig::dayData({{"live", live}})));
        QJsonObject snap;
        if (!snapshotPrice.isUndefined())
            snap.insert("price", snapshotPrice);
        QVERIFY(rig.answer(position, StoreRig::positionJson(0, snap)));
        if (withBars)
            QVERIFY(rig.answer(barsPath, json(barRun(startEpoch - 600, 10))));
        const ChartInput in = ChartInput::fromStore(*rig.store);
        // A missing price reads as 0 here, which matches the table's mark for none.
        QCOMPARE(in.price.value_or(0), expected);
        QCOMPARE(in.bars.empty(), !withBars);
    }

    void levels_data() {
        QTest::addColumn<QJsonObject>("levels");
        QTest::addColumn<QStringList>("kinds");
        // Levels without an "ok" key are accepted; only an explicit false drops them all, as the
        // next row shows.
        QTest::newRow("ok missing") << QJsonObject{{"vah", 2320}, {"poc", 2310}, {"val", 2300}}
                                    << QStringList{"VAH", "POC", "VAL"};
        QTest::newRow("ok false") << QJsonObject{{"ok", false}, {"vah", 2320}, {"poc", 2310}}
                                  << QStringList{};
        QTest::newRow("zero and missing dropped")
            << QJsonObject{{"ok", true}, {"vah", 0}, {"val", 2300}} << QStringList{"VAL"};
    }
    void levels() {
        QFETCH(QJsonObject, levels);
        QFETCH(QStringList, kinds);
        StoreRig rig;
        rig.store->startLoops();
        QVERIFY(rig.answer(data, StoreRig::dayData({{"levels", levels}})));
        const ChartInput in = ChartInput::fromStore(*rig.store);
        QStringList got;
        // Trend levels may be in the same list, so they are left out before comparing with the
        // kinds the answer sent.
        for (const ChartLevel& level : in.levels) {
            if (!isTrend(level.kind))
                got << raw(level.kind);
        }
        QCOMPARE(got, kinds);
    }

    void orders_data() {
        QTest::addColumn<QJsonObject>("trade");
        QTest::addColumn<QJsonObject>("live");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("entry, stop, target")
            << QJsonObject{{"entry", 2300}, {"sl", 2290}, {"tp", 2320}} << QJsonObject{}
            << QStringList{"en", "sl", "tp"};
        // A stop of 0 means there is no stop: its line is dropped and the other two keep their
        // order.
        QTest::newRow("stop 0") << QJsonObject{{"entry", 2300}, {"sl", 0}, {"tp", 2320}}
                                << QJsonObject{} << QStringList{"en", "tp"};
    }
    void orders() {
        QFETCH(QJsonObject, trade);
        QFETCH(QJsonObject, live);
        QFETCH(QStringList, keys);
        StoreRig rig;
        rig.store->startLoops();
        QVERIFY(rig.answer(data, openDay(trade, live, {})));
        const ChartInput in = ChartInput::fromStore(*rig.store);
        QStringList got;
        for (const ChartOrder& order : in.orders)
            got << lineKey(order.kind);
        QCOMPARE(got, keys);
        // Opened 14:50 Tashkent on the trading day: 09:50 UTC.
        QCOMPARE(in.entryT, std::optional<double>(startEpoch - 600));
        // Each order line starts at the time the trade was opened.
        for (const ChartOrder& order : in.orders)
            QCOMPARE(order.t, in.entryT);
    }

    void trades() {
        StoreRig rig;
        // Only the first two trades can be placed on the chart: the third has no opening time and
        // the fourth has an entry of 0. The kept ones also cover a lower-case direction, a missing
        // close, and opening times written both with a space and in ISO form with a Z.
        const QJsonArray trades{
            QJsonObject{{"dir", "long"},
                        {"entry", 2300},
                        {"exit", 2310},
                        {"net", 50},
                        {"openUtc", "2024-05-01 09:00:00"},
                        {"closeUtc", "2024-05-01 09:20:00"}},
            QJsonObject{
                {"dir", "SHORT"}, {"entry", 2300}, {"net", 0}, {"openUtc", "2024-05-01T09:30:00Z"}},
            QJsonObject{{"dir", "LONG"}, {"entry", 2300}, {"net", 10}},
            QJsonObject{{"dir", "LONG"}, {"entry", 0}, {"openUtc", "2024-05-01 09:40:00"}}};
        rig.store->startLoops();
        QVERIFY(rig.answer(data, StoreRig::dayData({{"trades", trades}})));
        const ChartInput in = ChartInput::fromStore(*rig.store);
        QCOMPARE(in.trades.size(), std::size_t(2));
        QVERIFY(in.trades[0].isLong);
        QVERIFY(in.trades[0].win);
        // Closed at 09:20, 40 minutes before the rig's start: 40 * 60 = 2400 seconds.
        QCOMPARE(in.trades[0].closeT, std::optional<double>(startEpoch - 2400));
        QCOMPARE(in.trades[0].exit, std::optional<double>(2310));
        QVERIFY(!in.trades[1].isLong);
        // A net result of exactly 0 is not a win.
        QVERIFY(!in.trades[1].win);
        QVERIFY(!in.trades[1].closeT);
        QCOMPARE(in.trades[1].openT, startEpoch - 1800);
    }

    void effectiveWindow_data() {
        QTest::addColumn<QVariant>("count");
        QTest::addColumn<bool>("withBars");
        QTest::addColumn<int>("expected");
        // Explicit counts are held between 15 and 1440. The upper bound does not depend on the
        // bars at hand: the next row gets 1440 with only 100 bars.
        QTest::newRow("5") << QVariant(5) << true << 15;
        QTest::newRow("3000") << QVariant(3000) << true << 1440;
        // An invalid QVariant stands for the automatic window, which is 60 when there are no bars
        // to go by.
        QTest::newRow("auto without bars") << QVariant() << false << 60;
        QTest::newRow("240") << QVariant(240) << false << 240;
    }
    void effectiveWindow() {
        QFETCH(QVariant, count);
        QFETCH(bool, withBars);
        QFETCH(int, expected);
        ChartViewState st;
        st.setInitialValue(count);
        ChartInput in;
        if (withBars)
            in.bars = ChartFixtures::minutes(startEpoch, 100);
        QCOMPARE(st.effectiveWindow(in), expected);
    }

    void viewStateOperations() {
        ChartViewState st(std::optional<int>(240));
        QSignalSpy changed(&st, &ChartViewState::changed);
        st.setCount(60);
        st.setOffset(12);
        st.setManual(true);
        st.forceLevel(QStringLiteral("VAH"));
        st.forceLevel(QStringLiteral("vah")); // not a raw value
        QCOMPARE(st.forcedRaw(), QStringList{"VAH"});
        // Reset goes back to the count given at construction, 240, and not to the automatic
        // window. It also clears the offset, the manual flag and the forced levels.
        st.reset();
        QCOMPARE(st.count(), std::optional<int>(240));
        QCOMPARE(st.offset(), 0);
        QVERIFY(!st.manual());
        QVERIFY(st.forced().empty());

        // Showing all levels is off at this point, so this call turns it on and the second one
        // turns it off.
        st.toggleShowAll();
        st.forceLevel(QStringLiteral("POC"));
        st.toggleShowAll(); // off: forced levels forgotten
        QVERIFY(st.forced().empty());
        st.forceLevel(QStringLiteral("POC"));
        st.toggleShowAll(); // on: kept
        QCOMPARE(st.forcedRaw(), QStringList{"POC"});

        st.setWindow(30);
        QCOMPARE(st.count(), std::optional<int>(30));
        // The count is taken after the first setWindow(30), so the same call again must leave it
        // as it is.
        const int before = int(changed.count());
        st.setWindow(30); // nothing changes, nothing announced
        QCOMPARE(int(changed.count()), before);
        // Trades are shown by default, so one toggle hides them.
        st.toggleShowTrades();
        QVERIFY(!st.showTrades());
    }

    void offScaleIgnoresPriceWhenScrolledBack() {
        ChartInput in;
        in.bars = ChartFixtures::minutes(startEpoch, 100); // 2000 … 2010
        in.price = 2060;
        // The bars span 2000 to 2010, so both levels lie far outside them: VAH 50 above and VAL
        // 100 below.
        in.levels = {{ChartLevelKind::vah, 2060}, {ChartLevelKind::val, 1900}};
        ChartViewState st(std::optional<int>(30));
        // At the newest bar the price pulls VAH into the band.
        auto off = st.offScaleLevels(in);
        QCOMPARE(off.size(), std::size_t(1));
        QCOMPARE(off[0].kind, ChartLevelKind::val);
        // Ten bars back the price no longer stretches the band, so VAH is off the scale as well.
        st.setOffset(10);
        off = st.offScaleLevels(in);
        QCOMPARE(off.size(), std::size_t(2));
        QCOMPARE(st.visibleBars(in).size(), std::size_t(30));
        // With 100 bars and an offset of 10, the last visible index is 100 - 1 - 10 = 89.
        QCOMPARE(st.visibleBars(in).back().t, in.bars[89].t);
        ChartInput empty;
        QVERIFY(st.offScaleLevels(empty).empty());
    }

    void sourceAnnouncesOnlyChanges() {
        // The rig is declared first and so destroyed last: the source goes before the view state
        // and the store whose pointers it was given.
        StoreRig rig;
        ChartViewState st;
        ChartSource source;
        source.setViewState(&st);
        QSignalSpy input(&source, &ChartSource::inputChanged);
        source.setStore(rig.store.get());
        rig.store->startLoops();
        QVERIFY(rig.answer(barsPath, json(barRun(startEpoch - 600, 10))));
        source.flush();
        QVERIFY(source.hasBars());
        // The exact number of announcements while loading is left open; it only serves as the base
        // for the comparison after the tick.
        const int afterBars = int(input.count());
        QVERIFY(afterBars >= 1);
        // The one-second tick with nothing new announces nothing.
        emit rig.store->clock()->tickChanged();
        source.flush();
        QCOMPARE(int(input.count()), afterBars);
        // The view state has no count of its own, and ten bars still give the automatic window of
        // 60.
        QCOMPARE(source.effectiveWindow(), 60);
        QVERIFY(source.accessibilityText().startsWith(QStringLiteral("График 1 минута, цена ")));
    }
};

QTEST_GUILESS_MAIN(TestChartInput)
#include "tst_chartinput.moc"
