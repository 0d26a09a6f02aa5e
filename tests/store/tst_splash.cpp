/*
 * Checks the timing and event rules of the splash: when it moves from step to step, when it ends,
 * and which events it ignores. The tests feed a SplashFlow events through apply() and time through
 * tick(), then read its fields; the clock is plain numbers, so these checks need no waiting. The
 * last three tests also cover SplashModel, which reads the time from a lambda over a local
 * variable and reports through flowChanged. Only the ticker test lets real time pass, because it
 * needs the event loop to deliver a tick.
 */
#include "store/splashflow.h"
#include "store/splashmodel.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// A start other than zero shows that limits count from the start: 1.5 s falls at 1001.5, while a
// limit compared with the bare clock would already be over.
constexpr double t0 = 1000.0;

using Kind = SplashEvent::Kind;

// Ticks just before and just after `at`: the phase must change exactly there.
bool endsAt(SplashFlow& flow, double at) {
    flow.tick(at - 0.01);
    // A flow that has already ended fails here, so an end that comes too early is caught as well
    // as one that comes too late. The ticks change the flow: after success it is left done, and
    // callers go on to check how it ended.
    if (flow.phase == SplashPhase::done)
        return false;
    flow.tick(at + 0.01);
    return flow.phase == SplashPhase::done;
}
} // namespace

// Qt Test runs each private slot as a test. Each one builds its own flow or model, so none depends
// on the order they run in.
class TestSplash : public QObject {
    Q_OBJECT

private slots:
    void freshStartRunsThroughTheSteps();
    void savedDataShowFirstAndTimeOut();
    void savedDataEndEarlyOnceFreshDataAreComplete();
    // Paired with eventGuards() by its name plus _data: the test body runs once for each row built
    // here.
    void eventGuards_data();
    void eventGuards();
    void retryRestartsTheCounters();
    void retryingLastsItsLoading();
    void progressFillsAndEases();
    void hiddenStartIsDone();
    void modelAnnouncesOnlyChanges();
    void modelTickerEndsTheSplash();
};

void TestSplash::freshStartRunsThroughTheSteps() {
    // The arguments are whether saved data exist, whether the splash is shown, and the start time.
    SplashFlow flow(false, true, t0);
    QCOMPARE(flow.phase, SplashPhase::loading);
    QCOMPARE(flow.step, SplashStep::connect);

    flow.apply({Kind::positionReceived, {}}, t0 + 0.2);
    QCOMPARE(flow.step, SplashStep::data); // connected and position done: the data step
    flow.apply({Kind::dataReceived, {}}, t0 + 0.2);
    QCOMPARE(flow.step, SplashStep::data);
    // The moment both stages were done is kept, since the later limits are measured from it as
    // well as from the start.
    QCOMPARE(flow.stagesAt, std::optional<double>(t0 + 0.2));

    // Quick answers do not hurry the steps: ready comes at max(0.2 + 0.35, 1.25) = 1.25 s, so 1.2
    // s is still too early.
    flow.tick(t0 + 1.2);
    QCOMPARE(flow.step, SplashStep::data);
    flow.tick(t0 + 1.25);
    QCOMPARE(flow.step, SplashStep::ready);
    QCOMPARE(flow.phase, SplashPhase::loading);
    flow.tick(t0 + 1.45);
    QCOMPARE(flow.phase, SplashPhase::loading);
    // The end is max(0.2 + 0.6, 1.5) = 1.5 s, where the minimum from the start wins.
    flow.tick(t0 + 1.5);
    QCOMPARE(flow.phase, SplashPhase::done);
    QVERIFY(!flow.enteredWithCache);

    // Answers arriving late: the splash stays at least 0.6 s after both stages were done.
    SplashFlow late(false, true, t0);
    late.apply({Kind::positionUnavailable, {}}, t0 + 3.0);
    QCOMPARE(late.step, SplashStep::connect); // the feed is off, but no answer has come yet
    late.apply({Kind::dataReceived, {}}, t0 + 3.0);
    // Here the answers decide: ready falls at 3.0 + 0.35 = 3.35 s, and the end at 3.0 + 0.6 = 3.6
    // s.
    late.tick(t0 + 3.4);
    QCOMPARE(late.step, SplashStep::ready);
    QVERIFY(endsAt(late, t0 + 3.6));
}

void TestSplash::savedDataShowFirstAndTimeOut() {
    SplashFlow flow(true, true, t0);
    QCOMPARE(flow.step, SplashStep::cache);
    QVERIFY(!flow.cacheShown);
    flow.tick(t0 + 0.2);
    QCOMPARE(flow.step, SplashStep::cache);
    // The saved-data step lasts 0.25 s from the start; cacheShown turns true only when it is over.
    flow.tick(t0 + 0.25);
    QCOMPARE(flow.step, SplashStep::connect);
    QVERIFY(flow.cacheShown);

    // Day data without any position answer keep the splash up until 8 s.
    flow.apply({Kind::dataReceived, {}}, t0 + 0.5);
    // A day-data answer also proves the connection, so the connect step is passed and the position
    // is what is still awaited.
    QCOMPARE(flow.step, SplashStep::position);
    flow.tick(t0 + 4);
    QCOMPARE(flow.phase, SplashPhase::loading);
    QVERIFY(endsAt(flow, t0 + 8.0));
    QVERIFY(flow.enteredWithCache);
}

void TestSplash::savedDataEndEarlyOnceFreshDataAreComplete() {
    SplashFlow flow(true, true, t0);
    flow.apply({Kind::dataReceived, {}}, t0 + 0.1);
    flow.apply({Kind::positionReceived, {}}, t0 + 0.1);
    flow.tick(t0 + 1.3);
    // Both stages were done at 0.1 s, so the end is max(0.1 + 0.6, 1.5) = 1.5 s and the 8 s limit
    // never comes into play. Complete fresh data also mean the screen is not entered with the
    // saved ones.
    QVERIFY(endsAt(flow, t0 + 1.5));
    QVERIFY(!flow.enteredWithCache);
}

void TestSplash::eventGuards_data() {
    QTest::addColumn<bool>("hasCache");
    QTest::addColumn<QList<int>>("before"); // events applied first (Kind values)
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("phase");
    QTest::addColumn<bool>("entered");

    // The columns hold enums as int; eventGuards() casts them back to Kind and compares the phase
    // as int.
    const int failure = int(Kind::failure);
    const int done = int(SplashPhase::done);
    const int offline = int(SplashPhase::offline);
    const int loading = int(SplashPhase::loading);

    QTest::newRow("failure takes the splash offline")
        << false << QList<int>{} << failure << offline << false;
    QTest::newRow("failure after day data is ignored")
        << false << QList<int>{int(Kind::dataReceived)} << failure << loading << false;
    QTest::newRow("failure after done is ignored")
        << false << QList<int>{int(Kind::finish)} << failure << done << false;
    QTest::newRow("retry outside offline does nothing")
        << false << QList<int>{} << int(Kind::retry) << loading << false;
    QTest::newRow("continue without saved data does nothing")
        << false << QList<int>{failure} << int(Kind::continueWithCache) << offline << false;
    QTest::newRow("continue with saved data enters")
        << true << QList<int>{failure} << int(Kind::continueWithCache) << done << true;
    QTest::newRow("continue while loading does nothing")
        << true << QList<int>{} << int(Kind::continueWithCache) << loading << false;
    // Unlike the row above, this loading was begun by a retry, and that alone lets the user go on
    // with the saved data.
    QTest::newRow("continue while a retry loads enters")
        << true << QList<int>{failure, int(Kind::retry)} << int(Kind::continueWithCache) << done
        << true;
    QTest::newRow("continue without saved data while a retry loads does nothing")
        << false << QList<int>{failure, int(Kind::retry)} << int(Kind::continueWithCache) << loading
        << false;
    QTest::newRow("enter offline without data leaves it up")
        << false << QList<int>{failure} << int(Kind::enter) << offline << false;
    QTest::newRow("enter without saved data once day data came")
        << false << QList<int>{int(Kind::dataReceived)} << int(Kind::enter) << done << false;
    // Position is still missing, so the entry counts as one with saved data; the next row adds it
    // and the flag stays false.
    QTest::newRow("enter with saved data, fresh incomplete")
        << true << QList<int>{int(Kind::dataReceived)} << int(Kind::enter) << done << true;
    QTest::newRow("enter with saved data, fresh complete")
        << true << QList<int>{int(Kind::dataReceived), int(Kind::positionReceived)}
        << int(Kind::enter) << done << false;
    QTest::newRow("data bring an offline splash back")
        << false << QList<int>{failure} << int(Kind::dataReceived) << loading << false;
    QTest::newRow("finish ends an offline splash")
        << false << QList<int>{failure} << int(Kind::finish) << done << false;
}

void TestSplash::eventGuards() {
    QFETCH(bool, hasCache);
    QFETCH(QList<int>, before);
    QFETCH(int, event);
    QFETCH(int, phase);
    QFETCH(bool, entered);

    SplashFlow flow(hasCache, true, t0);
    // Events are 0.05 s apart, so even two earlier ones put the last at 0.15 s, far below the 1.5
    // s minimum: the phase comes from the event, not from time running out.
    double now = t0;
    for (int k : before) {
        now += 0.05;
        flow.apply({Kind(k), QStringLiteral("Нет связи")}, now);
    }
    flow.apply({Kind(event), QStringLiteral("Нет связи")}, now + 0.05);
    QCOMPARE(int(flow.phase), phase);
    QCOMPARE(flow.enteredWithCache, entered);
}

void TestSplash::retryRestartsTheCounters() {
    SplashFlow flow(true, true, t0);
    flow.apply({Kind::positionReceived, {}}, t0 + 1);
    flow.apply(SplashEvent::failure(QStringLiteral("первая")), t0 + 2);
    // A failure while already offline keeps the phase but replaces the text, so the latest reason
    // is shown.
    flow.apply(SplashEvent::failure(QStringLiteral("вторая")), t0 + 3);
    QCOMPARE(flow.failure, std::optional<QString>(QStringLiteral("вторая")));

    QVERIFY(!flow.retrying());
    flow.apply({Kind::retry, {}}, t0 + 4);
    QCOMPARE(flow.phase, SplashPhase::loading);
    QVERIFY(flow.retrying());
    // Answers from before the retry must not count for the new loading, or it could end without
    // fresh ones.
    QVERIFY(!flow.connected && !flow.positionDone && !flow.dataDone);
    QCOMPARE(flow.failure, std::nullopt);
    QCOMPARE(flow.startedAt, t0 + 4);
    QCOMPARE(flow.step, SplashStep::cache); // the saved-data stage counts again from the retry
    // The 8 s limit also counts from the retry.
    QVERIFY(endsAt(flow, t0 + 12));
}

// A retry is under way from the retry until the loading it began ends: a failure ends it, and
// day data that bring an offline splash back begin no retry.
void TestSplash::retryingLastsItsLoading() {
    SplashFlow flow(false, true, t0);
    QVERIFY(!flow.retrying());
    flow.apply(SplashEvent::failure(QStringLiteral("Нет связи")), t0 + 1);
    flow.apply({Kind::retry, {}}, t0 + 2);
    QVERIFY(flow.retrying());
    // A second retry while loading is ignored and must not end the one under way.
    flow.apply({Kind::retry, {}}, t0 + 3);
    QVERIFY(flow.retrying());
    flow.apply(SplashEvent::failure(QStringLiteral("Нет связи")), t0 + 4);
    QCOMPARE(flow.phase, SplashPhase::offline);
    QVERIFY(!flow.retrying());
    flow.apply({Kind::dataReceived, {}}, t0 + 5);
    QCOMPARE(flow.phase, SplashPhase::loading);
    QVERIFY(!flow.retrying());
}

void TestSplash::progressFillsAndEases() {
    SplashFlow flow(false, true, t0);
    QCOMPARE(flow.progress(), 0.2);
    flow.apply({Kind::positionReceived, {}}, t0 + 0.3);
    // A position answer completes two stages, connecting and position, hence 0.2 + 2 * 0.2; day
    // data add the next 0.2.
    QCOMPARE(flow.progress(), 0.6);
    flow.apply({Kind::dataReceived, {}}, t0 + 0.3);
    QCOMPARE(flow.progress(), 0.8);

    // readyAt = max(0.3 + 0.35, 1.25) = 1.25; halfway (t = 0.5) gives 0.8 + 0.2 * 0.75.
    flow.tick(t0 + 0.3 + 0.475);
    // The tick is 0.475 s into the 0.95 s between 0.3 and 1.25. The tolerance absorbs rounding
    // from adding small offsets to t0.
    QVERIFY(qAbs(flow.progress() - 0.95) < 1e-9);
    double last = flow.progress();
    for (double t = 0.8; t < 1.25; t += 0.1) {
        flow.tick(t0 + t);
        QVERIFY(flow.progress() >= last);
        last = flow.progress();
    }
    flow.tick(t0 + 1.25);
    QCOMPARE(flow.progress(), 1.0);

    SplashFlow ended(false, true, t0);
    ended.apply({Kind::positionReceived, {}}, t0 + 0.1);
    ended.apply({Kind::finish, {}}, t0 + 0.2);
    QCOMPARE(ended.progress(), 0.6); // done without day data: the count rule
}

void TestSplash::hiddenStartIsDone() {
    SplashFlow flow(true, false, t0);
    QCOMPARE(flow.phase, SplashPhase::done);
    flow.apply({Kind::dataReceived, {}}, t0 + 1);
    QCOMPARE(flow.phase, SplashPhase::done);
    // Answers are still recorded after the end, though they no longer change the phase.
    QVERIFY(flow.dataDone);

    double clock = t0;
    SplashModel model([&] { return clock; });
    model.begin(false, false);
    QVERIFY(!model.isTicking());
    QCOMPARE(model.flow().phase, SplashPhase::done);
}

void TestSplash::modelAnnouncesOnlyChanges() {
    double clock = t0;
    SplashModel model([&] { return clock; });
    // The clock stands still between calls and the event loop does not run here, so only begin()
    // and mark() can raise the count.
    QSignalSpy spy(&model, &SplashModel::flowChanged);

    model.begin(false, true);
    model.begin(false, true); // a restart is always announced
    QCOMPARE(spy.count(), 2);
    QVERIFY(model.isTicking());

    clock += 0.3;
    model.mark({Kind::positionReceived, {}});
    model.mark({Kind::positionReceived, {}}); // same event, same moment: no change
    QCOMPARE(spy.count(), 3);
    QCOMPARE(model.progress(), 0.6);
    QCOMPARE(model.step(), raw(SplashStep::data));
}

void TestSplash::modelTickerEndsTheSplash() {
    double clock = t0;
    SplashModel model([&] { return clock; });
    model.begin(false, true);
    model.mark({Kind::positionReceived, {}});
    model.mark({Kind::dataReceived, {}});
    // Both stages were done at t0, so the end is max(0.6, 1.5) = 1.5 s on this clock, whatever
    // real time has passed.
    clock = t0 + 1.5; // the next tick is past the earliest end
    // The waiting macro runs the event loop, which lets the model's own ticker notice the new
    // time; nothing here calls tick().
    QTRY_COMPARE_WITH_TIMEOUT(model.flow().phase, SplashPhase::done, QM_TEST_WAIT_MS);
    QVERIFY(!model.isTicking());
}

// No window is needed, but the ticker test does need the application object and event loop this
// main sets up.
QTEST_GUILESS_MAIN(TestSplash)
#include "tst_splash.moc"
