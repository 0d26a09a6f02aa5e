/*
 * Checks how the alarms sheet orders, filters and words its rows, and how read marks change them.
 * The first test takes one list through its life: all unread, then read and still shown with a
 * countdown, then gone. The second test looks at single rows and at the two zones in which an
 * alarm's time is written. Both pass in their moments, so nothing waits for real time.
 */
#include "nowfixtures.h"
#include "screens/now/alarmssheet.h"
#include "store/alarmidentity.h"

#include <QtTest>

using namespace NowFixtures;

class TestAlarmsSheet : public QObject {
    Q_OBJECT

private slots:
    void alarmsSheetOrderAndSegments() {
        const QDateTime now = utc("2024-05-01T12:00:00");
        // Given out of order on purpose. The timed red comes first although it is the oldest, then
        // 12 and 11 with the newer one ahead, and the untimed one goes last even with level RED.
        std::vector<Alarm> list{
            alarm(1714557600000 + 3600000, "yellow", "11"), alarm(1714557600000, "red", "10"),
            alarm(std::nullopt, "RED", "none"), alarm(1714557600000 + 7200000, "yellow", "12")};
        AlarmInbox inbox;
        auto v = AlarmsSheet::view(list, inbox, now, 0);
        QStringList order;
        for (const AlarmsSheet::Row& row : v.rows)
            order << row.text.toString();
        QCOMPARE(order, (QStringList{"10", "12", "11", "none"}));
        QCOMPARE(v.title, QStringLiteral("Предупреждения · 4"));
        QVERIFY(v.actionEnabled);
        // The segment argument splits the same four rows: 0 shows them all, 1 leaves one and 2 the
        // other three.
        QCOMPARE(AlarmsSheet::view(list, inbox, now, 1).rows.size(), std::size_t(1));
        QCOMPARE(AlarmsSheet::view(list, inbox, now, 2).rows.size(), std::size_t(3));
        // Marks set 200 s back leave the rows on show, but dimmed. The countdown of 2 min fits a
        // five-minute stay with 100 s left, and 101 s later, 301 s after reading, the list is
        // empty.
        for (const Alarm& a : list)
            inbox.markRead({alarmID(a.ms, a.level, a.text)}, now.addSecs(-200));
        v = AlarmsSheet::view(list, inbox, now, 0);
        QVERIFY(!v.actionEnabled);
        const AlarmsSheet::Row row = v.rows[0];
        QVERIFY(!row.unread);
        QCOMPARE(row.opacity, 0.55);
        QCOMPARE(row.countdown, QStringLiteral("скроется через 2 мин"));
        QCOMPARE(row.accessibility, QStringLiteral("Предупреждение. 10. скроется через 2 мин"));
        QVERIFY(AlarmsSheet::view(list, inbox, now.addSecs(101), 0).rows.empty());
    }

    void alarmTimeText() {
        Alarm a = alarm(
            QDateTime(QDate(2024, 12, 13), QTime(7, 34), QTimeZone::utc()).toMSecsSinceEpoch(),
            "red");
        // The fixture sets kind to warn, so it is replaced here to reach the label for a lock.
        a.kind = QStringLiteral("lock");
        const auto [first, second] = AlarmsSheet::timeText(a);
        // Each time keeps its zone, and the separator what follows it, on a line.
        QCOMPARE(first, QStringLiteral("13 декабря, 12:34\u00a0Ташкент"));
        // In December ET is five hours behind UTC, so 07:34 UTC reads 02:34 there and 12:34 in
        // Tashkent.
        QCOMPARE(second, QStringLiteral("02:34\u00a0ET"));
        const AlarmsSheet::Row shown = AlarmsSheet::row(a, AlarmReadStatus::unread());
        QCOMPARE(shown.timeSecond, QStringLiteral(" ·\u00a002:34\u00a0ET"));
        QCOMPARE(shown.timeSecondAlone, QStringLiteral("02:34\u00a0ET"));
        // The time is read too, so rows with the same text are told apart.
        QCOMPARE(shown.accessibilityTime,
                 QStringLiteral("13 декабря, 12:34\u00a0Ташкент, 02:34\u00a0ET"));
        QVERIFY(AlarmsSheet::row(alarm(std::nullopt, "red"), AlarmReadStatus::unread())
                    .accessibilityTime.isEmpty());
        QCOMPARE(AlarmsSheet::row(a, AlarmReadStatus::unread()).levelLabel,
                 QStringLiteral("БЛОКИРОВКА"));
        QCOMPARE(AlarmsSheet::timeText(alarm(std::nullopt, "red")).first, QStringLiteral("—"));
    }
};

QTEST_GUILESS_MAIN(TestAlarmsSheet)
#include "tst_alarmssheet.moc"
