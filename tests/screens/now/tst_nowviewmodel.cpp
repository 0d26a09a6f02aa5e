#include "screens/now/nowviewmodel.h"

#include "store/maintab.h"
#include "storerig.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Every card's change signal, by name, counted.
struct Spies {
    explicit Spies(NowViewModel& model) {
        const QMetaObject& meta = NowViewModel::staticMetaObject;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty p = meta.property(i);
            if (p.isWritable() || !p.hasNotifySignal())
                continue;
            spies.emplace_back(p.name(), std::make_unique<QSignalSpy>(&model, p.notifySignal()));
        }
    }
    QStringList fired() const {
        QStringList names;
        for (const auto& [name, spy] : spies)
            if (spy->count() > 0)
                names << QString::fromLatin1(name);
        return names;
    }
    void clear() {
        for (auto& entry : spies)
            entry.second->clear();
    }
    std::vector<std::pair<const char*, std::unique_ptr<QSignalSpy>>> spies;
};

constexpr qint64 hour = 3'600'000;

// A calendar answer of gold events: (name, minutes from the rig's start, importance).
QJsonObject nextInfo(const QList<std::tuple<const char*, int, int>>& events) {
    const qint64 start = 1714557600000; // 2024-05-01 10:00 UTC, the rig's start
    QJsonArray items;
    for (const auto& [name, minutes, importance] : events)
        items.append(QJsonObject{{"ms", start + minutes * 60'000},
                                 {"eventName", name},
                                 {"imp", importance},
                                 {"gold", true}});
    return {{"calendar", QJsonObject{{"items", items}}}};
}

} // namespace

// The view model over a store on the virtual timeline: which form of each card it publishes
// for the store's state, that each card's signal fires only when that card changed, and that a
// hidden tab does no work.
class TestNowViewModel : public QObject {
    Q_OBJECT

private:
    static QString balanceText(double balance) {
        AllTime::Totals totals;
        totals.balance = balance;
        return AllTimeBlock::balanceTile(totals).value;
    }

    static void open(StoreRig& rig, const QJsonObject& day, const QJsonObject& position) {
        rig.store->startLoops();
        while (rig.answer(QStringLiteral("/api/data"), day)) {
        }
        while (rig.answer(QStringLiteral("/api/position"), position)) {
        }
        rig.answerAll();
        rig.advance(1);
    }

private slots:
    void placeholderThenCards() {
        StoreRig rig;
        NowViewModel model;
        model.setStore(rig.store.get());
        model.setSettings(rig.settings.get());
        QCOMPARE(model.screen().content, int(NowView::Content::placeholder));
        open(rig, StoreRig::dayData({{"atasRunning", true}}), StoreRig::positionJson(0));
        model.flush();
        QCOMPARE(model.screen().content, int(NowView::Content::cards));
        QVERIFY(!model.inPosition());
        QCOMPARE(model.status().chips.size(), 1);
        QVERIFY(model.screen().footer.startsWith(QStringLiteral("Обновлено ")));
        QVERIFY(!model.screen().footer.contains(QStringLiteral("Обновлено —")));
    }

    void openPositionShowsTheCard() {
        StoreRig rig;
        NowViewModel model;
        model.setStore(rig.store.get());
        open(rig, StoreRig::dayData(),
             StoreRig::positionJson(1, {{"price", 2988.4},
                                        {"openPnl", 33.0},
                                        {"avgPrice", 2985.1},
                                        {"dir", "LONG"},
                                        {"entry", 2985.1},
                                        {"sl", 2980.0},
                                        {"tp", 2995.0}}));
        model.flush();
        QVERIFY(model.inPosition());
        QVERIFY(model.inTrade().text.endsWith(QStringLiteral(" · в сделке")));
        QVERIFY(model.position().pillText.startsWith(QStringLiteral("▲ LONG")));
    }

    void shortPositionShowsTheCard() {
        StoreRig rig;
        NowViewModel model;
        model.setStore(rig.store.get());
        open(rig,
             StoreRig::dayData({{"live", QJsonObject{{"cPos", -2},
                                                     {"dir", "SHORT"},
                                                     {"entry", 2984.0},
                                                     {"sl", 2988.8},
                                                     {"tp", 2974.0}}}}),
             StoreRig::positionJson(-2, {{"price", 2988.3},
                                         {"openPnl", -86.0},
                                         {"avgPrice", 2984.0},
                                         {"dir", "SHORT"},
                                         {"entry", 2984.0},
                                         {"sl", 2988.8},
                                         {"tp", 2974.0}}));
        model.flush();
        QVERIFY(model.inPosition());
        QVERIFY(model.position().pillText.startsWith(QStringLiteral("▼ SHORT · 2")));
    }

    void combinedViewHasNoSinglePosition() {
        StoreRig::Options options;
        options.instrument = InstrumentChoice::all;
        StoreRig rig(options);
        NowViewModel model;
        model.setStore(rig.store.get());
        open(rig, StoreRig::dayData(), StoreRig::positionJson(0));
        model.flush();
        QVERIFY(model.screen().combined);
        QCOMPARE(model.screen().instrumentLine, QStringLiteral("GC + MGC"));
        QVERIFY(!model.inPosition());
        QVERIFY(model.combined().cards.isEmpty());
    }

    // A tick that moves nothing a card shows publishes nothing; one that moves a shown age
    // publishes that card alone.
    void tickPublishesOnlyWhatMoved() {
        StoreRig rig;
        NowViewModel model;
        model.setStore(rig.store.get());
        open(rig, StoreRig::dayData(), StoreRig::positionJson(0));
        model.flush();
        // Let the ages settle on whole seconds.
        rig.store->clock()->advance();
        model.flush();

        // A tick whose second brings nothing new publishes nothing.
        Spies spies(model);
        rig.store->clock()->advance();
        model.flush();
        QCOMPARE(spies.fired(), QStringList());

        // A second later the ages move; the cards that read no clock stay quiet.
        rig.advance(1);
        rig.store->clock()->advance();
        model.flush();
        const QStringList afterTick = spies.fired();
        for (const char* card : {"risk", "curve", "inPosition", "position", "combined"})
            QVERIFY2(!afterTick.contains(QLatin1String(card)), card);
    }

    // The all-time block reads the whole trade history: it is built once per day-data answer,
    // not on the ticks and position answers between them. The clock still moves the balance
    // tile once the account's balance is older than 120 s.
    void allTimeBlockIsBuiltOncePerAnswer() {
        StoreRig rig;
        NowViewModel model;
        model.setStore(rig.store.get());
        const QString at =
            rig.timeline.wall().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QJsonObject day = StoreRig::dayData(
            {{"account", QJsonObject{{"balance", 5000.0}, {"portfolioAtUtc", at}}},
             {"limits", QJsonObject{{"dayBalanceStart", 1000.0}}},
             {"stats", QJsonObject{{"realized", 10.0}}},
             {"trades", QJsonArray{QJsonObject{{"net", 12.0}, {"closeUtc", at}}}}});
        open(rig, day, StoreRig::positionJson(0));
        model.flush();
        QCOMPARE(model.allTimeBuilds(), 1);
        const QString firstLast = model.wait().lastMoney;
        const QString fresh = model.allTime().balance.value;
        QCOMPARE(fresh, balanceText(5000));

        // Ticks and position answers: nothing new for the block.
        QSignalSpy allTime(&model, &NowViewModel::allTimeChanged);
        for (int i = 0; i < 10; ++i) {
            rig.advance(1);
            while (rig.answer(QStringLiteral("/api/position"), StoreRig::positionJson(0))) {
            }
            rig.store->clock()->advance();
            model.flush();
        }
        QCOMPARE(model.allTimeBuilds(), 1);
        QCOMPARE(allTime.count(), 0);

        // Past its 120 s the account's balance gives way to the start plus the day's P&L, on
        // the tick and without a rebuild.
        rig.advance(115);
        rig.store->clock()->advance();
        model.flush();
        QCOMPARE(model.allTime().balance.value, balanceText(1010));
        QCOMPARE(allTime.count(), 1);
        QCOMPARE(model.allTimeBuilds(), 1);

        // A new answer is built once, whatever else arrives with it.
        while (rig.pendingCount(QStringLiteral("/api/data")) == 0)
            rig.advance(1);
        QJsonObject next = day;
        next.insert("trades", QJsonArray{QJsonObject{{"net", 12.0}, {"closeUtc", at}},
                                         QJsonObject{{"net", -4.0}, {"closeUtc", at}}});
        while (rig.answer(QStringLiteral("/api/data"), next)) {
        }
        rig.store->clock()->advance();
        model.flush();
        QCOMPARE(model.allTimeBuilds(), 2);
        // The wait card's last trade is the new answer's too.
        const DashboardStore& store = *rig.store;
        QCOMPARE(model.wait(), WaitCard::view(*store.data(), store.position(), store.now(),
                                              store.dataAt(), store.positionAt()));
        QVERIFY(model.wait().hasLast);
        QVERIFY(model.wait().lastMoney != firstLast);
        QCOMPARE(model.curve().value<AllTime::Curve>().points.size(), std::size_t(2));
    }

    // A burst of store signals is one evaluation, and an evaluation with equal values emits
    // nothing.
    void unchangedRefreshPublishesNothing() {
        StoreRig rig;
        NowViewModel model;
        model.setStore(rig.store.get());
        open(rig, StoreRig::dayData(), StoreRig::positionJson(0));
        model.flush();
        Spies spies(model);
        emit rig.store->marketsChanged();
        emit rig.store->infoChanged();
        model.flush();
        QCOMPARE(spies.fired(), QStringList());
    }

    // Entering a position swaps the status card for the in-trade one and publishes both, the
    // wait card's removal and the position card.
    void enteringAPositionPublishesTheSwappedCards() {
        StoreRig rig;
        NowViewModel model;
        model.setStore(rig.store.get());
        open(rig, StoreRig::dayData(), StoreRig::positionJson(0));
        model.flush();
        Spies spies(model);
        const QJsonObject position = StoreRig::positionJson(1, {{"price", 2988.4},
                                                                {"openPnl", 33.0},
                                                                {"avgPrice", 2985.1},
                                                                {"dir", "LONG"},
                                                                {"entry", 2985.1},
                                                                {"sl", 2980.0},
                                                                {"tp", 2995.0}});
        rig.advance(2);
        while (rig.answer(QStringLiteral("/api/position"), position)) {
        }
        model.flush();
        QVERIFY(model.inPosition());
        const QStringList fired = spies.fired();
        for (const char* card : {"inPosition", "status", "inTrade", "wait", "position"})
            QVERIFY2(fired.contains(QLatin1String(card)), card);
        QVERIFY(!fired.contains(QStringLiteral("risk")));
    }

    // The next sessions keep their rows: a new answer or minute changes only the rows whose
    // texts moved, and a new next event takes the old one's place alone.
    void nextSessionsChangeInPlace_data() {
        QTest::addColumn<QJsonObject>("info");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QList<int>>("changedRows");
        QTest::addColumn<int>("replaced");

        QTest::newRow("one event's importance")
            << nextInfo({{"CPI", 30, 3}}) << 0 << QList<int>{0} << 0;
        QTest::newRow("a minute passes")
            << nextInfo({{"CPI", 30, 2}}) << 60 << QList<int>{0, 1} << 0;
        QTest::newRow("another event is next")
            << nextInfo({{"PPI", 10, 2}, {"CPI", 30, 2}}) << 0 << QList<int>{} << 1;
    }

    void nextSessionsChangeInPlace() {
        QFETCH(QJsonObject, info);
        QFETCH(int, seconds);
        QFETCH(QList<int>, changedRows);
        QFETCH(int, replaced);

        StoreRig rig;
        NowViewModel model;
        model.setStore(rig.store.get());
        open(rig, StoreRig::dayData(), StoreRig::positionJson(0));
        const qint64 now = rig.store->now().toMSecsSinceEpoch();
        const QJsonObject london{{"key", "london"},
                                 {"name", "Лондон"},
                                 {"nextMs", now + hour},
                                 {"nextAction", "закрытие"},
                                 {"color", "#AF52DE"}};
        rig.store->refreshMarkets();
        QVERIFY(rig.answer(QStringLiteral("/api/markets"),
                           QJsonObject{{"nowMs", now}, {"rows", QJsonArray{london}}}));
        const auto sendInfo = [&](const QJsonObject& body) {
            rig.store->refreshInfo();
            return rig.answer(QStringLiteral("/api/info"), body);
        };
        QVERIFY(sendInfo(nextInfo({{"CPI", 30, 2}})));
        model.flush();
        QCOMPARE(model.nextRowViews().size(), std::size_t(2));

        QAbstractListModel* rows = model.nextRows();
        QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
        QSignalSpy added(rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(rows, &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(rows, &QAbstractItemModel::modelReset);
        QVERIFY(sendInfo(info));
        if (seconds)
            rig.advance(seconds);
        model.flush();

        QList<int> rowsChanged;
        for (const QList<QVariant>& args : changed)
            if (args.at(2).value<QList<int>>().contains(RowListBase::RowRole))
                for (int row = args.at(0).toModelIndex().row();
                     row <= args.at(1).toModelIndex().row(); ++row)
                    if (!rowsChanged.contains(row))
                        rowsChanged << row;
        std::sort(rowsChanged.begin(), rowsChanged.end());
        QCOMPARE(rowsChanged, changedRows);
        QCOMPARE(added.count(), replaced);
        QCOMPARE(removed.count(), replaced);
        QCOMPARE(moved.count() + reset.count(), 0);
        // The London row stays the same row throughout.
        QCOMPARE(model.nextRowViews().back().title, QStringLiteral("Лондон закрытие"));
    }

    // A hidden tab neither evaluates on the tick nor on store signals; shown again, it catches
    // up at once.
    void hiddenTabDoesNoWork() {
        StoreRig rig;
        NowViewModel model;
        model.setStore(rig.store.get());
        open(rig, StoreRig::dayData({{"atasRunning", true}}), StoreRig::positionJson(0));
        model.flush();
        model.setActive(false);
        Spies spies(model);
        for (int i = 0; i < 20 && rig.pendingCount(QStringLiteral("/api/data")) == 0; ++i)
            rig.advance(1);
        while (
            rig.answer(QStringLiteral("/api/data"), StoreRig::dayData({{"atasRunning", false}}))) {
        }
        QTRY_VERIFY_WITH_TIMEOUT(rig.store->data() && rig.store->data()->atasRunning == false,
                                 QM_TEST_WAIT_MS);
        rig.store->clock()->advance();
        QCoreApplication::processEvents();
        model.flush();
        QCOMPARE(spies.fired(), QStringList());
        model.setActive(true);
        QVERIFY(spies.fired().contains(QStringLiteral("status")));
    }

    void sheetFlagsAndActions() {
        StoreRig rig;
        NowViewModel model;
        model.setStore(rig.store.get());
        QSignalSpy alarms(&model, &NowViewModel::showAlarmsChanged);
        model.setShowAlarms(true);
        model.setShowAlarms(true);
        QCOMPARE(alarms.count(), 1);
        model.openMarketTab();
        QCOMPARE(rig.store->tab(), int(MainTab::Market));
        model.openTradeSheet(QStringLiteral("7|x"));
        QCOMPARE(rig.store->tradeSheet()->id, QStringLiteral("7|x"));
        model.openInstrument(QStringLiteral("MGC"));
        QCOMPARE(rig.store->instrument(), InstrumentChoice::mgc);
    }
};

QTEST_MAIN(TestNowViewModel)
#include "tst_nowviewmodel.moc"
