/*
 * Checks which state is shown while no position is open, and the title, detail, subtitle and badge
 * derived from it. FlatState::current picks one of three states from the dashboard data and a
 * given moment: market closed, outside the bot's sessions, or waiting for a signal. The text
 * functions then take that state and, where they name a time, the same moment. Times are set up in
 * New York and expected in Tashkent, ten hours ahead in January.
 */
#include "interpret/flatstate.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

// Both zones must stay above kMondayMorning: objects in one source file are built from top to
// bottom, and that constant calls ny(), which reads kNewYork.
const QTimeZone kNewYork("America/New_York");
const QTimeZone kTashkent("Asia/Tashkent");

// Expects the fixed layout "yyyy-MM-ddTHH:mm:ss": the first ten characters are the date, and
// mid(11) skips the T. The result is wall-clock time in the given zone, not a converted UTC time.
QDateTime wall(const char* text, const QTimeZone& zone) {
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

JSONValue json(const char* text) {
    // object() gives an empty object when the text does not parse or its top level is not an
    // object.
    return JSONValue(QJsonDocument::fromJson(text).object());
}

using OptText = std::optional<QString>;

// 2025-01-13 is a Monday; New York is on winter time.
const QDateTime kMondayMorning = ny("2025-01-13T10:00:00");

} // namespace

class TestFlatState : public QObject {
    Q_OBJECT
private slots:
    void clockClosures();
    void reportedClosure();
    void outsideSessions();
    void waitingBadge_data();
    void waitingBadge();
};

void TestFlatState::clockClosures() {
    DashboardData data;
    data.marketClosed = false; // the clock alone decides while the market is shut

    // Reopening at 18:00 in New York is 04:00 on the 14th in Tashkent. It is already 03:30 on the
    // 14th there, so the text names no weekday.
    const QDateTime breakTime = ny("2025-01-13T17:30:00");
    const FlatState pause = FlatState::current(data, breakTime);
    QCOMPARE(pause, (FlatState{FlatState::Closed{false, ny("2025-01-13T18:00:00"), std::nullopt}}));
    QCOMPARE(FlatState::title(pause), QStringLiteral("Перерыв CME"));
    QCOMPARE(FlatState::detail(pause, breakTime), OptText("откроется 04:00 (Ташкент)"));
    QCOMPARE(FlatState::subtitle(pause, breakTime), OptText("откроется 04:00"));
    // The closure outranks the session name handed in.
    QCOMPARE(FlatState::badge(pause, QStringLiteral("Азия")), OptText("Перерыв"));

    // Noon on Saturday in New York is 22:00 on Saturday in Tashkent, and the Sunday 18:00 opening
    // falls on Monday at 04:00 there. The day differs, so "пн" is added.
    const QDateTime saturday = ny("2025-01-18T12:00:00");
    const FlatState weekend = FlatState::current(data, saturday);
    QCOMPARE(weekend,
             (FlatState{FlatState::Closed{true, ny("2025-01-19T18:00:00"), std::nullopt}}));
    QCOMPARE(FlatState::title(weekend), QStringLiteral("Рынок закрыт · выходные"));
    QCOMPARE(FlatState::detail(weekend, saturday), OptText("откроется пн 04:00 (Ташкент)"));
    QCOMPARE(FlatState::subtitle(weekend, saturday), OptText("откроется пн 04:00"));
    QCOMPARE(FlatState::badge(weekend, std::nullopt), OptText("Рынок закрыт"));
}

void TestFlatState::reportedClosure() {
    DashboardData data;
    data.marketClosed = true;
    data.marketKind = QStringLiteral("weekend");
    data.marketNote = QStringLiteral("Holiday");
    data.marketReopenTk = QStringLiteral("reopens 01-14 04:00");
    data.tradingDay = QStringLiteral("2025-01-13");

    // By the clock the market is open at this moment, so the closure comes from the reported flag
    // alone. The reopening text carries no year; the result lands in 2025. A readable time also
    // wins over the note in the detail text.
    const FlatState holiday = FlatState::current(data, kMondayMorning);
    QCOMPARE(holiday, (FlatState{FlatState::Closed{true, tk("2025-01-14T04:00:00"),
                                                   QStringLiteral("Holiday")}}));
    QCOMPARE(FlatState::detail(holiday, kMondayMorning), OptText("откроется вт 04:00 (Ташкент)"));

    // The kind compares with case; an unreadable reopening leaves the server's note.
    data.marketKind = QStringLiteral("Weekend");
    data.marketReopenTk = QStringLiteral("soon");
    const FlatState other = FlatState::current(data, kMondayMorning);
    QCOMPARE(other, (FlatState{FlatState::Closed{false, std::nullopt, QStringLiteral("Holiday")}}));
    QCOMPARE(FlatState::title(other), QStringLiteral("Перерыв CME"));
    QCOMPARE(FlatState::detail(other, kMondayMorning), OptText("Holiday"));
    QCOMPARE(FlatState::subtitle(other, kMondayMorning), OptText("Holiday"));

    // With neither a readable time nor a note there is nothing to say, and the detail is absent,
    // not empty.
    data.marketNote.reset();
    QCOMPARE(FlatState::detail(FlatState::current(data, kMondayMorning), kMondayMorning),
             OptText());
}

void TestFlatState::outsideSessions() {
    DashboardData data;
    // The text "off" does not switch a session on, so no next session or opening time can be
    // given. The first field is still the session running at 10:00 in New York.
    data.sessions = json(R"({"asia": "off"})");
    const FlatState none = FlatState::current(data, kMondayMorning);
    QCOMPARE(none, (FlatState{FlatState::Outside{BotSession::ny, std::nullopt, std::nullopt}}));
    QCOMPARE(FlatState::title(none), QStringLiteral("Вне торговой сессии"));
    QCOMPARE(FlatState::detail(none, kMondayMorning), OptText("бот сейчас не торгует"));
    QCOMPARE(FlatState::subtitle(none, kMondayMorning), OptText("бот не торгует"));
    QCOMPARE(FlatState::badge(none, QStringLiteral("Нью-Йорк")), OptText("Нью-Йорк · не торгует"));

    // London next opens at 03:00 New York time on Tuesday, 13:00 in Tashkent.
    data.sessions = json(R"({"london": true})");
    const FlatState london = FlatState::current(data, kMondayMorning);
    QCOMPARE(london, (FlatState{FlatState::Outside{BotSession::ny, BotSession::london,
                                                   ny("2025-01-14T03:00:00")}}));
    QCOMPARE(FlatState::detail(london, kMondayMorning),
             OptText("сессия Лондон с вт 13:00 (Ташкент)"));
    QCOMPARE(FlatState::subtitle(london, kMondayMorning), OptText("Лондон с вт 13:00"));
}

void TestFlatState::waitingBadge_data() {
    QTest::addColumn<OptText>("session");
    QTest::addColumn<OptText>("badge");
    QTest::newRow("absent") << OptText() << OptText();
    QTest::newRow("empty") << OptText("") << OptText();
    QTest::newRow("break") << OptText("Перерыв до 18:00") << OptText("Перерыв");
    QTest::newRow("session") << OptText("Лондон") << OptText("Лондон");
}

void TestFlatState::waitingBadge() {
    QFETCH(OptText, session);
    QFETCH(OptText, badge);
    // Default data names no sessions at all, and that counts as waiting, while the same moment
    // with sessions listed but New York not among them counts as outside.
    const FlatState waiting = FlatState::current(DashboardData(), kMondayMorning);
    QCOMPARE(waiting, FlatState{FlatState::Waiting{}});
    QCOMPARE(FlatState::title(waiting), QStringLiteral("Бот ждёт сигнал"));
    QCOMPARE(FlatState::detail(waiting, kMondayMorning), OptText());
    QCOMPARE(FlatState::badge(waiting, session), badge);
}

QTEST_APPLESS_MAIN(TestFlatState)
#include "tst_flatstate.moc"
