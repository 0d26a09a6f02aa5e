/*
 * Drives the Signals view model through a DashboardStore whose requests the rig answers with
 * prepared JSON. show() carries one day all the way through: refresh, answer, the store's change
 * signal, then a turn of the event loop in which the view model updates. Afterwards the tests read
 * its properties and count its notifications. The store has to be set before the first show(), and
 * each test creates its own rig and view model, so no state passes between them.
 */
#include "screens/signals/signalsviewmodel.h"

#include "storerig.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString dataPath = QStringLiteral("/api/data");

// Without a net the key is left out of the object, not written as null, as for a signal that has
// no result yet.
QJsonObject signalJson(qint64 idx, qint64 ms, const char* outcome, double entry,
                       std::optional<double> net = std::nullopt) {
    QJsonObject o{
        {"idx", idx}, {"ms", ms}, {"dir", "LONG"}, {"outcome", outcome}, {"entry", entry}};
    if (net)
        o.insert("net", *net);
    return o;
}

QJsonObject tradeJson(qint64 idx, double entry, double net) {
    return {{"idx", idx},
            {"dir", "LONG"},
            {"entry", entry},
            {"exit", entry + 2},
            {"net", net},
            {"qty", 1},
            {"closeUtc", "2024-05-01 09:00:00"},
            {"via", "TP"}};
}

// The trading day is the date of t0, so signals placed at t0 and seconds later all count as inside
// it.
QJsonObject day(const QJsonArray& signalList, const QJsonArray& trades = {}) {
    return StoreRig::dayData(
        {{"tradingDay", "2024-05-01"}, {"signals", signalList}, {"trades", trades}});
}

// The store shows this day.
bool show(StoreRig& rig, const QJsonObject& body) {
    // The spy is attached before the refresh so that the change cannot be missed. Failures are
    // returned as false, and the callers wrap show() in QVERIFY, which stops the test itself.
    QSignalSpy published(rig.store.get(), &DashboardStore::dataChanged);
    rig.store->refreshData();
    if (!rig.answer(dataPath, body))
        return false;
    if (!QTest::qWaitFor([&] { return published.count() > 0; }, QM_TEST_WAIT_MS))
        return false;
    // The view models take the change at the end of the turn.
    QCoreApplication::processEvents();
    return true;
}

const qint64 t0 = 1714554000000; // 2024-05-01 09:00 UTC

} // namespace

class TestSignalsViewModel : public QObject {
    Q_OBJECT
private slots:
    void segmentStaysSelected();
    void tradeOpensOnlyAfterTheSheetHasGone();
    void sheetFollowsTheSignal();
    void publishesOnlyWhatChanged();
    void hiddenDoesNoWork();
};

void TestSignalsViewModel::segmentStaysSelected() {
    // Declared before the view model and so destroyed after it: the store outlives the object that
    // was given its pointer.
    StoreRig rig;
    SignalsViewModel vm;
    vm.setStore(rig.store.get());
    // With a store but no data yet, the content is the placeholder and the caption has no value,
    // unlike the "0" text of an empty day.
    QCOMPARE(vm.content(), SignalsViewModel::Placeholder);
    QVERIFY(!vm.caption().isValid());

    QVERIFY(
        show(rig, day({signalJson(1, t0, "pending", 100), signalJson(2, t0 + 1000, "trade", 101),
                       signalJson(3, t0 + 2000, "rejected", 102)})));
    QCOMPARE(vm.content(), SignalsViewModel::List);
    QCOMPARE(vm.caption().toString(), QStringLiteral("3 за торговый день · что стало с каждым"));
    QCOMPARE(vm.rows()->rowCount(), 3);

    QSignalSpy segChanged(&vm, &SignalsViewModel::segChanged);
    vm.select(3);
    // Neither the selection nor the signal count may move for an index that has no segment.
    vm.select(7); // outside the control: ignored
    QCOMPARE(vm.seg(), 3);
    QCOMPARE(segChanged.count(), 1);
    // Applies the pending selection at once, so the row count can be read without waiting for the
    // event loop.
    vm.flush();
    QCOMPARE(vm.rows()->rowCount(), 1);

    // The pending signal was refused: the segment stays, now empty.
    QVERIFY(
        show(rig, day({signalJson(1, t0, "rejected", 100), signalJson(2, t0 + 1000, "trade", 101),
                       signalJson(3, t0 + 2000, "rejected", 102)})));
    QCOMPARE(vm.seg(), 3);
    QCOMPARE(vm.content(), SignalsViewModel::EmptyList);
    QCOMPARE(vm.emptyTitle(), QStringLiteral("Здесь пусто"));
    const QVariantList segments = vm.segments();
    QCOMPARE(segments.size(), 4);
    // Signals 1 and 3 are now both rejected, hence 2 here and 0 in the pending segment that is
    // still selected.
    QCOMPARE(segments[2].toMap().value("count").toInt(), 2);
    QCOMPARE(segments[3].toMap().value("count").toInt(), 0);
}

void TestSignalsViewModel::tradeOpensOnlyAfterTheSheetHasGone() {
    StoreRig rig;
    SignalsViewModel vm;
    vm.setStore(rig.store.get());
    // The trade's entry and net are slightly off the signal's (2345.62 against 2345.6, 25.004
    // against 25.0), so the link relies on a tolerant match.
    QVERIFY(show(rig,
                 day({signalJson(1, t0, "trade", 2345.6, 25.0)}, {tradeJson(4, 2345.62, 25.004)})));

    vm.openSignal(0);
    QVERIFY(vm.sheetShown());
    QVERIFY(vm.sheetView().found());
    QVERIFY(vm.sheetView().tradeId);
    // Copied now, because the sheet is closed before the id is used again.
    const QString tradeId = *vm.sheetView().tradeId;

    QSignalSpy tradeSheet(rig.store.get(), &DashboardStore::tradeSheetChanged);
    vm.openTradeFromSheet(tradeId);
    QVERIFY(!vm.sheetShown());         // the signal sheet is asked to close ...
    QVERIFY(!rig.store->tradeSheet()); // ... and the trade sheet waits for it
    QCOMPARE(tradeSheet.count(), 0);

    // Reports that the sheet has really gone. Only this second step hands the remembered trade to
    // the store, so the two sheets are never up together.
    vm.sheetDismissed();
    QCOMPARE(rig.store->tradeSheet(), std::optional(SheetID{tradeId}));
    QVERIFY(!vm.jumpTo());

    // Closing the sheet by hand opens no trade, and never an old one again.
    rig.store->setTradeSheet(std::nullopt);
    vm.openSignal(0);
    // The remembered trade was used up by the first dismissal, so this one has nothing to open.
    vm.sheetDismissed();
    QVERIFY(!vm.sheetShown());
    QVERIFY(!rig.store->tradeSheet());
    vm.sheetDismissed();
    QVERIFY(!rig.store->tradeSheet());

    // The hand-off needs the sheet up.
    vm.openTradeFromSheet(tradeId);
    // The request came with no signal sheet up and was dropped at once, not kept for a later
    // dismissal.
    vm.sheetDismissed();
    QVERIFY(!rig.store->tradeSheet());
}

void TestSignalsViewModel::sheetFollowsTheSignal() {
    StoreRig rig;
    SignalsViewModel vm;
    vm.setStore(rig.store.get());
    QVERIFY(show(rig, day({signalJson(1, t0, "pending", 2345.6)})));
    vm.openSignal(0);
    QCOMPARE(vm.sheetView().pillLabel, QStringLiteral("Ждёт"));

    // The waiting signal became a trade: same sheet, new outcome; the list's row changes in
    // place rather than the list starting over.
    QSignalSpy reset(vm.rows(), &QAbstractItemModel::modelReset);
    QSignalSpy rowChanged(vm.rows(), &QAbstractItemModel::dataChanged);
    QVERIFY(
        show(rig, day({signalJson(1, t0, "trade", 2345.6, 25.0)}, {tradeJson(4, 2345.6, 25.0)})));
    // The row is recognised as the same signal although its outcome changed: one in-place change
    // and no model reset.
    QCOMPARE(reset.count(), 0);
    QCOMPARE(rowChanged.count(), 1);
    QVERIFY(vm.sheetShown());
    QVERIFY(vm.sheetView().found());
    QCOMPARE(vm.sheetView().pillLabel, QStringLiteral("Сделка"));
    QVERIFY(vm.sheetView().tradeId);

    // Gone from the data: the not-found card, the sheet stays up.
    QVERIFY(show(rig, day({signalJson(2, t0 + 5000, "pending", 2350)})));
    QVERIFY(vm.sheetShown());
    QVERIFY(!vm.sheetView().found());
    QCOMPARE(vm.sheetView().title, QStringLiteral("Сигнал · —"));
}

void TestSignalsViewModel::publishesOnlyWhatChanged() {
    StoreRig rig;
    SignalsViewModel vm;
    vm.setStore(rig.store.get());
    const QJsonObject first = day({signalJson(1, t0, "pending", 100)});
    QVERIFY(show(rig, first));

    // The order of this list gives the positions in the expected counts below. The spies are held
    // by pointer because a QSignalSpy cannot be copied into a list.
    const QList<QSignalSpy*> spies{new QSignalSpy(&vm, &SignalsViewModel::contentChanged),
                                   new QSignalSpy(&vm, &SignalsViewModel::captionChanged),
                                   new QSignalSpy(&vm, &SignalsViewModel::segmentsChanged),
                                   new QSignalSpy(&vm, &SignalsViewModel::refusalsChanged),
                                   new QSignalSpy(&vm, &SignalsViewModel::emptyChanged),
                                   new QSignalSpy(&vm, &SignalsViewModel::noDataReasonChanged),
                                   new QSignalSpy(&vm, &SignalsViewModel::sheetChanged),
                                   new QSignalSpy(vm.rows(), &QAbstractItemModel::dataChanged),
                                   new QSignalSpy(vm.rows(), &QAbstractItemModel::rowsInserted)};
    const auto counts = [&] {
        QList<int> c;
        for (QSignalSpy* spy : spies)
            c << int(spy->count());
        return c;
    };
    const QList<int> nothing(spies.size(), 0);

    // The same day again: nothing is announced.
    QVERIFY(show(rig, first));
    // show() succeeds only if the store announced the data again, so the silence comes from the
    // view model comparing old and new values.
    QCOMPARE(counts(), nothing);

    // A second signal: the caption, the counts and the list move (one row arrives, nothing
    // starts over); the rest stays quiet.
    QVERIFY(show(rig,
                 day({signalJson(1, t0, "pending", 100), signalJson(2, t0 + 1000, "trade", 101)})));
    // The non-zero positions are the caption, the segments and rowsInserted. The counts are
    // running totals, but they were all zero just before, so they belong to this change alone.
    QCOMPARE(counts(), (QList<int>{0, 1, 1, 0, 0, 0, 0, 0, 1}));
    qDeleteAll(spies);
}

void TestSignalsViewModel::hiddenDoesNoWork() {
    StoreRig rig;
    SignalsViewModel vm;
    vm.setStore(rig.store.get());
    QVERIFY(show(rig, day({signalJson(1, t0, "pending", 100)})));
    QCOMPARE(vm.rows()->rowCount(), 1);

    // Hidden, the tab keeps what it showed, however often the data change ...
    vm.setActive(false);
    // Attached after the first row was shown and the tab hidden, so these spies count only what
    // happens from here on.
    QSignalSpy inserted(vm.rows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy caption(&vm, &SignalsViewModel::captionChanged);
    QVERIFY(show(rig,
                 day({signalJson(1, t0, "pending", 100), signalJson(2, t0 + 1000, "trade", 101)})));
    QVERIFY(
        show(rig, day({signalJson(1, t0, "pending", 100), signalJson(2, t0 + 1000, "trade", 101),
                       signalJson(3, t0 + 2000, "rejected", 102)})));
    // show() also runs the event loop, so an update that was merely delayed would already have
    // been counted here.
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(caption.count(), 0);
    QCOMPARE(vm.rows()->rowCount(), 1);

    // ... and catches up once, when shown.
    vm.setActive(true);
    // Signals 2 and 3 are both newer than 1 and land next to each other at the top, so the two
    // missed rows arrive as a single insertion. No event loop runs in between: setActive(true)
    // updates before it returns.
    QCOMPARE(inserted.count(), 1);
    // The caption goes straight from 1 to 3 signals; the skipped state with 2 is never announced.
    QCOMPARE(caption.count(), 1);
    QCOMPARE(vm.rows()->rowCount(), 3);
}

QTEST_MAIN(TestSignalsViewModel)
#include "tst_signalsviewmodel.moc"
