/*
 * Pins down the trading-hours rules: which phase a moment falls in, when the market reopens, which
 * sessions a JSON setting enables and when an enabled session next comes. Moments are written as
 * wall-clock times in New York or Tashkent, and QDateTime compares them as instants, so an
 * expected value may be given in either zone. Slots ending in _data fill a table and the slot of
 * the same name then runs once per row; the remaining slots stand alone.
 */
#include "interpret/markethours.h"

#include <QJsonDocument>
#include <QtTest>

using MarketHours::Phase;

namespace {

const QTimeZone kNewYork("America/New_York");
// Tashkent keeps UTC+5 all year, so a difference between its winter and summer expectations comes
// from New York alone.
const QTimeZone kTashkent("Asia/Tashkent");

// Wall-clock "yyyy-MM-ddTHH:mm:ss" in a zone.
QDateTime wall(const char* text, const QTimeZone& zone) {
    // The first ten characters are the date and mid(11) skips the T: "2025-01-13T02:59:59" splits
    // into "2025-01-13" and "02:59:59". Text that does not parse gives an invalid QDateTime, not
    // an error.
    const QString t = QString::fromLatin1(text);
    return QDateTime(QDate::fromString(t.left(10), Qt::ISODate),
                     QTime::fromString(t.mid(11), Qt::ISODate), zone);
}
QDateTime ny(const char* text) {
    return wall(text, kNewYork);
}
QDateTime tk(const char* text) {
    return wall(text, kTashkent);
}

std::optional<JSONValue> json(const char* text) {
    // fromJson wants an array or object at the top level, so the text is wrapped in brackets and
    // element 0 is taken back out. "[true]" therefore arrives as an array holding true, not as a
    // bare boolean.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + text + "]");
    return JSONValue(doc.array().at(0));
}

using Sessions = std::set<BotSession>;

} // namespace

class TestMarketHours : public QObject {
    Q_OBJECT
private slots:
    void phase_data();
    void phase();
    void reopenFollowsNewYorkSummerTime();
    void enabledSessions_data();
    void enabledSessions();
    void nextSession();
    void tashkentTime();
    void sessionRawValues();
};

void TestMarketHours::phase_data() {
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<Phase>("expected");

    // A boundary second belongs to the phase that begins there: 02:59:59 is still asia, 03:00:00
    // is london. Asia spans midnight, from 18:00 to 03:00 the next day.
    const auto open = [](BotSession s) { return Phase{Phase::Open{s}}; };
    const auto weekend = [](const char* reopen) { return Phase{Phase::Weekend{ny(reopen)}}; };
    const auto pause = [](const char* reopen) { return Phase{Phase::DailyBreak{ny(reopen)}}; };

    // 2025-01-13 is a Monday; New York is on winter time all week.
    QTest::newRow("Mon 00:00 asia") << ny("2025-01-13T00:00:00") << open(BotSession::asia);
    QTest::newRow("Mon 02:59 asia") << ny("2025-01-13T02:59:59") << open(BotSession::asia);
    QTest::newRow("Mon 03:00 london") << ny("2025-01-13T03:00:00") << open(BotSession::london);
    QTest::newRow("Mon 07:59 london") << ny("2025-01-13T07:59:00") << open(BotSession::london);
    QTest::newRow("Mon 08:00 ny") << ny("2025-01-13T08:00:00") << open(BotSession::ny);
    QTest::newRow("Mon 16:59 ny") << ny("2025-01-13T16:59:59") << open(BotSession::ny);
    QTest::newRow("Mon 17:00 break") << ny("2025-01-13T17:00:00") << pause("2025-01-13T18:00:00");
    QTest::newRow("Thu 17:59 break") << ny("2025-01-16T17:59:59") << pause("2025-01-16T18:00:00");
    QTest::newRow("Thu 18:00 asia") << ny("2025-01-16T18:00:00") << open(BotSession::asia);
    QTest::newRow("Fri 16:59 ny") << ny("2025-01-17T16:59:00") << open(BotSession::ny);
    // Friday 17:00 starts the weekend, not the one-hour break of the other weekdays, so the
    // reopening is two days away.
    QTest::newRow("Fri 17:00 weekend")
        << ny("2025-01-17T17:00:00") << weekend("2025-01-19T18:00:00");
    QTest::newRow("Fri 23:30 weekend")
        << ny("2025-01-17T23:30:00") << weekend("2025-01-19T18:00:00");
    QTest::newRow("Sat weekend") << ny("2025-01-18T12:00:00") << weekend("2025-01-19T18:00:00");
    QTest::newRow("Sun 17:59 weekend")
        << ny("2025-01-19T17:59:59") << weekend("2025-01-19T18:00:00");
    QTest::newRow("Sun 18:00 asia") << ny("2025-01-19T18:00:00") << open(BotSession::asia);
}

// The UTC pass catches an hour read without conversion: 03:00 in New York is 08:00 UTC, and an 8
// taken as New York time would give ny instead of london.
void TestMarketHours::phase() {
    QFETCH(QDateTime, at);
    QFETCH(Phase, expected);
    QCOMPARE(MarketHours::phase(at), expected);
    // The same moment seen from another zone gives the same phase.
    QCOMPARE(MarketHours::phase(at.toUTC()), expected);
}

void TestMarketHours::reopenFollowsNewYorkSummerTime() {
    // The Sunday reopening is 18:00 in New York: 04:00 Monday in Tashkent in winter, 03:00 once
    // New York is on summer time (2025-03-09).
    const Phase winter = MarketHours::phase(ny("2025-01-18T10:00:00"));
    // std::get throws if the phase is not Weekend, so a wrong phase also fails the test.
    QCOMPARE(std::get<Phase::Weekend>(winter.value).reopen, tk("2025-01-20T04:00:00"));
    const Phase summer = MarketHours::phase(ny("2025-03-15T10:00:00"));
    QCOMPARE(std::get<Phase::Weekend>(summer.value).reopen, tk("2025-03-17T03:00:00"));
    // At 01:00 the clocks have not yet jumped, but at 18:00 they have. Adding 17 elapsed hours
    // would land on 19:00, so the reopening must be built from the wall clock.
    QCOMPARE(MarketHours::reopenAt18(ny("2025-03-09T01:00:00")), tk("2025-03-10T03:00:00"));
}

void TestMarketHours::enabledSessions_data() {
    QTest::addColumn<std::optional<JSONValue>>("sessions");
    QTest::addColumn<Sessions>("expected");

    const Sessions all{BotSession::asia, BotSession::london, BotSession::ny};
    QTest::newRow("absent") << std::optional<JSONValue>() << all;
    QTest::newRow("not an object") << json("[true]") << all;
    QTest::newRow("empty object") << json("{}") << all;
    // Keys are matched with case, so "London" is unknown and its false has no effect.
    QTest::newRow("only unknown keys") << json(R"({"London": false})") << all;
    QTest::newRow("only undecided values")
        << json(R"({"asia": null, "ny": [1], "london": {}})") << all;
    // One decisive value ends the "all enabled" default: sessions without a decisive value of
    // their own then count as off.
    QTest::newRow("asia off disables all") << json(R"({"asia": "off"})") << Sessions{};
    QTest::newRow("null passes to the next key")
        << json(R"({"asia": null, "asiaOn": true})") << Sessions{BotSession::asia};
    // Zero is a decisive "off", so the later alias is not consulted. A parsed QJsonObject sorts
    // newYork before ny, so this precedence cannot come from the object's own order.
    QTest::newRow("first decisive key wins") << json(R"({"ny": 0, "newYork": true})") << Sessions{};
    // A nonzero number is on and words ignore case, but they are not trimmed: " yes" does not
    // enable ny.
    QTest::newRow("numbers and words") << json(R"({"asia": 2, "londonOn": "Yes", "nyOn": " yes"})")
                                       << Sessions{BotSession::asia, BotSession::london};
    QTest::newRow("newYork key") << json(R"({"newYork": "ON", "london": false})")
                                 << Sessions{BotSession::ny};
}

void TestMarketHours::enabledSessions() {
    QFETCH(std::optional<JSONValue>, sessions);
    QFETCH(Sessions, expected);
    QCOMPARE(MarketHours::enabledSessions(sessions), expected);
}

// The time returned is the first later whole hour inside an enabled session, not the session's
// opening: ny opens at 08:00, yet 10:35 gives 11:00. The parentheses of Result(...) also keep the
// comma in std::pair{...} from splitting the macro's arguments.
void TestMarketHours::nextSession() {
    using Result = std::optional<std::pair<BotSession, QDateTime>>;
    // Candidates start at the next whole hour, even from a whole hour.
    QCOMPARE(MarketHours::nextSession(ny("2025-01-13T10:00:00"), {BotSession::ny}),
             Result(std::pair{BotSession::ny, ny("2025-01-13T11:00:00")}));
    QCOMPARE(MarketHours::nextSession(ny("2025-01-13T10:35:00"), {BotSession::ny}),
             Result(std::pair{BotSession::ny, ny("2025-01-13T11:00:00")}));
    // London from a Friday afternoon: over the weekend to Monday 03:00.
    QCOMPARE(MarketHours::nextSession(ny("2025-01-17T12:00:00"), {BotSession::london}),
             Result(std::pair{BotSession::london, ny("2025-01-20T03:00:00")}));
    // With no session enabled there is nothing to find, and the result is empty.
    QCOMPARE(MarketHours::nextSession(ny("2025-01-13T10:00:00"), {}), Result());
}

void TestMarketHours::tashkentTime() {
    // The second argument is the reference moment; a weekday is prefixed only when the Tashkent
    // date differs from it.
    const QDateTime saturday = tk("2025-01-18T15:00:00");
    QCOMPARE(MarketHours::tashkentTime(tk("2025-01-18T23:05:00"), saturday),
             QStringLiteral("23:05"));
    QCOMPARE(MarketHours::tashkentTime(tk("2025-01-20T04:00:00"), saturday),
             QStringLiteral("пн 04:00"));
    // Only about nine hours later, but past midnight, so the date decides and not the distance.
    QCOMPARE(MarketHours::tashkentTime(tk("2025-01-19T00:10:00"), saturday),
             QStringLiteral("вс 00:10"));
}

void TestMarketHours::sessionRawValues() {
    for (const BotSession s : MarketHours::allSessions)
        QCOMPARE(botSessionFromRaw(raw(s)), std::optional<BotSession>(s));
    // Raw values are matched with case, and an unknown one gives an empty optional, not a default
    // session.
    QCOMPARE(botSessionFromRaw(u"Asia"), std::optional<BotSession>());
    QCOMPARE(MarketHours::sessionName(BotSession::ny), QStringLiteral("Нью-Йорк"));
}

QTEST_APPLESS_MAIN(TestMarketHours)
#include "tst_markethours.moc"
