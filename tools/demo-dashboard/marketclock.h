#pragma once

#include <QDate>
#include <QString>

// The CME Globex clock in New York wall time: the bot's three sessions, the
// daily break and the weekend.
namespace MarketClock {

enum class Session { asia, london, ny };

QString sessionKey(Session s);  // "asia", "london", "ny"
QString sessionName(Session s); // "Азия", "Лондон", "Нью-Йорк"

struct Phase {
    bool open = false;
    Session session = Session::asia; // meaningful while open
    bool weekend = false;            // meaningful while closed
    qint64 reopenMs = 0;             // meaningful while closed
    bool operator==(const Phase&) const = default;
};

// alwaysOpen keeps the market trading around the clock (demo on a weekend);
// the session then still follows the hour.
Phase phaseAt(qint64 ms, bool alwaysOpen = false);

// The bot's trading day: the New York date, moved on at 18:00 and past the weekend.
QDate tradingDay(qint64 ms);

// The trading day's window as the app counts it: [D 00:00 UTC − 1 h, D 00:00 UTC + 23 h).
qint64 tradingDayBeginMs(QDate day);
qint64 tradingDayEndMs(QDate day);

} // namespace MarketClock
