#include "nowfixtures.h"
#include "screens/now/nextsessions.h"
#include "ui/palette.h"

#include <QtTest>

using namespace NowFixtures;

class TestNextSessions : public QObject {
    Q_OBJECT

private slots:
    void nextSessions() {
        MarketsData markets;
        markets.nowMs = 1700000000000;
        const QDateTime ok = QDateTime::fromMSecsSinceEpoch(1700000000000, QTimeZone::utc());
        QCOMPARE(NextSessions::upcomingNowMs(markets, ok, ok.addMSecs(3500)),
                 std::int64_t(1700000003500));
        QCOMPARE(NextSessions::upcomingNowMs(std::nullopt, std::nullopt, ok),
                 std::int64_t(1700000000000));
        Insights::Upcoming u;
        u.title = QStringLiteral("CPI");
        u.ms = 1714557600000 + 40 * 60000; // 10:40 UTC
        u.isCalendar = true;
        u.imp = 5;
        auto r = NextSessions::row(u, 1714557600000, gold);
        QCOMPARE(r.dots, QStringLiteral("●●●"));
        QCOMPARE(r.countdown, QStringLiteral("40 мин"));
        QCOMPARE(r.timesText, QStringLiteral("15:40 Ташкент · 06:40 ET"));
        QCOMPARE(r.color, Palette::warning(gold));
        u.isCalendar = false;
        u.imp.reset();
        u.colorHex = QStringLiteral("#abc");
        r = NextSessions::row(u, u.ms + 1000, gold);
        QCOMPARE(r.countdown, QStringLiteral("0 мин"));
        QCOMPARE(r.color, Palette::cyan(gold));
        QVERIFY(r.dots.isEmpty());
        QVERIFY(NextSessions::rows(std::nullopt, std::nullopt, std::nullopt, ok, gold).isEmpty());
    }

    // Alarms sheet.
};

QTEST_GUILESS_MAIN(TestNextSessions)
#include "tst_nextsessions.moc"
