/*
 * Checks the count, subtitle, tone and icon that the alarms card derives from a list of alarms, an
 * inbox of read marks and a given moment. A table drives the plural forms, while the summary test
 * views one list before and after a read mark. The moment is passed in, so the results do not hang
 * on the device's clock, and expected local times lie five hours ahead of UTC.
 */
#include "nowfixtures.h"
#include "screens/now/alarmscard.h"
#include "store/alarmidentity.h"
#include "ui/palette.h"

#include <QtTest>

using namespace NowFixtures;

class TestAlarmsCard : public QObject {
    Q_OBJECT

private slots:
    // The noun form depends on the last two digits: 21 is worded like 1 and 22 like 2, yet 11, 14
    // and 111 are worded like 5. A rule on the last digit alone would fail on those three.
    void alarmsCount_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        for (auto [n, word] :
             std::initializer_list<std::pair<int, const char*>>{{1, "предупреждение"},
                                                                {2, "предупреждения"},
                                                                {5, "предупреждений"},
                                                                {11, "предупреждений"},
                                                                {14, "предупреждений"},
                                                                {21, "предупреждение"},
                                                                {22, "предупреждения"},
                                                                {111, "предупреждений"}})
            QTest::newRow(qPrintable(QString::number(n)))
                << n << QString::number(n) + " " + QString::fromUtf8(word);
    }

    void alarmsCount() {
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(AlarmsCard::countText(n), text);
    }

    void alarmsSummary() {
        const QDateTime now = utc("2024-05-01T10:00:00");
        AlarmInbox inbox;
        QVERIFY(!AlarmsCard::view({}, inbox, now).tappable);
        // The latest alarm stands in the middle, so it has to be found by its time: 10:05 UTC,
        // shown as 15:05. The untimed RED one is left out of the red count, which is therefore 1.
        std::vector<Alarm> list{alarm(std::nullopt, "RED", "a"),
                                alarm(1714557900000, "yellow", "b"),
                                alarm(1714557600000, "red", "c")};
        auto v = AlarmsCard::view(list, inbox, now);
        QCOMPARE(v.title, QStringLiteral("3 предупреждения"));
        QCOMPARE(v.sub.toString(), QStringLiteral("последнее в 15:05 · красных 1"));
        QCOMPARE(v.tone, int(Tone::neg));
        QCOMPARE(v.icon, QStringLiteral("exclamationmark.octagon.fill"));
        // The mark must carry the same time, level and text as the alarm to match it. With the
        // counted red read, the tone falls from neg to warn.
        inbox.markRead({alarmID(list[2].ms, list[2].level, list[2].text)}, now);
        v = AlarmsCard::view(list, inbox, now);
        QCOMPARE(v.sub.toString(), QStringLiteral("последнее в 15:05 · красных нет"));
        QCOMPARE(v.tone, int(Tone::warn));
        QCOMPARE(AlarmsCard::subtitle({alarm(std::nullopt, "x")}, now),
                 QStringLiteral("последнее в — · красных нет"));
        // 18:58 UTC is 23:58 local time, still the 13th; as that is not the day of now, the date
        // is written before the time.
        QCOMPARE(AlarmsCard::subtitle(
                     {alarm(QDateTime(QDate(2023, 12, 13), QTime(18, 58), QTimeZone::utc())
                                .toMSecsSinceEpoch(),
                            "x")},
                     now),
                 QStringLiteral("последнее в 13 декабря 23:58 · красных нет"));
    }

    // Risk card.
};

QTEST_GUILESS_MAIN(TestAlarmsCard)
#include "tst_alarmscard.moc"
