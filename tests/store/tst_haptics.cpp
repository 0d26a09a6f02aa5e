/*
 * Checks the steps from changed data to a haptic signal, and a separate timed watch. HapticTracker
 * compares each count and set of red alarms with what it remembers and returns events; playHaptic
 * turns a list of events into at most one signal on a sink, here one that records. BareWatch
 * reports true once a condition has held for six seconds. Tracker and watch keep state between
 * calls, so call order matters and each scenario starts with a new object.
 */
#include "platform/recordinghapticsink.h"
#include "store/barewatch.h"
#include "store/haptictracker.h"
#include "store/playhaptic.h"

#include <QTest>
#include <QTimeZone>

using Count = std::optional<qint64>;
using RedSet = QSet<QString>;
using Events = QList<HapticEvent>;
Q_DECLARE_METATYPE(Count)

class TestHaptics : public QObject {
    Q_OBJECT

private slots:
    void trackerEvents_data();
    void trackerEvents();
    void playsAtMostOneSignal_data();
    void playsAtMostOneSignal();
    void bareWatchGrace();
};

// Each row runs a sequence of evaluations from an empty tracker; `expected` holds the events
// of the last one.
void TestHaptics::trackerEvents_data() {
    // counts and reds are parallel lists: entry i of both feeds one evaluation, so a row needs as
    // many sets as counts.
    QTest::addColumn<QList<Count>>("counts");
    QTest::addColumn<QList<RedSet>>("reds");
    QTest::addColumn<Events>("expected");

    // ab contains a, so going from a to ab adds one alarm, while ab to a only removes one.
    const RedSet a{QStringLiteral("error||boom")};
    const RedSet ab{QStringLiteral("error||boom"), QStringLiteral("warn|5|x")};

    // An alarm already present at the first evaluation becomes the baseline and raises no event.
    QTest::newRow("first evaluation records only")
        << QList<Count>{1} << QList<RedSet>{a} << Events{};
    QTest::newRow("new red alarm")
        << QList<Count>{1, 1} << QList<RedSet>{a, ab} << Events{HapticEvent::redAlarm};
    QTest::newRow("same red set is quiet")
        << QList<Count>{1, 1} << QList<RedSet>{ab, ab} << Events{};
    QTest::newRow("a red alarm leaving is quiet")
        << QList<Count>{1, 1} << QList<RedSet>{ab, a} << Events{};
    // The empty set in the middle drops the alarm from memory, because the comparison is with the
    // previous set and not with all alarms seen so far.
    QTest::newRow("read then unread again is new")
        << QList<Count>{1, 1, 1} << QList<RedSet>{a, {}, a} << Events{HapticEvent::redAlarm};
    QTest::newRow("count change") << QList<Count>{1, 0} << QList<RedSet>{{}, {}}
                                  << Events{HapticEvent::fill};
    // The lists are compared in order, so fill has to come before redAlarm.
    QTest::newRow("count change and red alarm together")
        << QList<Count>{1, 0} << QList<RedSet>{{}, a}
        << Events{HapticEvent::fill, HapticEvent::redAlarm};
    // The missing count leaves 0 remembered, so the last step compares 1 with 0 and gives fill.
    // Had it erased the 0, the 1 would count as a first known value and stay quiet.
    QTest::newRow("missing count keeps the last known")
        << QList<Count>{0, std::nullopt, 1} << QList<RedSet>{{}, {}, {}}
        << Events{HapticEvent::fill};
    QTest::newRow("first known count gives nothing")
        << QList<Count>{std::nullopt, 2} << QList<RedSet>{{}, {}} << Events{};
}

void TestHaptics::trackerEvents() {
    QFETCH(QList<Count>, counts);
    QFETCH(QList<RedSet>, reds);
    QFETCH(Events, expected);
    HapticTracker tracker;
    Events last;
    // last is overwritten on each pass, so events from earlier steps are not checked.
    for (qsizetype i = 0; i < counts.size(); ++i)
        last = tracker.events(counts[i], reds[i]);
    QCOMPARE(last, expected);
}

void TestHaptics::playsAtMostOneSignal_data() {
    QTest::addColumn<Events>("events");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QList<RecordingHapticSink::Signal>>("played");

    using Sig = RecordingHapticSink::Signal;
    QTest::newRow("nothing") << Events{} << true << QList<Sig>{};
    QTest::newRow("fill") << Events{HapticEvent::fill} << true << QList<Sig>{HapticImpact::medium};
    // Both events arrive, yet only the warning is played; the medium impact for fill is dropped.
    QTest::newRow("red alarm wins") << Events{HapticEvent::fill, HapticEvent::redAlarm} << true
                                    << QList<Sig>{HapticNotification::warning};
    QTest::newRow("inactive application") << Events{HapticEvent::redAlarm} << false << QList<Sig>{};
}

void TestHaptics::playsAtMostOneSignal() {
    QFETCH(Events, events);
    QFETCH(bool, active);
    QFETCH(QList<RecordingHapticSink::Signal>, played);
    RecordingHapticSink sink;
    playHaptic(events, active, sink);
    QVERIFY(sink.played == played);
}

void TestHaptics::bareWatchGrace() {
    const QDateTime t = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());
    BareWatch watch;
    // The first bare reading only starts the clock. The limit is inclusive: 5900 ms is still
    // false, 6000 ms is true.
    QVERIFY(!watch.update(true, t));
    QVERIFY(!watch.update(true, t.addMSecs(5900)));
    QVERIFY(watch.update(true, t.addMSecs(6000)));

    // One non-bare reading in between restarts the six seconds.
    BareWatch interrupted;
    interrupted.update(true, t);
    QVERIFY(!interrupted.update(false, t.addSecs(3)));
    // A non-bare reading clears the start time, so the next bare one begins a new period.
    QCOMPARE(interrupted.since, std::nullopt);
    QVERIFY(!interrupted.update(true, t.addSecs(4)));
    // Nine seconds after the first reading but only five after the restart at 4, hence false; at
    // 10 the full six have passed.
    QVERIFY(!interrupted.update(true, t.addSecs(9)));
    QVERIFY(interrupted.update(true, t.addSecs(10)));
}

QTEST_APPLESS_MAIN(TestHaptics)
#include "tst_haptics.moc"
