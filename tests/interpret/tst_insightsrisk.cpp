/*
 * Checks the risk side of the day's figures: how much of the loss limits is used, whether trading
 * is locked, what state the bot is in and which market events come next. JSON text is parsed into
 * dashboard, market or calendar data, passed to an Insights function together with any clock value
 * it needs, and compared field by field. The bot state tests rely on fixed moments inside a
 * session, in the daily break and at the weekend, because the market calendar decides part of the
 * answer. One test also ties the bot's subtitle to FlatState, so the two must agree for the same
 * data and time.
 */
#include "coretestdata.h"
#include "interpret/flatstate.h"
#include "interpret/insightsrisk.h"

#include <QTest>

using namespace CoreTest;
using std::nullopt;
using std::optional;

// Makes the type known to Qt's meta-type system, through which test table columns store their
// values. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Insights::Health)

namespace {

// Wednesday 10:00 New York time: the New York session trades.
const QDateTime kNySession = utc(2026, 1, 14, 15, 0);
// Wednesday 17:30 New York time: the daily break.
const QDateTime kDailyBreak = utc(2026, 1, 14, 22, 30);
// Saturday noon.
const QDateTime kWeekend = utc(2026, 1, 17, 12, 0);

// The parse result is dereferenced directly, so the text must be something fromJson accepts. The
// same holds for info().
MarketsData markets(const char* text) {
    return *MarketsData::fromJson(json(text));
}

InfoData info(const char* text) {
    return *InfoData::fromJson(json(text));
}

} // namespace

class TestInsightsRisk : public QObject {
    Q_OBJECT

private slots:
    // Only a negative net uses up the daily limit, so a profit of 150 gives 0. The amount used is
    // not capped but the percentage is: 600 of 500 stays 600 and shows 100. With both limits set,
    // 125 / 500 = 25 and 300 / 400 = 75. Limits of zero or below give no percentage, and a missing
    // or zero maxLosses becomes 5.
    void risk_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<double>("dailyUsed");
        QTest::addColumn<optional<double>>("dailyPct");
        QTest::addColumn<optional<double>>("ddPct");
        QTest::addColumn<qint64>("maxLosses");
        QTest::newRow("in profit") << R"({"stats": {"net": 150}, "limits": {"dailyLoss": 500}})"
                                   << 0.0 << optional(0.0) << optional<double>() << qint64(5);
        QTest::newRow("beyond the limit")
            << R"({"stats": {"net": -600}, "limits": {"dailyLoss": 500, "maxLosses": 3}})" << 600.0
            << optional(100.0) << optional<double>() << qint64(3);
        QTest::newRow("part of both") << R"({"stats": {"net": -125, "drawdown": 300},
            "limits": {"dailyLoss": 500, "peakDrawdown": 400}})"
                                      << 125.0 << optional(25.0) << optional(75.0) << qint64(5);
        QTest::newRow("zero limits")
            << R"({"stats": {"net": -10, "drawdown": 5},
            "limits": {"dailyLoss": 0, "peakDrawdown": -1, "maxLosses": 0}})"
            << 10.0 << optional<double>() << optional<double>() << qint64(5);
        QTest::newRow("nothing") << "{}" << 0.0 << optional<double>() << optional<double>()
                                 << qint64(5);
    }
    void risk() {
        QFETCH(QString, data);
        QFETCH(double, dailyUsed);
        QFETCH(optional<double>, dailyPct);
        QFETCH(optional<double>, ddPct);
        QFETCH(qint64, maxLosses);
        const Insights::Risk r = Insights::risk(day(data.toUtf8().constData()));
        QCOMPARE(r.dailyUsed, dailyUsed);
        QCOMPARE(r.dailyPct, dailyPct);
        QCOMPARE(r.ddPct, ddPct);
        QCOMPARE(r.maxLosses, maxLosses);
    }

    // A lock in either stats or live is enough, so a false in stats does not cancel a true in
    // live.
    void riskLock() {
        Insights::Risk r = Insights::risk(day(R"({"stats": {"locked": false,
            "consecutiveLosses": 2}, "live": {"locked": true, "lockReason": "daily loss"},
            "limits": {"dailyLossPct": 2, "peakDrawdownPct": 3}})"));
        QVERIFY(r.locked);
        QCOMPARE(r.lockReason, "daily loss");
        QCOMPARE(r.streak, 2);
        QCOMPARE(r.dailyLimitPctOfBalance, 2.0);
        QCOMPARE(r.ddLimitPctOfBalance, 3.0);
        // Both blocks now carry a reason, and the one from stats takes precedence.
        r = Insights::risk(day(R"({"stats": {"locked": true, "lockReason": "streak"},
            "live": {"lockReason": "daily loss"}})"));
        QVERIFY(r.locked);
        QCOMPARE(r.lockReason, "streak");
    }

    // The rows fix the order of the checks: no data, then stopped, then market closed, then stale
    // heartbeat, then running. An earlier state hides the later ones. The allowed column is
    // independent of health and is empty when neither a guard state nor a lock is given.
    void botState_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<Insights::Health>("health");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<optional<bool>>("allowed");
        using H = Insights::Health;
        QTest::newRow("no data") << "" << kNySession << H::noData << "Нет данных бота"
                                 << "Журнал бота ещё не найден" << optional<bool>();
        QTest::newRow("empty") << R"({"empty": true, "emptyReason": "no journal for today"})"
                               << kNySession << H::noData << "Нет данных бота"
                               << "no journal for today" << optional<bool>();
        // The status text decides here, not the false "stopped" flag, and it beats both the daily
        // break and the 900-second heartbeat. Permission still follows the guard, and 900 / 60
        // gives the 15 minutes.
        QTest::newRow("stopped first")
            << R"({"status": "stopped", "stopped": false, "lastHbAgeSec": 900,
                   "hasHeartbeat": true, "guard": {"state": "ok"}})"
            << kDailyBreak << H::stopped << "Бот остановлен"
            << "Торговля разрешена · пульс 15 мин назад" << optional(true);
        // A heartbeat of 600 seconds is far past the limit of 90, but silence during the break is
        // not reported as stale. The expected 04:00 is 18:00 in New York as seen at UTC+5.
        QTest::newRow("daily break beats a stale heartbeat")
            << R"({"hasHeartbeat": true, "lastHbAgeSec": 600})" << kDailyBreak << H::marketClosed
            << "Перерыв CME"
            << "откроется 04:00" << optional<bool>();
        QTest::newRow("weekend") << "{}" << kWeekend << H::marketClosed << "Рынок закрыт"
                                 << "откроется пн 04:00" << optional<bool>();
        // The clock is inside a session, so the closure comes from the data alone. The kind
        // selects the headline and the note becomes the subtitle; the next row has no note and
        // expects an empty subtitle.
        QTest::newRow("server closure, weekend kind")
            << R"({"marketClosed": true, "marketKind": "weekend", "marketNote": "holiday"})"
            << kNySession << H::marketClosed << "Рынок закрыт"
            << "holiday" << optional<bool>();
        QTest::newRow("server closure, other kind")
            << R"({"marketClosed": true, "marketKind": "halt"})" << kNySession << H::marketClosed
            << "Перерыв CME"
            << "" << optional<bool>();
        // One second over the limit is enough to be stale; the row after it, at exactly 90, still
        // runs. Ages this short are shown in seconds.
        QTest::newRow("stale") << R"({"hasHeartbeat": true, "lastHbAgeSec": 91,
            "guard": {"state": "blocked"}})"
                               << kNySession << H::stale << "Нет пульса от бота"
                               << "последний 91 с назад" << optional(false);
        // A lock in stats overrides a guard that says ok, and it has its own wording. The live
        // lock two rows down also forbids trading but reads as not permitted.
        QTest::newRow("at the limit")
            << R"({"hasHeartbeat": true, "lastHbAgeSec": 90,
            "guard": {"state": "ok"}, "stats": {"locked": true}})"
            << kNySession << H::running << "Бот работает"
            << "Торговля заблокирована · пульс 90 с назад" << optional(false);
        // Without hasHeartbeat an old age does not make the bot stale, yet it is still shown: 5000
        // / 60 is cut to 83 minutes.
        QTest::newRow("old age without the flag")
            << R"({"lastHbAgeSec": 5000})" << kNySession << H::running << "Бот работает"
            << "Торговля — · пульс 83 мин назад" << optional<bool>();
        QTest::newRow("live lock") << R"({"guard": {"state": "ok"}, "live": {"locked": true}})"
                                   << kNySession << H::running << "Бот работает"
                                   << "Торговля не разрешена · пульса нет" << optional(false);
        // A status text replaces the headline only when the status is not running and the text is
        // not empty; the two rows after this cover those exceptions.
        QTest::newRow("status text") << R"({"status": "paused", "statusText": "Пауза"})"
                                     << kNySession << H::running << "Пауза"
                                     << "Торговля — · пульса нет" << optional<bool>();
        QTest::newRow("running status keeps the headline")
            << R"({"status": "running", "statusText": "Trading"})" << kNySession << H::running
            << "Бот работает"
            << "Торговля — · пульса нет" << optional<bool>();
        QTest::newRow("empty status text keeps the headline")
            << R"({"status": "paused", "statusText": ""})" << kNySession << H::running
            << "Бот работает"
            << "Торговля — · пульса нет" << optional<bool>();
    }
    void botState() {
        QFETCH(QString, data);
        QFETCH(QDateTime, now);
        QFETCH(Insights::Health, health);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(optional<bool>, allowed);
        // An empty cell stands for no dashboard at all, which differs from "{}", an existing but
        // bare one. The temporary bytes live until the end of the full expression, so the pointer
        // stays valid while day() parses.
        const optional<DashboardData> d =
            data.isEmpty() ? nullopt : optional(day(data.toUtf8().constData()));
        const Insights::BotState state = Insights::botState(d, 90, now);
        QCOMPARE(state.health, health);
        QCOMPARE(state.title, title);
        QCOMPARE(state.subtitle, subtitle);
        QCOMPARE(state.tradingAllowed, allowed);
    }

    // The bot counts as running here, but with New York switched off and the clock in its session
    // the headline changes to "outside session".
    void outsideSession() {
        const DashboardData d = day(R"({"sessions": {"ny": false, "asia": true,
            "london": true}, "hasHeartbeat": true, "lastHbAgeSec": 3})");
        const Insights::BotState state = Insights::botState(d, 90, kNySession);
        QCOMPARE(state.health, Insights::Health::running);
        QCOMPARE(state.title, "Вне сессии");
        const FlatState flat = FlatState::current(d, kNySession);
        QVERIFY(std::holds_alternative<FlatState::Outside>(flat.value));
        QCOMPARE(state.subtitle, FlatState::subtitle(flat, kNySession).value_or(QString()));
        // The comparison above turns a missing FlatState subtitle into an empty string, so two
        // empty texts would pass it. This check rules that out.
        QVERIFY(!state.subtitle.isEmpty());
    }

    // Sources are merged by time, with at most two session changes and one event. Times are
    // offsets from an arbitrary moment in milliseconds, so no real clock is involved.
    void upcoming() {
        const qint64 now = 1'700'000'000'000;
        const qint64 minute = 60'000;
        // Globex is the nearest at one minute but is not listed. London at 10 and New York at 20
        // take the two places, leaving out Asia at 30. The last row falls exactly on now and does
        // not count as upcoming.
        const QByteArray m = QStringLiteral(R"({"rows": [
            {"key": "globex", "name": "Globex", "nextMs": %1, "nextAction": "закрытие"},
            {"key": "asia", "name": "Азия", "nextMs": %2, "nextAction": "открытие",
             "color": "#ffaa00"},
            {"key": "london", "name": "Лондон", "nextMs": %3, "nextAction": "открытие"},
            {"key": "ny", "name": "Нью-Йорк", "nextMs": %4, "nextAction": "закрытие"},
            {"key": "ny", "name": "past", "nextMs": %5}]})")
                                 .arg(now + minute)
                                 .arg(now + 30 * minute)
                                 .arg(now + 10 * minute)
                                 .arg(now + 20 * minute)
                                 .arg(now)
                                 .toUtf8();
        // An event must be marked gold, lie ahead and have an importance above 1. That leaves NFP
        // at 15 minutes and CPI at 16, and only the earlier one is taken.
        const QByteArray i = QStringLiteral(R"({"calendar": {"items": [
            {"ms": %1, "eventName": "not gold", "imp": 3},
            {"ms": %2, "eventName": "minor", "imp": 1, "gold": true},
            {"ms": %3, "eventName": "past", "imp": 3, "gold": true},
            {"ms": %4, "eventName": "later CPI", "imp": 3, "gold": true},
            {"ms": %5, "eventName": "NFP", "imp": 2, "gold": true}]}})")
                                 .arg(now + 5 * minute)
                                 .arg(now + 5 * minute)
                                 .arg(now - minute)
                                 .arg(now + 16 * minute)
                                 .arg(now + 15 * minute)
                                 .toUtf8();
        const auto list = Insights::upcoming(markets(m.constData()), info(i.constData()), now, 3);
        QCOMPARE(list.size(), 3u);
        // The fourth value is false for a session change and true for an event; the last is the
        // event's importance, empty for a session.
        QCOMPARE(list[0], (Insights::Upcoming{"Лондон открытие", now + 10 * minute, nullopt, false,
                                              nullopt}));
        QCOMPARE(list[1], (Insights::Upcoming{"NFP", now + 15 * minute, nullopt, true, 2}));
        QCOMPARE(list[2].title, "Нью-Йорк закрытие");
        // The id joins title and time, so the same title at another time gets a different id.
        QCOMPARE(list[1].id(), QStringLiteral("NFP|%1").arg(now + 15 * minute));

        QVERIFY(Insights::upcoming(markets(m.constData()), info(i.constData()), now, 0).empty());
        // Without an event only two session changes remain, whatever the limit.
        const auto sessionsOnly = Insights::upcoming(markets(m.constData()), nullopt, now, 9);
        QCOMPARE(sessionsOnly.size(), 2u);
        QCOMPARE(sessionsOnly[1].title, "Нью-Йорк закрытие");
        // A nameless event, and a tie with a session change keeps the session first.
        const QByteArray tie = QStringLiteral(R"({"calendar": {"items": [
            {"ms": %1, "imp": 2, "gold": true}]}})")
                                   .arg(now + 10 * minute)
                                   .toUtf8();
        const auto tied = Insights::upcoming(markets(m.constData()), info(tie.constData()), now, 3);
        QCOMPARE(tied[0].title, "Лондон открытие");
        // An event without a name gets a general title instead of a blank one.
        QCOMPARE(tied[1].title, "Событие");
    }
};

// The macro defines main(), so this file has to be built as its own test program, apart from
// others that use it.
QTEST_GUILESS_MAIN(TestInsightsRisk)
#include "tst_insightsrisk.moc"
