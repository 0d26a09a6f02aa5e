/*
 * Checks the upcoming events card: which clock its countdowns use, then how one event becomes a
 * row and rows become speech. The same event is first a calendar item with an importance and then,
 * with fields changed, a market session with its own colour. Since it is reused, the order of the
 * steps matters: title and start time carry over to the second half.
 */
#include "nowfixtures.h"
#include "screens/now/nextsessions.h"

#include <QtTest>

using namespace NowFixtures;

class TestNextSessions : public QObject {
    Q_OBJECT

private slots:
    void nextSessions() {
        MarketsData markets;
        markets.nowMs = 1700000000000;
        const QDateTime ok = QDateTime::fromMSecsSinceEpoch(1700000000000, QTimeZone::utc());
        // The server's clock is carried forward by the time since the last success: 3500 ms later
        // gives its own time plus 3500.
        QCOMPARE(NextSessions::upcomingNowMs(markets, ok, ok.addMSecs(3500)),
                 std::int64_t(1700000003500));
        // Without a recorded success the server's clock stands still, not the device's.
        QCOMPARE(NextSessions::upcomingNowMs(markets, std::nullopt, ok.addSecs(60)),
                 std::int64_t(1700000000000));
        // With no market data there is no server clock to use, so the device's moment is taken.
        QCOMPARE(NextSessions::upcomingNowMs(std::nullopt, std::nullopt, ok),
                 std::int64_t(1700000000000));
        Insights::Upcoming u;
        u.title = QStringLiteral("CPI");
        u.ms = 1714557600000 + 40 * 60000; // 10:40 UTC
        u.isCalendar = true;
        // An importance of 5 still gives three dots. In May ET is four hours behind UTC, so 10:40
        // UTC reads 06:40 there and 15:40 in Tashkent.
        u.imp = 5;
        auto r = NextSessions::row(u, 1714557600000);
        QCOMPARE(r.dots, QStringLiteral("●●●"));
        QCOMPARE(r.countdown, QStringLiteral("40 мин"));
        QCOMPARE(r.timesText, QStringLiteral("15:40\u00a0Ташкент\u00a0· 06:40\u00a0ET"));
        QCOMPARE(r.tone, int(Tone::warn));
        QVERIFY(!r.colorHex.isValid());
        // A reader hears the dots as their word.
        QCOMPARE(
            r.spoken,
            QStringLiteral(
                "CPI. Важность: сильно. 15:40\u00a0Ташкент\u00a0· 06:40\u00a0ET, через 40 мин"));
        u.isCalendar = false;
        u.imp.reset();
        u.colorHex = QStringLiteral("#abc");
        // One second past the start the countdown stops at 0 instead of going negative. Without an
        // importance, the dots and their spoken word both disappear.
        r = NextSessions::row(u, u.ms + 1000);
        QCOMPARE(r.countdown, QStringLiteral("0 мин"));
        // The session's own colour text, with cyan where it is unusable.
        QCOMPARE(r.tone, int(Tone::info));
        QCOMPARE(r.colorHex.toString(), QStringLiteral("#abc"));
        QVERIFY(r.dots.isEmpty());
        QCOMPARE(r.spoken,
                 QStringLiteral("CPI. 15:40\u00a0Ташкент\u00a0· 06:40\u00a0ET, через 0 мин"));
        // The card reads its rows one after another.
        QCOMPARE(NextSessions::spoken({r, r}),
                 QStringLiteral("CPI. 15:40\u00a0Ташкент\u00a0· 06:40\u00a0ET, через 0 мин. CPI. "
                                "15:40\u00a0Ташкент\u00a0· 06:40\u00a0ET, через 0 мин"));
        QVERIFY(NextSessions::spoken({}).isEmpty());
        QVERIFY(NextSessions::rows(std::nullopt, std::nullopt, std::nullopt, ok).empty());
    }

    // Alarms sheet.
};

QTEST_GUILESS_MAIN(TestNextSessions)
#include "tst_nextsessions.moc"
