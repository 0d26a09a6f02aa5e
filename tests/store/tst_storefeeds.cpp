#include "storerig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString data = QStringLiteral("/api/data");
const QString position = QStringLiteral("/api/position");
const QString bars = QStringLiteral("/api/bars");

bool isFull(const QUrlQuery& q) {
    return q.hasQueryItem("file") && q.queryItemValue("file").isEmpty() && !q.hasQueryItem("lite");
}
bool isNarrow(const QUrlQuery& q) {
    return q.queryItemValue("lite") == "1" && !q.hasQueryItem("file");
}

QJsonObject bar(double t, double price) {
    return {{"t", t}, {"o", price}, {"h", price + 1}, {"l", price - 1}, {"c", price}};
}

QJsonArray barRun(double from, int count, double price = 2300) {
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(bar(from + 60 * i, price));
    return list;
}

QByteArray json(const QJsonArray& a) {
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

// 2024-05-01 10:00:00 UTC in epoch seconds: the rig's start.
constexpr double startEpoch = 1714557600;

} // namespace

class TestStoreFeeds : public QObject {
    Q_OBJECT
private slots:
    void narrowFallback_data();
    void narrowFallback();
    void fullFormForTenMinutes();
    void staleAnswersDropped();
    void answersOfAnEarlierGenerationDropped();
    void notModifiedDayData();
    void answerCarriesFilesAndFeedOver();
    void largeAnswerIsReadOffTheMainThread();
    void largeAnswerIsPreparedAgainWhenOvertaken();
    void combinedViewAsksForMgc();
    void dayTradesFollowTheShownData_data();
    void dayTradesFollowTheShownData();
    void positionFailuresInARow();
    void positionMissing();
    void positionCountWatchAndCloseRefresh();
    void barsFeed();
    void barsDemandAndGap();
    void barsFailures_data();
    void barsFailures();
    void barsLagRefetch();
    void barsFailureKeepsItsPaceAsMinutesArrive_data();
    void barsFailureKeepsItsPaceAsMinutesArrive();
};

void TestStoreFeeds::narrowFallback_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("fallsBack");
    QTest::newRow("400") << 400 << true;
    QTest::newRow("404") << 404 << true;
    QTest::newRow("405") << 405 << true;
    QTest::newRow("410") << 410 << true;
    QTest::newRow("501") << 501 << true;
    QTest::newRow("500") << 500 << false;
    QTest::newRow("401") << 401 << false;
}

// A narrow request refused in a way that says the server has no narrow form is repeated at
// once in the full form; other failures are recorded as they are.
void TestStoreFeeds::narrowFallback() {
    QFETCH(int, status);
    QFETCH(bool, fallsBack);
    StoreRig rig;
    bool done = false;
    rig.store->refreshData([&] { done = true; });
    QVERIFY(isNarrow(rig.pendingQuery(data)));
    QVERIFY(rig.answerStatus(data, status));
    if (!fallsBack) {
        QVERIFY(done);
        QCOMPARE(rig.pendingCount(data), 0);
        QVERIFY(!rig.store->lite().fellBackAt);
        QVERIFY(!rig.store->state().at(APIEndpoint::data).ok);
        return;
    }
    QVERIFY(!done);
    QVERIFY(isFull(rig.pendingQuery(data)));
    QVERIFY(rig.store->lite().fellBackAt);
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    QVERIFY(done);
    QVERIFY(rig.store->data());
    QVERIFY(rig.store->state().at(APIEndpoint::data).ok);
}

void TestStoreFeeds::fullFormForTenMinutes() {
    StoreRig rig;
    rig.store->refreshData();
    QVERIFY(rig.answer(data, QByteArray("{\"trades\": "))); // does not read: decoding error
    QVERIFY(isFull(rig.pendingQuery(data)));
    // The full form failing too is an ordinary failure; it never falls back again.
    QVERIFY(rig.answerStatus(data, 404));
    QCOMPARE(rig.pendingCount(data), 0);
    QCOMPARE(rig.store->state().at(APIEndpoint::data).kind, APIError::http(404));

    rig.advance(300);
    rig.store->refreshData();
    QVERIFY(isFull(rig.pendingQuery(data)));
    QVERIFY(rig.answer(data, StoreRig::dayData())); // a full success keeps the fallback
    QVERIFY(rig.store->lite().fellBackAt);
    rig.advance(299.9);
    rig.store->refreshData();
    QVERIFY(isFull(rig.pendingQuery(data)));
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    rig.advance(0.1); // 600 s after the fallback: narrow again
    rig.store->refreshData();
    QVERIFY(isNarrow(rig.pendingQuery(data)));
    QVERIFY(!rig.store->lite().fellBackAt);
    QVERIFY(rig.answer(data, StoreRig::dayData()));
}

// Overlapping requests: only an answer newer than the last applied one is applied; an older
// success or failure is dropped without a trace.
void TestStoreFeeds::staleAnswersDropped() {
    StoreRig rig;
    rig.store->refreshData();
    rig.store->refreshData();
    const auto requests = rig.pending(data);
    QCOMPARE(requests.size(), 2);
    rig.transport.answer(
        requests[1].id,
        FakeTransport::json(
            QJsonDocument(StoreRig::dayData({{"mode", "new"}})).toJson(QJsonDocument::Compact)));
    QCOMPARE(rig.store->data()->mode, QStringLiteral("new"));
    QSignalSpy states(rig.store.get(), &DashboardStore::stateChanged);
    QSignalSpy published(rig.store.get(), &DashboardStore::dataChanged);
    rig.transport.answer(
        requests[0].id,
        FakeTransport::json(
            QJsonDocument(StoreRig::dayData({{"mode", "old"}})).toJson(QJsonDocument::Compact)));
    QCOMPARE(rig.store->data()->mode, QStringLiteral("new"));
    QCOMPARE(published.count(), 0);

    // A failure of an older request than the applied one is dropped too.
    rig.store->refreshData();
    rig.store->refreshData();
    const auto next = rig.pending(data);
    QVERIFY(rig.transport.answer(next[1].id, FakeTransport::json("{}")));
    const auto before = rig.store->state();
    QVERIFY(rig.transport.answer(next[0].id, FakeTransport::reply(500)));
    QCOMPARE(rig.store->state(), before);
    QCOMPARE(states.count(), 0);

    // A failure never raises the applied number: an earlier success may still come in.
    rig.store->refreshData();
    rig.store->refreshData();
    const auto third = rig.pending(data);
    QVERIFY(rig.transport.answer(third[1].id, FakeTransport::reply(500)));
    QVERIFY(!rig.store->state().at(APIEndpoint::data).ok);
    QVERIFY(rig.transport.answer(third[0].id, FakeTransport::json("{\"mode\":\"late\"}")));
    QCOMPARE(rig.store->data()->mode, QStringLiteral("late"));
    QVERIFY(rig.store->state().at(APIEndpoint::data).ok);
}

void TestStoreFeeds::answersOfAnEarlierGenerationDropped() {
    StoreRig rig;
    rig.store->refreshData();
    rig.store->pollPosition();
    rig.store->reset();
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    QVERIFY(rig.answer(position, StoreRig::positionJson(1)));
    QVERIFY(!rig.store->data());
    QVERIFY(!rig.store->position());
    QVERIFY(rig.store->state().empty());

    rig.store->refreshData();
    rig.store->setInstrument(InstrumentChoice::mgc); // also starts a manual refresh
    QCOMPARE(rig.pendingCount(data), 2);
    QVERIFY(rig.answerStatus(data, 401)); // the GC request's failure
    QVERIFY(rig.store->state().empty());
    QVERIFY(!rig.store->accessDenied());
    QCOMPARE(rig.pendingQuery(data).queryItemValue("inst"), QStringLiteral("MGC"));
}

// A 304 counts as a success and leaves the held data, their arrival time and the saved-data
// marker as they are.
void TestStoreFeeds::notModifiedDayData() {
    StoreRig rig;
    rig.store->refreshData();
    QVERIFY(rig.answer(data, StoreRig::dayData({{"mode", "a"}}), "\"v1\""));
    const QDateTime dataAt = *rig.store->dataAt();
    const QDateTime firstOk = *rig.store->lastOk(APIEndpoint::data);
    rig.advance(10);
    rig.store->refreshData();
    QCOMPARE(headerValue(rig.pending(data).first().request.headers, "If-None-Match"),
             QByteArray("\"v1\""));
    QSignalSpy published(rig.store.get(), &DashboardStore::dataChanged);
    const quint64 revision = rig.store->dataRevision();
    QVERIFY(rig.answerStatus(data, 304));
    QCOMPARE(published.count(), 0);
    // What the screens built from the held answer stays theirs.
    QCOMPARE(rig.store->dataRevision(), revision);
    QCOMPARE(*rig.store->dataAt(), dataAt);
    QCOMPARE(rig.store->data()->mode, QStringLiteral("a"));
    QCOMPARE(*rig.store->lastOk(APIEndpoint::data), firstOk.addSecs(10));
    QVERIFY(rig.store->state().at(APIEndpoint::data).ok);
    QVERIFY(rig.store->splash()->flow().dataDone);
}

void TestStoreFeeds::answerCarriesFilesAndFeedOver() {
    StoreRig rig;
    const QJsonArray files{QJsonObject{{"name", "decisions_20240501_090000.csv"}}};
    rig.store->refreshData();
    QVERIFY(rig.answer(data, StoreRig::dayData({{"files", files}})));
    QCOMPARE(rig.store->knownFiles()->size(), std::size_t(1));
    QSignalSpy known(rig.store.get(), &DashboardStore::knownFilesChanged);
    rig.store->refreshData();
    QVERIFY(rig.answer(data, StoreRig::dayData())); // narrow answer without files
    QCOMPARE(rig.store->data()->files->size(), std::size_t(1));
    rig.store->refreshData();
    QVERIFY(rig.answer(data, StoreRig::dayData({{"files", QJsonArray()}})));
    QVERIFY(rig.store->data()->files->empty());
    QCOMPARE(rig.store->knownFiles()->size(), std::size_t(1)); // an empty list is no news
    QCOMPARE(known.count(), 0);
}

// A full answer of about a megabyte is read on the worker and applied on the main thread,
// with the guards applied at that moment.
void TestStoreFeeds::largeAnswerIsReadOffTheMainThread() {
    StoreRig rig;
    QByteArray body =
        QJsonDocument(StoreRig::dayData({{"mode", "big"}})).toJson(QJsonDocument::Compact);
    body.insert(1, "\"pad\":\"" + QByteArray(200 * 1024, 'x') + "\",");
    rig.store->refreshData();
    rig.store->refreshData();
    const auto requests = rig.pending(data);
    QVERIFY(rig.transport.answer(requests[0].id, FakeTransport::json(body)));
    QVERIFY(!rig.store->data()); // still being read
    QVERIFY(rig.transport.answer(requests[1].id, FakeTransport::json("{\"mode\":\"small\"}")));
    QCOMPARE(rig.store->data()->mode, QStringLiteral("small"));
    QTest::qWait(200); // a quiet interval: the older answer, once read, would be applied in it
    QCOMPARE(rig.store->data()->mode, QStringLiteral("small")); // the older one was dropped

    rig.store->refreshData();
    QVERIFY(rig.transport.answer(rig.pending(data).first().id, FakeTransport::json(body)));
    QTRY_COMPARE_WITH_TIMEOUT(rig.store->data()->mode, QStringLiteral("big"), QM_TEST_WAIT_MS);
}

// An earlier small answer applied while the worker reads a later large one: the large one
// is filled again from what is shown now (its files carried over), not from what stood before.
void TestStoreFeeds::largeAnswerIsPreparedAgainWhenOvertaken() {
    StoreRig rig;
    QByteArray body =
        QJsonDocument(StoreRig::dayData({{"mode", "big"}})).toJson(QJsonDocument::Compact);
    body.insert(1, "\"pad\":\"" + QByteArray(200 * 1024, 'x') + "\",");
    rig.store->refreshData();
    rig.store->refreshData();
    const auto requests = rig.pending(data);
    QVERIFY(rig.transport.answer(requests[1].id, FakeTransport::json(body)));
    const QJsonArray files{QJsonObject{{"name", "decisions_20240501_090000.csv"}}};
    QVERIFY(rig.transport.answer(
        requests[0].id,
        FakeTransport::json(QJsonDocument(StoreRig::dayData({{"mode", "small"}, {"files", files}}))
                                .toJson(QJsonDocument::Compact))));
    QCOMPARE(rig.store->data()->mode, QStringLiteral("small"));
    QTRY_COMPARE_WITH_TIMEOUT(rig.store->data()->mode, QStringLiteral("big"), QM_TEST_WAIT_MS);
    QVERIFY(rig.store->data()->files);
    QCOMPARE(rig.store->data()->files->size(), std::size_t(1));
}

void TestStoreFeeds::combinedViewAsksForMgc() {
    StoreRig::Options options;
    options.instrument = InstrumentChoice::all;
    StoreRig rig(options);
    rig.store->refreshData();
    QCOMPARE(rig.pendingQuery(data).queryItemValue("inst"), QStringLiteral("GC"));
    const QJsonArray gcTrades{QJsonObject{{"id", "g1"}, {"net", 50.0}, {"closeTk", "05-01 14:00"}}};
    QVERIFY(rig.answer(data, StoreRig::dayData({{"trades", gcTrades}})));
    QCOMPARE(rig.pendingQuery(data).queryItemValue("inst"), QStringLiteral("MGC"));
    // The MGC answer is a new combined answer for the screens.
    const quint64 gcRevision = rig.store->dataRevision();
    QVERIFY(rig.answer(data, StoreRig::dayData({{"empty", false}})));
    QVERIFY(rig.store->dataRevision() > gcRevision);
    QVERIFY(rig.store->altData());
    QCOMPARE(rig.store->instrumentParts().size(), std::size_t(2));

    // An MGC failure keeps the last MGC answer merged with fresh GC data, and says why.
    rig.store->refreshData();
    QVERIFY(rig.answer(data, StoreRig::dayData({{"trades", gcTrades}})));
    QVERIFY(rig.answerStatus(data, 500));
    QCOMPARE(*rig.store->altError(), APIError::http(500).errorDescription());
    QVERIFY(rig.store->altData());
    QVERIFY(rig.store->state().at(APIEndpoint::data).ok);
    rig.store->refreshData();
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    QVERIFY(rig.answer(data, StoreRig::dayData({{"empty", true}})));
    QVERIFY(!rig.store->altError());
    QCOMPARE(rig.store->instrumentParts().size(), std::size_t(1)); // an empty MGC day is left out

    // Position: both instruments at once; an MGC failure leaves its snapshot as it was.
    rig.store->pollPosition();
    QCOMPARE(rig.pendingCount(position), 2);
    QCOMPARE(rig.pendingQuery(position).queryItemValue("inst"), QStringLiteral("MGC"));
    QVERIFY(rig.answer(position, StoreRig::positionJson(2)));
    QVERIFY(rig.answer(position, StoreRig::positionJson(1)));
    QCOMPARE(rig.store->altPosition()->cPos, 2);
    QCOMPARE(rig.store->position()->cPos, 1);
    QCOMPARE(rig.store->chartLive(), ChartLive{}); // no live chart in the combined view
    rig.store->pollPosition();
    QVERIFY(rig.answerStatus(position, 500));
    QVERIFY(rig.answer(position, StoreRig::positionJson(1)));
    QCOMPARE(rig.store->altPosition()->cPos, 2);
}

void TestStoreFeeds::dayTradesFollowTheShownData_data() {
    QTest::addColumn<bool>("combined");
    QTest::addColumn<bool>("large");
    QTest::newRow("small answer") << false << false;
    QTest::newRow("large answer, read on the worker") << false << true;
    QTest::newRow("combined view") << true << false;
    QTest::newRow("combined view, large answers") << true << true;
}

// The screens' list of the day's trades is that of the day data shown, worked out once per
// answer: a position answer finds the same list, a new day-data answer brings a new one.
void TestStoreFeeds::dayTradesFollowTheShownData() {
    QFETCH(bool, combined);
    QFETCH(bool, large);
    StoreRig::Options options;
    if (combined)
        options.instrument = InstrumentChoice::all;
    StoreRig rig(options);
    const auto body = [&](const QJsonArray& trades) {
        QByteArray json =
            QJsonDocument(StoreRig::dayData({{"trades", trades}})).toJson(QJsonDocument::Compact);
        if (large)
            json.insert(1, "\"pad\":\"" + QByteArray(200 * 1024, 'x') + "\",");
        return json;
    };
    const auto trade = [](const QString& id, double net, const QString& close) {
        return QJsonObject{{"id", id}, {"net", net}, {"closeUtc", "2024-05-01 " + close}};
    };
    const auto listed = [&]() {
        QStringList ids;
        for (const Insights::DayTrade& t : *rig.store->dayTrades())
            ids << t.id();
        return ids;
    };
    const auto expected = [&]() {
        QStringList ids;
        for (const Insights::DayTrade& t : Insights::dayTrades(*rig.store->data()))
            ids << t.id();
        return ids;
    };
    QVERIFY(rig.store->dayTrades()->empty()); // nothing shown yet

    const QJsonArray gc{trade("g2", -20, "09:40:00"), trade("g1", 50, "09:10:00")};
    const QJsonArray mgc{trade("m1", 12, "09:20:00")};
    rig.store->refreshData();
    QVERIFY(rig.answer(data, body(gc)));
    if (combined) {
        QTRY_COMPARE_WITH_TIMEOUT(rig.pendingCount(data), 1, QM_TEST_WAIT_MS);
        QVERIFY(rig.answer(data, body(mgc)));
    }
    QTRY_COMPARE_WITH_TIMEOUT(rig.store->dayTrades()->size(), std::size_t(combined ? 3 : 2),
                              QM_TEST_WAIT_MS);
    QCOMPARE(listed(), expected());
    const auto first = rig.store->dayTrades();
    QCOMPARE(rig.store->dayTrades(), first);
    rig.store->pollPosition();
    while (rig.pendingCount(position) > 0)
        QVERIFY(rig.answer(position, StoreRig::positionJson(0)));
    QCOMPARE(rig.store->dayTrades(), first);

    rig.store->refreshData();
    QVERIFY(rig.answer(data, body(QJsonArray{gc[0], gc[1], trade("g3", 7, "09:50:00")})));
    if (combined) {
        QTRY_COMPARE_WITH_TIMEOUT(rig.pendingCount(data), 1, QM_TEST_WAIT_MS);
        QVERIFY(rig.answer(data, body(mgc)));
    }
    QTRY_COMPARE_WITH_TIMEOUT(rig.store->dayTrades()->size(), std::size_t(combined ? 4 : 3),
                              QM_TEST_WAIT_MS);
    QVERIFY(rig.store->dayTrades() != first);
    QCOMPARE(listed(), expected());
}

// The first and second failures in a row are only counted: nothing is shown and the last
// success keeps its time. The third switches the feed off and refreshes the day data once.
void TestStoreFeeds::positionFailuresInARow() {
    StoreRig rig;
    rig.store->pollPosition();
    QVERIFY(rig.answer(position, StoreRig::positionJson(0)));
    const EndpointState ok = rig.store->state().at(APIEndpoint::position);
    const QDateTime lastOk = *rig.store->lastOk(APIEndpoint::position);
    rig.advance(2);
    for (int i = 1; i <= 2; ++i) {
        rig.store->pollPosition();
        QVERIFY(rig.failNetwork(position));
        QCOMPARE(rig.store->poll().fails, i);
        QVERIFY(rig.store->usesPositionFeed());
        QCOMPARE(rig.store->state().at(APIEndpoint::position), ok);
        QCOMPARE(*rig.store->lastOk(APIEndpoint::position), lastOk);
    }
    QCOMPARE(rig.sentCount(data), 0);
    QSignalSpy feed(rig.store.get(), &DashboardStore::usesPositionFeedChanged);
    rig.store->pollPosition();
    QVERIFY(rig.failNetwork(position));
    QVERIFY(!rig.store->usesPositionFeed());
    QCOMPARE(feed.count(), 1);
    const EndpointState off = rig.store->state().at(APIEndpoint::position);
    QCOMPARE(*off.error, QStringLiteral("узкий опрос недоступен — полные данные каждые 5 с"));
    QCOMPARE(off.kind->kind, APIError::Kind::network);
    QCOMPARE(rig.sentCount(data), 1); // the switch refreshes the day data at once
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    rig.store->pollPosition();
    QVERIFY(rig.answerStatus(position, 500)); // off already: no further refresh
    QCOMPARE(rig.sentCount(data), 1);
    QCOMPARE(*rig.store->state().at(APIEndpoint::position).kind, APIError::http(500));
    rig.store->pollPosition();
    QVERIFY(rig.answer(position, StoreRig::positionJson(0)));
    QVERIFY(rig.store->usesPositionFeed());
    QCOMPARE(rig.store->poll().fails, 0);
    QVERIFY(rig.store->state().at(APIEndpoint::position).ok);
}

void TestStoreFeeds::positionMissing() {
    StoreRig::Options options;
    options.pollSeconds = 3;
    StoreRig rig(options);
    rig.store->pollPosition();
    QVERIFY(rig.answerStatus(position, 404));
    QCOMPARE(rig.store->poll().fails, 3);
    QVERIFY(!rig.store->usesPositionFeed());
    const EndpointState off = rig.store->state().at(APIEndpoint::position);
    QCOMPARE(*off.error, QStringLiteral("нет /api/position — полные данные каждые 3 с"));
    QVERIFY(!off.kind);
    QVERIFY(rig.store->splash()->flow().positionDone);
    QCOMPARE(rig.sentCount(data), 1);
}

void TestStoreFeeds::positionCountWatchAndCloseRefresh() {
    StoreRig rig;
    const auto poll = [&rig](qint64 cPos) {
        rig.store->pollPosition();
        return rig.answer(position, StoreRig::positionJson(cPos));
    };
    QVERIFY(poll(1)); // the first answer only sets the count
    QCOMPARE(rig.store->cposWatch().last, 1);
    QVERIFY(poll(1));
    QCOMPARE(rig.sentCount(data), 0);
    QVERIFY(poll(2)); // a change refreshes the day data
    QCOMPARE(rig.sentCount(data), 1);
    QVERIFY(!rig.store->closeRefreshPending());
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    QVERIFY(poll(0)); // closed: a refresh now, 2.5 s later and 4.0 s after that one finished
    QCOMPARE(rig.sentCount(data), 2);
    QVERIFY(rig.store->closeRefreshPending());
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    rig.advance(2.4);
    QCOMPARE(rig.sentCount(data), 2);
    rig.advance(0.1);
    QCOMPARE(rig.sentCount(data), 3);
    rig.advance(5);
    QCOMPARE(rig.sentCount(data), 3);
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    rig.advance(3.9);
    QCOMPARE(rig.sentCount(data), 3);
    rig.advance(0.1);
    QCOMPARE(rig.sentCount(data), 4);
    QVERIFY(!rig.store->closeRefreshPending());
    QVERIFY(rig.answer(data, StoreRig::dayData()));

    // A second close inside that time starts the pair again; going to the background ends it,
    // a reset does not.
    QVERIFY(poll(1));
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    QVERIFY(poll(0));
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    rig.advance(2);
    QVERIFY(poll(1));
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    QVERIFY(poll(0));
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    const int sent = rig.sentCount(data);
    rig.advance(2.4);
    QCOMPARE(rig.sentCount(data), sent);
    rig.advance(0.1);
    QCOMPARE(rig.sentCount(data), sent + 1);
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    rig.store->reset();
    QVERIFY(rig.store->closeRefreshPending());
    rig.store->stopLoops();
    QVERIFY(!rig.store->closeRefreshPending());
    rig.advance(10);
    QCOMPARE(rig.sentCount(data), sent + 1);
}

void TestStoreFeeds::barsFeed() {
    StoreRig rig;
    rig.store->startLoops();
    QCOMPARE(rig.pendingQuery(bars).queryItemValue("limit"), QStringLiteral("240"));
    QVERIFY(!headerValue(rig.pending(bars).first().request.headers, "If-None-Match"));
    QVERIFY(rig.answer(bars, json(barRun(startEpoch - 600, 10)), "\"b1\""));
    QCOMPARE(rig.store->barsStatus(), BarsStatus::ok());
    QCOMPARE(rig.store->bars()->bars.size(), std::size_t(10));
    rig.answerAll();
    rig.advance(10);
    // Then the last 20, conditionally, merged into the held ones.
    QCOMPARE(rig.pendingQuery(bars).queryItemValue("limit"), QStringLiteral("20"));
    QVERIFY(rig.answer(bars, json(barRun(startEpoch - 60, 2)), "\"b2\""));
    QCOMPARE(rig.store->bars()->bars.size(), std::size_t(11));
    const QDateTime barsAt = *rig.store->barsAt();
    rig.advance(10);
    QCOMPARE(headerValue(rig.pending(bars).first().request.headers, "If-None-Match"),
             QByteArray("\"b2\""));
    QSignalSpy published(rig.store.get(), &DashboardStore::barsChanged);
    QVERIFY(rig.answerStatus(bars, 304));
    QCOMPARE(published.count(), 0);
    QCOMPARE(*rig.store->barsAt(), barsAt);
    rig.advance(9.9);
    QCOMPARE(rig.pendingCount(bars), 0);
    rig.advance(0.1);
    QCOMPARE(rig.pendingCount(bars), 1);

    // The combined view asks for no bars at all.
    rig.store->setInstrument(InstrumentChoice::all);
    rig.answerAll();
    const int sent = rig.sentCount(bars);
    rig.advance(100);
    rig.answerAll();
    QCOMPARE(rig.sentCount(bars), sent);
}

void TestStoreFeeds::barsDemandAndGap() {
    StoreRig rig;
    rig.store->startLoops();
    QVERIFY(rig.answer(bars, json(barRun(startEpoch - 600, 10))));
    rig.advance(1);
    rig.store->setBarsNeed(DashboardStore::expandedChart, 300);
    QCOMPARE(rig.store->barsLimit(), 1440);
    rig.advance(0.25);
    QCOMPARE(rig.pendingQuery(bars).queryItemValue("limit"), QStringLiteral("1440"));
    QVERIFY(rig.answer(bars, json(barRun(startEpoch - 600, 10))));
    rig.store->setBarsNeed(DashboardStore::expandedChart, std::nullopt);
    rig.advance(0.25);
    QCOMPARE(rig.pendingQuery(bars).queryItemValue("limit"), QStringLiteral("240"));
    QVERIFY(rig.answer(bars, json(barRun(startEpoch - 600, 10))));

    // A conditional answer that starts 61 s after the newest held bar: nothing merged, a full
    // fetch 0.5 s later.
    rig.advance(10);
    QCOMPARE(rig.pendingQuery(bars).queryItemValue("limit"), QStringLiteral("20"));
    QSignalSpy published(rig.store.get(), &DashboardStore::barsChanged);
    QVERIFY(rig.answer(bars, json(barRun(startEpoch + 60, 1))));
    QCOMPARE(published.count(), 0);
    rig.advance(0.4);
    QCOMPARE(rig.pendingCount(bars), 0);
    rig.advance(0.1);
    QCOMPARE(rig.pendingQuery(bars).queryItemValue("limit"), QStringLiteral("240"));
}

void TestStoreFeeds::barsFailures_data() {
    QTest::addColumn<bool>("held");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("wait");
    QTest::addColumn<BarsStatus>("expected");
    const QString text500 = APIError::http(500).errorDescription();
    QTest::newRow("404, bars held") << true << 404 << 120.0 << BarsStatus::missing();
    QTest::newRow("404, none held") << false << 404 << 120.0 << BarsStatus::missing();
    QTest::newRow("500, bars held") << true << 500 << 30.0 << BarsStatus::ok();
    QTest::newRow("500, none held") << false << 500 << 30.0 << BarsStatus::failed(text500);
}

void TestStoreFeeds::barsFailures() {
    QFETCH(bool, held);
    QFETCH(int, status);
    QFETCH(double, wait);
    QFETCH(BarsStatus, expected);
    StoreRig rig;
    rig.store->startLoops();
    if (held) {
        QVERIFY(rig.answer(bars, json(barRun(startEpoch - 600, 3))));
        rig.advance(10);
    }
    QVERIFY(rig.answerStatus(bars, status));
    QCOMPARE(rig.store->barsStatus(), expected);
    QCOMPARE(bool(rig.store->bars()), held && status != 404);
    rig.advance(wait - 0.1);
    QCOMPARE(rig.pendingCount(bars), 0);
    rig.advance(0.1);
    QCOMPARE(rig.pendingCount(bars), 1);
}

// A live bar more than 60 s ahead of the newest fetched bar asks for bars again 2 s after each
// round, at most 8 times, until a new live minute.
void TestStoreFeeds::barsLagRefetch() {
    StoreRig rig;
    rig.store->setChartOnScreen(DashboardStore::cardChart, true);
    rig.store->startLoops();
    QVERIFY(rig.answer(bars, json(barRun(startEpoch - 600, 3)))); // newest bar 8 min old
    rig.answerAll();
    rig.advance(1);
    QVERIFY(rig.answer(position, StoreRig::positionJson(0, {{"price", 2300.5},
                                                            {"priceAtUtc", "2024-05-01 10:00:01"},
                                                            {"nowUtc", "2024-05-01 10:00:01"}})));
    QVERIFY(rig.store->chartLive().cur);
    // The new live minute wants bars 1.5 s after the price came.
    rig.advance(1.5);
    QCOMPARE(rig.pendingCount(bars), 1);
    int rounds = 0;
    while (rig.pendingCount(bars) == 1 && rounds < 20) {
        QVERIFY(rig.answer(bars, json(barRun(startEpoch - 600, 3))));
        ++rounds;
        rig.advance(1.9);
        QCOMPARE(rig.pendingCount(bars), 0);
        rig.advance(0.25);
        while (rig.pendingCount(position) > 0)
            QVERIFY(rig.answer(position, StoreRig::positionJson(0)));
    }
    QCOMPARE(rig.store->chartLive().retry, 8);
    QCOMPARE(rounds, 9); // the minute's first fetch and eight lag re-fetches
}

void TestStoreFeeds::barsFailureKeepsItsPaceAsMinutesArrive_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("wait");
    QTest::newRow("500") << 500 << 30.0;
    QTest::newRow("404") << 404 << 120.0;
}

// A live minute arms the chart's wish for fresh bars, which only a successful round clears: while
// the bars fail, that wish must not cut the failure's wait short.
void TestStoreFeeds::barsFailureKeepsItsPaceAsMinutesArrive() {
    QFETCH(int, status);
    QFETCH(double, wait);
    StoreRig rig;
    rig.store->setChartOnScreen(DashboardStore::cardChart, true);
    rig.store->startLoops();
    QVERIFY(rig.answer(bars, json(barRun(startEpoch - 180, 3))));
    const int before = rig.sentCount(bars);
    bool armed = false;
    constexpr int minutes = 10;
    for (int second = 0; second < minutes * 60; ++second) {
        rig.advance(1);
        const QString stamp = rig.timeline.wall().toString("yyyy-MM-dd HH:mm:ss");
        while (rig.pendingCount(position) > 0)
            QVERIFY(rig.answer(
                position, StoreRig::positionJson(
                              0, {{"price", 2300.5}, {"priceAtUtc", stamp}, {"nowUtc", stamp}})));
        // Only those already sent: a storm would ask again from inside the answer.
        for (int sent = rig.pendingCount(bars); sent > 0; --sent)
            QVERIFY(rig.answerStatus(bars, status));
        armed = armed || rig.store->chartLive().needBarsAt;
        rig.answerAll();
    }
    QVERIFY(armed);
    QCOMPARE_LE(rig.sentCount(bars) - before, int(minutes * 60 / wait) + 1);
}

QTEST_GUILESS_MAIN(TestStoreFeeds)
#include "tst_storefeeds.moc"
