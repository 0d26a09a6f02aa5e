#include "chart/chartblockcard.h"
#include "chart/chartexpanded.h"
#include "chart/chartinput.h"
#include "chart/chartsource.h"
#include "chart/chartviewstate.h"
#include "platform/orientationlock.h"
#include "storerig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString barsPath = QStringLiteral("/api/bars");
constexpr double startEpoch = 1714557600;

QByteArray barRun(double from, int count, double price = 2300) {
    QJsonArray a;
    for (int i = 0; i < count; ++i)
        a.append(QJsonObject{{"t", from + 60 * i},
                             {"o", price},
                             {"h", price + 1},
                             {"l", price - 1},
                             {"c", price + 0.5},
                             {"v", 100}});
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

} // namespace

class TestChartSession : public QObject {
    Q_OBJECT

private slots:
    // The card and the full-screen chart share the store's bars limit: it is 1440 while either
    // wants more than 240 bars, and the full-screen chart takes its need away when it goes.
    void barsNeedAcrossCardAndFullScreen() {
        StoreRig rig;
        ChartBlockCardModel card;
        card.setStore(rig.store.get());
        QCOMPARE(rig.store->barsLimit(), 240);
        card.pickWindow(5); // before its appearance nothing reaches the store
        QCOMPARE(card.effectiveWindow(), 1440);
        QCOMPARE(rig.store->barsLimit(), 240);
        card.appear();
        QCOMPARE(rig.store->barsLimit(), 1440);
        card.pickWindow(3);
        QCOMPARE(card.effectiveWindow(), 240);
        QCOMPARE(rig.store->barsLimit(), 240);
        card.resetView(); // Auto without bars: 60
        QCOMPARE(card.effectiveWindow(), 60);
        QCOMPARE(card.selectedWindow(), 2);

        {
            ChartExpandedModel expanded;
            expanded.setStore(rig.store.get());
            expanded.open(nullptr);
            QCOMPARE(OrientationLock::mask(), OrientationLock::landscape);
            QCOMPARE(expanded.effectiveWindow(), 240);
            QCOMPARE(expanded.selectedWindow(), 3);
            QCOMPARE(rig.store->barsLimit(), 240);
            expanded.pickWindow(4); // 12 h
            QCOMPARE(rig.store->barsLimit(), 1440);
            // What the user does in full screen leaves the card alone.
            QCOMPARE(card.effectiveWindow(), 60);
            expanded.disappear(nullptr);
            QCOMPARE(OrientationLock::mask(), OrientationLock::portrait);
            QCOMPARE(rig.store->barsLimit(), 240);
            // Gone: a later change of its window no longer reaches the store.
            expanded.pickWindow(5);
            QCOMPARE(rig.store->barsLimit(), 240);
        }

        // The card keeps its need: its 24 hours outlive a full-screen visit.
        card.pickWindow(5);
        ChartExpandedModel again;
        again.setStore(rig.store.get());
        again.open(nullptr);
        QCOMPARE(again.effectiveWindow(), 240); // a fresh view state every time
        again.disappear(nullptr);
        QCOMPARE(rig.store->barsLimit(), 1440);
    }

    void controlsChangeTheViewState() {
        StoreRig rig;
        ChartBlockCardModel card;
        card.setStore(rig.store.get());
        ChartViewState& st = *card.state();
        card.pickWindow(3);
        QCOMPARE(st.count(), std::optional<int>(240));
        QVERIFY(!st.manual());
        st.setManual(true);
        st.insertForced(ChartLevelKind::vah);
        card.resetView();
        QCOMPARE(st.count(), std::optional<int>());
        QVERIFY(!st.manual());
        QVERIFY(st.forced().empty());

        card.forceLevel(QStringLiteral("POC"));
        card.forceLevel(QStringLiteral("POC"));
        QCOMPARE(st.forced().size(), std::size_t(1));
        card.toggleShowAll();
        QVERIFY(st.showAll());
        QCOMPARE(st.forced().size(), std::size_t(1));
        card.toggleShowAll();
        QVERIFY(st.forced().empty());
        card.toggleTrades();
        QVERIFY(!st.showTrades());
        card.pickWindow(6); // no such segment
        QCOMPARE(st.count(), std::optional<int>());
    }

    void placeholderFollowsTheBarsFeed() {
        StoreRig rig;
        ChartBlockCardModel card;
        card.setStore(rig.store.get());
        QCOMPARE(card.placeholder().title, QStringLiteral("Загружаю свечи 1м…"));
        rig.store->startLoops();
        QSignalSpy changed(&card, &ChartSession::placeholderChanged);
        QVERIFY(rig.answerStatus(barsPath, 404));
        card.flush();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(
            card.placeholder().detail,
            QStringLiteral("Дашборд пока не отдаёт /api/bars — нужен новый эндпоинт на сервере."));
        QVERIFY(!card.hasBars());
    }

    // The expand button and the tutorial open the full-screen chart only with bars.
    void opensOnlyWithBars() {
        StoreRig rig;
        ChartBlockCardModel card;
        card.setStore(rig.store.get());
        card.openFromTutorial();
        card.openExpanded();
        QVERIFY(!card.expanded());
        QVERIFY(!card.freshness().shown);
        rig.store->startLoops();
        QVERIFY(rig.answer(barsPath, barRun(startEpoch - 600, 10)));
        QTRY_VERIFY_WITH_TIMEOUT(card.hasBars(), QM_TEST_WAIT_MS);
        QCOMPARE(card.instrumentLine(), QStringLiteral("— · 1м")); // no day data yet
        card.openFromTutorial();
        QVERIFY(card.expanded());
        card.setExpanded(false);
        card.openExpanded();
        QVERIFY(card.expanded());
    }

    // The freshness is judged again on every tick of a shown card, and not on a hidden one; a
    // hidden card's input waits too, and both catch up when it is shown.
    void freshnessFollowsTheTick() {
        StoreRig rig;
        ChartBlockCardModel card;
        card.setStore(rig.store.get());
        rig.store->startLoops();
        QVERIFY(
            rig.answer(barsPath, barRun(rig.store->now().toSecsSinceEpoch() / 60 * 60 - 60, 1)));
        QTRY_VERIFY_WITH_TIMEOUT(card.freshness().shown, QM_TEST_WAIT_MS);
        QVERIFY(!card.freshness().stale);
        card.setActive(false);
        QVERIFY(!card.source()->isActive());
        rig.advance(200);
        emit rig.store->clock()->tickChanged();
        QCoreApplication::processEvents();
        QVERIFY(!card.freshness().stale);
        card.setActive(true);
        QVERIFY(card.source()->isActive());
        QVERIFY(card.freshness().stale);
    }

    // Once bars are drawn, the store's answers wait for the clock's tick, so answers and the
    // tick within one second make one new input (one frame); a window the user picks shows a
    // held answer at once. The first bars are shown at once: until then the card's placeholder
    // would read as if the server had sent none.
    void sourcePacesAnswersButNotAWindowPick_data() {
        QTest::addColumn<bool>("pick");
        QTest::newRow("the tick") << false;
        QTest::newRow("a window picked") << true;
    }
    void sourcePacesAnswersButNotAWindowPick() {
        QFETCH(bool, pick);
        StoreRig rig;
        ChartViewState state;
        ChartSource source;
        source.setViewState(&state);
        source.setStore(rig.store.get());
        rig.store->startLoops();
        QCoreApplication::processEvents(); // the start's own tick
        QVERIFY(rig.answer(barsPath, barRun(startEpoch - 600, 10)));
        QTRY_COMPARE_WITH_TIMEOUT(rig.store->chartBars().size(), std::size_t(10), QM_TEST_WAIT_MS);
        QCoreApplication::processEvents();
        QCOMPARE(source.barCount(), 10);

        // The bars loop asks again after its wait.
        for (int s = 0; s < 120 && rig.pendingCount(barsPath) == 0; ++s)
            rig.advance(1);
        QCoreApplication::processEvents();
        QSignalSpy changed(&source, &ChartSource::inputChanged);
        QVERIFY(rig.answer(QStringLiteral("/api/data"), StoreRig::dayData()));
        QVERIFY(rig.answer(barsPath, barRun(startEpoch - 600, 11)));
        QTRY_COMPARE_WITH_TIMEOUT(rig.store->chartBars().size(), std::size_t(11), QM_TEST_WAIT_MS);
        QCOMPARE(source.barCount(), 10);
        QCOMPARE(changed.count(), 0);

        if (pick)
            state.setWindow(240);
        else
            rig.store->clock()->advance();
        QCoreApplication::processEvents();
        QCOMPARE(source.barCount(), 11);
        QCOMPARE(source.instrument(), ChartInput::fromStore(*rig.store).instrument);
        QCOMPARE(changed.count(), 1);
    }

    // The trade marks are made once per day-data answer; every new answer brings its own.
    void tradeMarksFollowEachAnswer() {
        StoreRig rig;
        ChartSource source;
        source.setStore(rig.store.get());
        rig.store->startLoops();
        const auto trade = [](const char* open, double entry) {
            return QJsonObject{{"openUtc", open}, {"entry", entry}, {"dir", "LONG"}, {"net", 5}};
        };
        QVERIFY(rig.answer(
            QStringLiteral("/api/data"),
            StoreRig::dayData({{"trades", QJsonArray{trade("2024-05-01 09:00:00", 2300)}}})));
        rig.store->clock()->advance();
        source.flush();
        QCOMPARE(source.input().trades.size(), std::size_t(1));

        for (int s = 0; s < 30 && rig.pendingCount(QStringLiteral("/api/data")) == 0; ++s)
            rig.advance(1);
        QVERIFY(rig.answer(
            QStringLiteral("/api/data"),
            StoreRig::dayData({{"trades", QJsonArray{trade("2024-05-01 09:00:00", 2300),
                                                     trade("2024-05-01 09:30:00", 2310)}}})));
        rig.store->clock()->advance();
        source.flush();
        QCOMPARE(source.input().trades, ChartInput::fromStore(*rig.store).trades);
        QCOMPARE(source.input().trades.size(), std::size_t(2));
        QCOMPARE(source.input().trades.back().entry, 2310.0);
    }

    void landscapeRule() {
        QVERIFY(ChartExpandedModel::isLandscape(844, 390));
        QVERIFY(!ChartExpandedModel::isLandscape(390, 844));
        QVERIFY(!ChartExpandedModel::isLandscape(500, 500)); // a square is portrait
    }

    void subtitleByWholeParts_data() {
        QTest::addColumn<double>("room");
        QTest::addColumn<QString>("shown");
        const QString whole = ChartExpandedModel::subtitle();
        const QString period = ChartExpandedModel::period();
        // The whole subtitle 120.2 wide, the period 14.6: each takes whole points.
        QTest::newRow("room to spare") << 300.0 << whole;
        QTest::newRow("exactly its whole points") << 121.0 << whole;
        QTest::newRow("a fraction short: the zone goes whole") << 120.9 << period;
        QTest::newRow("room for the period alone") << 15.0 << period;
        QTest::newRow("the period a fraction short") << 14.9 << QString();
        QTest::newRow("no room") << 0.0 << QString();
        QTest::newRow("less than none") << -40.0 << QString();
    }
    // The full-screen chart's subtitle never shows a part cut short: «Ташкент UTC+5» cut to
    // «Ташкент UTC» reads the chart's times as UTC.
    void subtitleByWholeParts() {
        QFETCH(double, room);
        QFETCH(QString, shown);
        QCOMPARE(ChartExpandedModel::subtitleIn(room, 120.2, 14.6), shown);
    }
};

QTEST_GUILESS_MAIN(TestChartSession)
#include "tst_chartsession.moc"
