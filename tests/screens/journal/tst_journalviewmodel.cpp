/*
 * Drives JournalViewModel from a DashboardStore whose requests go to a fake transport, so each
 * answer arrives when the test gives it. The usual path is a store request, an answer, a wait for
 * the store's signal, then flush() on the model before its rows are read. Day data and run
 * summaries share one path and are told apart by the `file` query item. The last test covers
 * PullRefresh, which chains two requests on the same store.
 */
#include "screens/journal/journalviewmodel.h"

#include "storerig.h"
#include "ui/pullrefresh.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString dataPath = QStringLiteral("/api/data");
const QString journalPath = QStringLiteral("/api/journal-days");
const QString filesPath = QStringLiteral("/api/files");
const QString runName = QStringLiteral("decisions_20240501_043015.csv");

// Neither "hist" nor "cat" is set, so these are live rows that appear under "all" and in no other
// segment.
QJsonObject feedRow(qint64 idx, const QString& tk, const QString& msg) {
    return {{"idx", idx}, {"tk", tk}, {"et", "05-01 00:00:00"}, {"kind", "decision"}, {"msg", msg}};
}

QJsonObject day(const QJsonArray& feed) {
    return StoreRig::dayData({{"tradingDay", "2024-05-01"}, {"feed", feed}});
}

QJsonArray threeRows() {
    return {feedRow(3, "05-01 09:03:00", "c"), feedRow(2, "05-01 09:02:00", "b"),
            feedRow(1, "05-01 09:01:00", "a")};
}

bool show(StoreRig& rig, const QJsonObject& body) {
    // The spy exists before the refresh starts, so a publication cannot slip past it.
    QSignalSpy published(rig.store.get(), &DashboardStore::dataChanged);
    rig.store->refreshData();
    if (!rig.answer(dataPath, body))
        return false;
    // Waits for the store alone; the caller still has to flush the model. The store signals even
    // when the body equals the last one, which the unchanged-poll check relies on.
    return QTest::qWaitFor([&] { return published.count() > 0; }, QM_TEST_WAIT_MS);
}

// Pending summary requests: day-data requests that name a file.
int summaryRequests(const StoreRig& rig) {
    int n = 0;
    for (const auto& p : rig.pending(dataPath))
        if (!QUrlQuery(p.request.url).queryItemValue(QStringLiteral("file")).isEmpty())
            ++n;
    return n;
}

bool answerSummary(StoreRig& rig, const QJsonObject& body) {
    // Answers by request id, not by path, because a plain day-data request may be waiting on the
    // same path. Takes the first summary request found and returns false if there is none.
    for (const auto& p : rig.pending(dataPath))
        if (!QUrlQuery(p.request.url).queryItemValue(QStringLiteral("file")).isEmpty())
            return rig.transport.answer(
                p.id, FakeTransport::json(QJsonDocument(body).toJson(QJsonDocument::Compact)));
    return false;
}

QStringList ids(const JournalViewModel& vm) {
    QStringList out;
    for (const auto& r : vm.feedRows())
        out << r.id;
    return out;
}

} // namespace

class TestJournalViewModel : public QObject {
    Q_OBJECT
private slots:
    void feedFollowsStoreAndViewState();
    void newHeadRowIsInsertedNotReset();
    void runsListAndToggle();
    void summaryLoadIsGuarded();
    void badNameSendsNothing();
    void closingDuringLoadDropsTheAnswer();
    void pullRefreshThenJournalDays();
};

void TestJournalViewModel::feedFollowsStoreAndViewState() {
    StoreRig rig;
    JournalViewModel vm;
    vm.setStore(rig.store.get());
    QCOMPARE(vm.content(), JournalViewModel::Placeholder);

    QJsonArray feed = threeRows();
    QJsonObject old = feedRow(0, "05-01 08:00:00", "history");
    old.insert("hist", true);
    old.insert("cat", "entries");
    feed.append(old);
    QVERIFY(show(rig, day(feed)));
    // Stands between the store's publication and the reads, so the checks do not depend on when
    // the model would update by itself.
    vm.flush();
    QCOMPARE(vm.content(), JournalViewModel::Journal);
    QCOMPARE(vm.historyLabel(), QStringLiteral("Прогрев по истории (1)"));
    QCOMPARE(ids(vm), (QStringList{"i3", "i2", "i1"}));
    // Before any measurement: three estimated rows and two hairlines.
    QCOMPARE(vm.windowHeight(), 3 * 94 + 1.0);
    // The measured height replaces the estimate for this row alone: 3 × 94 + 1 = 283 becomes 60 +
    // 188 + 1 = 249.
    vm.setRowHeight(0, 60);
    QCOMPARE(vm.windowHeight(), 60 + 2 * 94 + 1.0);

    // "Входы" holds only a history row: shown with the switch off.
    vm.select(1);
    QCOMPARE(ids(vm), QStringList{"i0"});
    vm.select(0);
    vm.setShowHist(true);
    QCOMPARE(ids(vm), (QStringList{"i3", "i2", "i1", "i0"}));

    // An expanded row stays expanded through a new poll and a segment change.
    vm.toggleRow(1);
    QVERIFY(vm.feedRows()[1].expanded);
    QVERIFY(show(rig, day(feed)));
    vm.flush();
    // The expanded row, i2, has no category and is not listed in this segment, so its state has to
    // outlive its place in the list.
    vm.select(1);
    vm.select(0);
    QVERIFY(vm.feedRows()[1].expanded);
    vm.toggleRow(1);
    QVERIFY(!vm.feedRows()[1].expanded);

    // A poll that changes nothing publishes nothing.
    QSignalSpy frame(&vm, &JournalViewModel::feedFrameChanged);
    QSignalSpy rows(vm.feed(), &QAbstractItemModel::dataChanged);
    // show() succeeds only if the store published, so the zero counts below mean the model found
    // no difference, not that no poll came.
    QVERIFY(show(rig, day(feed)));
    vm.flush();
    QCOMPARE(frame.count(), 0);
    QCOMPARE(rows.count(), 0);
}

void TestJournalViewModel::newHeadRowIsInsertedNotReset() {
    StoreRig rig;
    JournalViewModel vm;
    vm.setStore(rig.store.get());
    QVERIFY(show(rig, day(threeRows())));
    vm.flush();
    QVERIFY(!vm.headArrived(false)); // the window came on screen scrolled down: noted only

    // Both spies start after the first fill, so they record the second poll alone.
    QSignalSpy reset(vm.feed(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(vm.feed(), &QAbstractItemModel::rowsInserted);
    QJsonArray feed = threeRows();
    feed.prepend(feedRow(4, "05-01 09:04:00", "d"));
    QVERIFY(show(rig, day(feed)));
    vm.flush();
    QCOMPARE(reset.count(), 0);
    QCOMPARE(inserted.count(), 1);
    // Arguments 1 and 2 of rowsInserted are the first and last new row; 0 and 0 mean a single row
    // at the front. A reset would make a view rebuild its rows and could lose the scroll position.
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(inserted.at(0).at(2).toInt(), 0);
    QCOMPARE(vm.headId(), QStringLiteral("i4"));
    // Scrolled down: the new head is only recorded, and returning to the top does not jump.
    QVERIFY(!vm.headArrived(false));
    // True needs both a position at the top and a head not noted before. i4 was noted by the call
    // above, so this returns false, while i5 below is new at the top and returns true.
    QVERIFY(!vm.headArrived(true));

    feed.prepend(feedRow(5, "05-01 09:05:00", "e"));
    QVERIFY(show(rig, day(feed)));
    vm.flush();
    QVERIFY(vm.headArrived(true));
}

void TestJournalViewModel::runsListAndToggle() {
    StoreRig rig;
    JournalViewModel vm;
    vm.setStore(rig.store.get());
    QVERIFY(show(rig, day(threeRows())));
    vm.flush();
    // Day data does not fill the run list; that comes from the journal-days request made below.
    QCOMPARE(vm.dayCount(), 0);
    QVERIFY(!vm.runsTotal().isValid());

    QJsonArray days;
    // Four days, newest first, with one run each: one day over the three listed by default, so the
    // toggle appears.
    for (int d = 4; d >= 1; --d) {
        const QString date = QStringLiteral("2024-04-0%1").arg(d);
        days.append(QJsonObject{
            {"date", date},
            {"trades", 1},
            {"pnl", 10},
            {"runs", QJsonArray{QJsonObject{
                         {"name", QStringLiteral("decisions_2024040%1_090000.csv").arg(d)}}}}});
    }
    rig.store->fetchJournalDays();
    QVERIFY(rig.answer(journalPath, QJsonObject{{"days", days}}));
    rig.answerAll();
    QTRY_COMPARE_WITH_TIMEOUT(vm.dayCount(), 4, QM_TEST_WAIT_MS);
    QCOMPARE(vm.runsTotal().toString(), QStringLiteral("4 запуска"));
    QCOMPARE(int(vm.dayRows().size()), 3);
    QCOMPARE(vm.daysToggle().toString(), QStringLiteral("Показать все дни (4)"));
    vm.toggleDays();
    QCOMPARE(int(vm.dayRows().size()), 4);
    QCOMPARE(vm.daysToggle().toString(), QStringLiteral("Свернуть"));
}

void TestJournalViewModel::summaryLoadIsGuarded() {
    StoreRig rig;
    JournalViewModel vm;
    vm.setStore(rig.store.get());
    QSignalSpy shown(&vm, &JournalViewModel::sheetShownChanged);
    vm.openRun(runName);
    // The sheet opens at once, before any request is sent; the summary is a separate step.
    QVERIFY(vm.sheetShown());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(vm.sheetView().name, runName);
    // Not in the run list: the status row alone.
    QCOMPARE(vm.sheetView().times.size(), std::size_t(1));

    vm.loadSummary();
    vm.loadSummary(); // a second tap while it runs
    // The second call is dropped while the first is under way, so one request is pending and not
    // two.
    QCOMPARE(summaryRequests(rig), 1);
    QVERIFY(vm.sheetView().loading);
    QCOMPARE(rig.pendingQuery(dataPath).queryItemValue(QStringLiteral("file")), runName);

    QJsonObject summary{{"mode", "live"}, {"rows", 120}};
    QVERIFY(answerSummary(rig, summary));
    QTRY_VERIFY_WITH_TIMEOUT(vm.sheetView().hasSummary(), QM_TEST_WAIT_MS);
    QVERIFY(!vm.sheetView().loading);
    QCOMPARE(vm.sheetView().summary->at(0).value, QStringLiteral("live"));
    // Loaded: no way to load it again in this presentation.
    vm.loadSummary();
    // The answered request is no longer pending, so 0 shows that no new one was sent.
    QCOMPARE(summaryRequests(rig), 0);

    // A failed load shows its error and can be tried again; the next tap clears it.
    vm.sheetDismissed();
    // Opening the same run again starts a new presentation without the summary loaded before.
    vm.openRun(runName);
    QVERIFY(!vm.sheetView().hasSummary());
    vm.loadSummary();
    QVERIFY(rig.answerStatus(dataPath, 500));
    QTRY_VERIFY_WITH_TIMEOUT(vm.sheetView().hasError(), QM_TEST_WAIT_MS);
    QVERIFY(vm.sheetView().error->contains(QStringLiteral("500")));
    QVERIFY(!vm.sheetView().loading);
    vm.loadSummary();
    // The error goes as soon as the load starts, not when its answer comes.
    QVERIFY(!vm.sheetView().hasError());
    QCOMPARE(summaryRequests(rig), 1);
}

void TestJournalViewModel::badNameSendsNothing() {
    StoreRig rig;
    JournalViewModel vm;
    vm.setStore(rig.store.get());
    // Counted after setStore and compared below, so requests sent before this point do not matter.
    const int before = rig.sentCount(dataPath);
    vm.openRun(QStringLiteral("../../etc/passwd"));
    vm.loadSummary();
    // Read without any wait: the name is refused within the call, before a request is made.
    QCOMPARE(vm.sheetView().errorText(), QStringLiteral("Неизвестное имя файла"));
    QVERIFY(!vm.sheetView().loading);
    QCOMPARE(rig.sentCount(dataPath), before);
}

void TestJournalViewModel::closingDuringLoadDropsTheAnswer() {
    StoreRig rig;
    // Held by pointer so that the model can be destroyed in the middle of a request.
    auto vm = std::make_unique<JournalViewModel>();
    vm->setStore(rig.store.get());
    vm->openRun(runName);
    vm->loadSummary();
    vm->sheetDismissed();
    vm->openRun(runName);
    // The new presentation starts fresh and the old answer does not reach it.
    QVERIFY(!vm->sheetView().loading);
    // A true result shows the first request was still pending after the sheet closed, so its
    // answer really is delivered, and to a sheet open on the same run name. Matching by name alone
    // would not tell the two presentations apart.
    QVERIFY(answerSummary(rig, QJsonObject{{"mode", "live"}}));
    QTest::qWait(20); // a quiet interval: the answer would reach the sheet in it
    QVERIFY(!vm->sheetView().hasSummary());
    QVERIFY(!vm->sheetView().loading);

    // The model itself gone while a load runs: its answer touches nothing.
    vm->loadSummary();
    vm.reset();
    // The request outlives the model, so its answer arrives with no model left to take it.
    QVERIFY(answerSummary(rig, QJsonObject{{"mode", "live"}}));
    QTest::qWait(20); // a quiet interval: the answer would reach the model in it
}

void TestJournalViewModel::pullRefreshThenJournalDays() {
    StoreRig rig;
    // Clears requests already pending, so the refresh below starts from a quiet store.
    rig.answerAll();
    rig.advance(5); // past the journal-days throttle
    rig.answerAll();
    PullRefresh pull;
    pull.setStore(rig.store.get());
    pull.setProperty("journalDays", true);
    const int journalBefore = rig.sentCount(journalPath);
    QVERIFY(pull.release(-100));
    QVERIFY(pull.refreshing());
    // The journal days wait for the refresh.
    QCOMPARE(rig.sentCount(journalPath), journalBefore);
    // Answers whatever else is pending, one request at a time, until the journal-days request
    // shows up. The loop also ends when nothing is pending, since that request may need the event
    // loop to run first; the wait below covers this.
    while (rig.pendingCount(journalPath) == 0 && !rig.transport.pending().isEmpty())
        rig.answer(rig.transport.pending().first().request.url.path(), QByteArray("{}"));
    QTRY_COMPARE_WITH_TIMEOUT(rig.pendingCount(journalPath), 1, QM_TEST_WAIT_MS);
    // The indicator spans both stages: it stays on after the refresh and ends once the journal
    // days are answered too.
    QVERIFY(pull.refreshing());
    rig.answerAll();
    QTRY_VERIFY_WITH_TIMEOUT(!pull.refreshing(), QM_TEST_WAIT_MS);
}

QTEST_MAIN(TestJournalViewModel)
#include "tst_journalviewmodel.moc"
