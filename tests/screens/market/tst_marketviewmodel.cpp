/*
 * Drives the Market tab's view model against a rigged store and checks what its lists, views and
 * signals do as answers and clock ticks arrive. A test attaches the store, asks it to refresh,
 * hands it a canned JSON answer, runs the event loop and flushes the view model, and then reads
 * the views or row models. The expectations describe the state after that flush, so the order
 * matters. Signal spies are created once the first answer is shown, so they record just the later
 * changes.
 */
#include "screens/market/marketviewmodel.h"

#include "platform/recordinglinkopener.h"
#include "storerig.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

namespace {

const qint64 t0 = 1714557600000; // 2024-05-01 10:00 UTC, the rig's start
constexpr qint64 hour = 3'600'000;

QJsonObject newsItem(qint64 ms, const char* title, const char* link) {
    return {{"ms", ms}, {"src", "Fed"}, {"title", title}, {"link", link}};
}

QJsonObject calendarEvent(qint64 ms, const char* name, bool gold) {
    return {{"ms", ms}, {"eventName", name}, {"imp", 2}, {"gold", gold}};
}

// News item 0 has an https link and item 1 a plain http one, and of the two events just the first
// is gold. The link and filter tests count on this order and split.
QJsonObject info() {
    return {
        {"news",
         QJsonObject{{"items", QJsonArray{newsItem(t0 - hour, "safe", "https://a.test/x"),
                                          newsItem(t0 - 2 * hour, "plain", "http://a.test/y")}}}},
        {"calendar",
         QJsonObject{{"items", QJsonArray{calendarEvent(t0 + hour, "CPI", true),
                                          calendarEvent(t0 + 2 * hour, "ECB", false)}}}}};
}

// The one session runs from an hour before t0 to an hour after it. A single row is enough for the
// card to show its timeline, which show() requires.
QJsonObject markets() {
    const QJsonArray segments{QJsonObject{{"a", t0 - hour}, {"b", t0 + hour}}};
    return {{"nowMs", t0},
            {"botSession", "Лондон"},
            {"rows", QJsonArray{QJsonObject{{"key", "london"},
                                            {"name", "Лондон"},
                                            {"color", "#AF52DE"},
                                            {"segments", segments}}}}};
}

// The store holds these answers, and the view model shows them.
bool show(StoreRig& rig, MarketViewModel& vm) {
    // Both refreshes are asked for before either answer is given. If an answer is refused, the
    // helper returns false at once, so the caller's QVERIFY stops there and not at a later row
    // check.
    rig.store->refreshInfo();
    rig.store->refreshMarkets();
    if (!rig.answer(QStringLiteral("/api/info"), info()) ||
        !rig.answer(QStringLiteral("/api/markets"), markets()))
        return false;
    QCoreApplication::processEvents();
    vm.flush();
    return vm.newsView().shown && vm.sessionsView().content == int(SessionsCard::Content::timeline);
}

} // namespace

class TestMarketViewModel : public QObject {
    Q_OBJECT
private slots:
    void newsOpensOnlySafeLinks();
    void goldFilterFollowsAtOnce();
    void clockMovesTheTimelineEachSecond();
    void answersChangeRowsInPlace_data();
    void answersChangeRowsInPlace();
};

void TestMarketViewModel::newsOpensOnlySafeLinks() {
    StoreRig rig;
    MarketViewModel vm;
    vm.setStore(rig.store.get());
    QVERIFY(show(rig, vm));
    RecordingLinkOpener browser;
    vm.openNews(1); // plain http: a tap does nothing
    // The fixture holds items 0 and 1, so 2 lies just past the end and -1 before the start;
    // neither may open anything.
    vm.openNews(2);
    vm.openNews(-1);
    QVERIFY(browser.opened.isEmpty());
    // Opening the https link last proves that the recorder was listening while the earlier calls
    // left it empty.
    vm.openNews(0);
    QCOMPARE(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://a.test/x"))});
}

void TestMarketViewModel::goldFilterFollowsAtOnce() {
    StoreRig rig;
    MarketViewModel vm;
    vm.setStore(rig.store.get());
    QVERIFY(show(rig, vm));
    // The filter starts switched on, so of the two events just the gold CPI is listed.
    QVERIFY(vm.goldOnly());
    QCOMPARE(vm.calendarView().rows.size(), std::size_t(1));
    QSignalSpy calendar(&vm, &MarketViewModel::calendarChanged);
    // No event loop pass or flush follows the toggle: the signal, the filter text and the rows
    // must all be up to date when the call returns.
    vm.toggleGoldOnly();
    QCOMPARE(calendar.count(), 1);
    QCOMPARE(vm.calendarView().filterText, QStringLiteral("Все события"));
    QCOMPARE(vm.calendarView().rows.size(), std::size_t(2));
    vm.toggleGoldOnly();
    QCOMPARE(vm.calendarView().rows.size(), std::size_t(1));
}

void TestMarketViewModel::clockMovesTheTimelineEachSecond() {
    StoreRig rig;
    MarketViewModel vm;
    vm.setStore(rig.store.get());
    QVERIFY(show(rig, vm));
    QSignalSpy sessions(&vm, &MarketViewModel::sessionsChanged);
    QSignalSpy others(&vm, &MarketViewModel::levelsChanged);
    QSignalSpy news(&vm, &MarketViewModel::newsChanged);
    rig.store->startLoops();
    // Read after the loops start, so that a tick made by starting them is not counted among the
    // 150 steps.
    const qint64 ticks = rig.store->clock()->tick();
    for (int i = 0; i < 150; ++i) {
        rig.advance(1);
        QCoreApplication::processEvents();
    }
    // The zero counts below mean something only if the clock really ran. One tick may fall outside
    // the counted stretch, hence 149.
    QVERIFY(rig.store->clock()->tick() - ticks >= 149);
    // 150 seconds of ticks: the sessions follow each second (the timeline item itself repaints
    // only when a pixel changes); nothing else moves.
    QVERIFY2(sessions.count() >= 149 && sessions.count() <= 151,
             qPrintable(QString::number(sessions.count())));
    QCOMPARE(others.count(), 0);
    QCOMPARE(news.count(), 0);
}

// What a list announced across one new answer.
struct ListSpies {
    explicit ListSpies(QAbstractItemModel* model)
        : changed(model, &QAbstractItemModel::dataChanged),
          moved(model, &QAbstractItemModel::rowsMoved),
          inserted(model, &QAbstractItemModel::rowsInserted),
          removed(model, &QAbstractItemModel::rowsRemoved),
          reset(model, &QAbstractItemModel::modelReset) {}

    // Expands each announced range, both ends included, into row numbers: one signal for rows 0 to
    // 3 gives 0, 1, 2, 3. Order and repeats are kept, so a row announced twice fails the
    // comparison. A stored index keeps the row number it had when the signal was sent, even if the
    // row moves later.
    QList<int> changedRows() const {
        QList<int> rows;
        for (const QList<QVariant>& args : changed)
            for (int row = args.at(0).toModelIndex().row(); row <= args.at(1).toModelIndex().row();
                 ++row)
                rows << row;
        return rows;
    }

    QSignalSpy changed, moved, inserted, removed, reset;
};

void TestMarketViewModel::answersChangeRowsInPlace_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("before");
    QTest::addColumn<QJsonObject>("after");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<int>>("changedRows");
    QTest::addColumn<int>("moves");

    // Just the price varies between answers. The VAH at 2410 is 10 away from 2420 and 11 away from
    // 2421, while 2405 lies between the VAH and the POC at 2400.
    const auto levels = [](double price) {
        return StoreRig::dayData(
            {{"levels",
              QJsonObject{{"ok", true}, {"vah", 2410.0}, {"poc", 2400.0}, {"val", 2390.0}}},
             {"live", QJsonObject{{"price", price}}}});
    };
    // Both events are gold, so the default filter keeps both and the list has more than one row,
    // as the test demands.
    const auto calendar = [](int cpiImportance) {
        QJsonObject cpi = calendarEvent(t0 + hour, "CPI", true);
        cpi["imp"] = cpiImportance;
        return QJsonObject{
            {"calendar",
             QJsonObject{{"items", QJsonArray{cpi, calendarEvent(t0 + 2 * hour, "NFP", true)}}}}};
    };
    const auto news = [](const char* firstLink) {
        return QJsonObject{
            {"news", QJsonObject{{"items", QJsonArray{newsItem(t0 - hour, "one", firstLink),
                                                      newsItem(t0 - 2 * hour, "two",
                                                               "https://a.test/2")}}}}};
    };

    // Every level reads its distance to the price, so a new price changes each row in place.
    QTest::newRow("price ticks, same place")
        << "/api/data" << levels(2420) << levels(2421) << "levels" << QList<int>{0, 1, 2, 3} << 0;
    // The price drops below the VAH: its row moves, no row is built again.
    QTest::newRow("price passes a level")
        << "/api/data" << levels(2420) << levels(2405) << "levels" << QList<int>{0, 1, 2, 3} << 1;
    // The NFP event is the same in both answers, so row 1 must stay silent.
    QTest::newRow("one event's importance")
        << "/api/info" << calendar(2) << calendar(3) << "calendar" << QList<int>{0} << 0;
    // Title and time stay the same, so the link's change from https to http must by itself
    // announce the row.
    QTest::newRow("one link made unsafe")
        << "/api/info" << news("https://a.test/1") << news("http://a.test/1") << "news"
        << QList<int>{0} << 0;
}

void TestMarketViewModel::answersChangeRowsInPlace() {
    QFETCH(QString, path);
    QFETCH(QJsonObject, before);
    QFETCH(QJsonObject, after);
    QFETCH(QString, list);
    QFETCH(QList<int>, changedRows);
    QFETCH(int, moves);

    StoreRig rig;
    MarketViewModel vm;
    vm.setStore(rig.store.get());
    // One full round trip on the row's path. The event loop and the flush run even when the answer
    // is refused; the result is handed back for QVERIFY.
    const auto send = [&](const QJsonObject& body) {
        if (path == QStringLiteral("/api/data"))
            rig.store->refreshData();
        else
            rig.store->refreshInfo();
        const bool answered = rig.answer(path, body);
        QCoreApplication::processEvents();
        vm.flush();
        return answered;
    };
    // Fetched once, before the first answer. The spies and row counts rely on the view model
    // keeping this same model object across answers.
    QAbstractItemModel* model = list == QStringLiteral("levels")     ? vm.levelRows()
                                : list == QStringLiteral("calendar") ? vm.calendarRows()
                                                                     : vm.newsRows();
    QVERIFY(send(before));
    const int count = model->rowCount();
    QVERIFY(count > 1);

    const ListSpies spies(model);
    QVERIFY(send(after));
    QCOMPARE(spies.changedRows(), changedRows);
    QCOMPARE(spies.moved.count(), moves);
    // Counts cannot be negative, so a zero sum means that no row was inserted or removed and the
    // model was not reset.
    QCOMPARE(spies.inserted.count() + spies.removed.count() + spies.reset.count(), 0);
    QCOMPARE(model->rowCount(), count);
}

QTEST_MAIN(TestMarketViewModel)
#include "tst_marketviewmodel.moc"
