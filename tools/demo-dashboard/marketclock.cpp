/*
 * Turns an epoch millisecond into New York wall time and derives from its hour and weekday whether
 * the market trades, in which session, and which trading day the moment belongs to. phaseAt rules
 * out the closed stretches first, letting closed work out the reopening moment, and picks a
 * session last. The trading day's bounds are computed from UTC midnight instead, without a time
 * zone lookup.
 */
#include "marketclock.h"

#include "simtime.h"

namespace MarketClock {

QString sessionKey(Session s) {
    switch (s) {
    case Session::asia:
        return QStringLiteral("asia");
    case Session::london:
        return QStringLiteral("london");
    case Session::ny:
        return QStringLiteral("ny");
    }
    return {};
}

QString sessionName(Session s) {
    switch (s) {
    case Session::asia:
        return QStringLiteral("Азия");
    case Session::london:
        return QStringLiteral("Лондон");
    case Session::ny:
        return QStringLiteral("Нью-Йорк");
    }
    return {};
}

namespace {

// Asia is the remainder, 18–23 and 0–2, which is how it spans midnight. Hour 17 counts as New York
// and gets here only with alwaysOpen, since phaseAt otherwise treats it as closed on all weekdays.
Session sessionOfHour(int hour) {
    if (hour >= 3 && hour < 8)
        return Session::london;
    if (hour >= 8 && hour < 18)
        return Session::ny;
    return Session::asia;
}

Phase closed(QDate reopenDay, bool weekend) {
    Phase p;
    p.weekend = weekend;
    p.reopenMs = SimTime::newYorkMs(reopenDay, 18);
    return p;
}

} // namespace

Phase phaseAt(qint64 ms, bool alwaysOpen) {
    const QDateTime ny = SimTime::inNewYork(ms);
    const int hour = ny.time().hour();
    const int dow = ny.date().dayOfWeek(); // Monday = 1 … Sunday = 7
    const QDate day = ny.date();
    if (!alwaysOpen) {
        if (dow == 6)
            return closed(day.addDays(1), true);
        if (dow == 7 && hour < 18)
            return closed(day, true);
        // Friday 17:00 plus two days reopens on Sunday at 18:00.
        if (dow == 5 && hour >= 17)
            return closed(day.addDays(2), true);
        if (dow <= 4 && hour == 17)
            return closed(day, false);
    }
    Phase p;
    p.open = true;
    p.session = sessionOfHour(hour);
    return p;
}

QDate tradingDay(qint64 ms) {
    const QDateTime ny = SimTime::inNewYork(ms);
    QDate d = ny.date();
    if (ny.time().hour() >= 18)
        d = d.addDays(1);
    // Must follow the evening shift: Friday 18:30 has just become Saturday and moves on to Monday,
    // while Sunday 18:30 is already Monday and stays.
    if (d.dayOfWeek() == 6)
        d = d.addDays(2);
    else if (d.dayOfWeek() == 7)
        d = d.addDays(1);
    return d;
}

qint64 tradingDayBeginMs(QDate day) {
    return QDateTime(day, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch() - 3600 * 1000LL;
}

qint64 tradingDayEndMs(QDate day) {
    return QDateTime(day, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch() + 82800 * 1000LL;
}

} // namespace MarketClock
