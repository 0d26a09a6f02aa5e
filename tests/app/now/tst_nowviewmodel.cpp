/*
 * Runs as a Qt Test executable in which the test slots build their own StoreRig and NowViewModel,
 * so no state passes from one case to the next. Data goes from canned JSON through the rig into
 * the store, and the model is then read through its getters or a signal spy. Cases that check
 * published cards call open() first and refresh() after it, before reading the model. The rig is
 * declared ahead of the model, so the model is destroyed first, while the store it was given still
 * exists.
 */
#include "nowviewmodel.h"

#include "storerig.h"

#include <QSignalSpy>
#include <QtTest>

// The view model over a store on the virtual timeline: which form of each card it publishes
// for the store's state, and that it follows the tick only while its tab is selected.
class TestNowViewModel : public QObject {
    Q_OBJECT

private:
    // Brings the store to a loaded state. The loops start first so that there are requests to
    // answer. Each while repeats until answer() returns false, so the helper does not depend on
    // how often a path is requested. The two specific bodies go in before answerAll() deals with
    // the rest.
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
        // Checked before open(), while the store has received no answers; the same getter must
        // give cards afterwards.
        QCOMPARE(model.screen().content, int(NowScreen::Content::placeholder));
        open(rig, StoreRig::dayData({{"atasRunning", true}}), StoreRig::positionJson(0));
        model.refresh();
        QCOMPARE(model.screen().content, int(NowScreen::Content::cards));
        QVERIFY(!model.inPosition());
        QCOMPARE(model.status().chips.size(), 1);
        QVERIFY(model.screen().footer.startsWith(QStringLiteral("Обновлено ")));
        // The prefix check above would also pass with a dash in place of the time, so this rules
        // that form out.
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
        model.refresh();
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
        model.refresh();
        QVERIFY(model.inPosition());
        // The size is shown without its sign: a position of -2 gives "SHORT · 2", the direction
        // being carried by the arrow and the word.
        QVERIFY(model.position().pillText.startsWith(QStringLiteral("▼ SHORT · 2")));
    }

    void combinedViewHasNoSinglePosition() {
        StoreRig::Options options;
        // The instrument has to be set before the rig is constructed, since the rig takes the
        // options in its constructor.
        options.instrument = InstrumentChoice::all;
        StoreRig rig(options);
        NowViewModel model;
        model.setStore(rig.store.get());
        open(rig, StoreRig::dayData(), StoreRig::positionJson(0));
        model.refresh();
        QVERIFY(model.screen().combined);
        QCOMPARE(model.screen().instrumentLine, QStringLiteral("GC + MGC"));
        QVERIFY(!model.inPosition());
        QVERIFY(model.combined().cards.isEmpty());
    }

    void followsTheTickOnlyWhileSelected() {
        StoreRig rig;
        NowViewModel model;
        model.setStore(rig.store.get());
        open(rig, StoreRig::dayData(), StoreRig::positionJson(0));
        // Created after open(), so signals emitted during loading are not counted. The counts
        // below are cumulative: 0 after -1, 1 after 5, 2 after 6.
        QSignalSpy changed(&model, &NowViewModel::changed);
        model.setTick(-1);
        QCOMPARE(changed.count(), 0); // hidden: the tick stays −1
        model.setTick(5);
        QCOMPARE(changed.count(), 1);
        model.setTick(6);
        QCOMPARE(changed.count(), 2);
    }

    void sheetFlagsAndActions() {
        StoreRig rig;
        NowViewModel model;
        model.setStore(rig.store.get());
        QSignalSpy alarms(&model, &NowViewModel::showAlarmsChanged);
        model.setShowAlarms(true);
        // Setting the same value again must not emit, so two calls leave the count at 1.
        model.setShowAlarms(true);
        QCOMPARE(alarms.count(), 1);
        // The actions return nothing to check here, so their effect is read back from the store;
        // no data is loaded for them.
        model.openMarketTab();
        QCOMPARE(rig.store->tab(), 3);
        model.openTradeSheet(QStringLiteral("7|x"));
        QCOMPARE(rig.store->tradeSheet()->id, QStringLiteral("7|x"));
        model.openInstrument(QStringLiteral("MGC"));
        QCOMPARE(rig.store->instrument(), InstrumentChoice::mgc);
    }
};

// Supplies main() and runs the private slots as test cases. The .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestNowViewModel)
#include "tst_nowviewmodel.moc"
