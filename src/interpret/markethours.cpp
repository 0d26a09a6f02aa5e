/*
 * Maps a moment to the state of the market by its New York wall clock: an open session, the daily
 * break or the weekend, the closed states with their reopening time in UTC. phase() does the
 * classification; nextSession() looks ahead by asking it hour by hour, against the set that
 * enabledSessions() reads from the day data. The remaining functions turn sessions and moments
 * into codes and display texts.
 */
#include "interpret/markethours.h"

#include "interpret/formatters.h"
#include "model/servertime.h"

#include <array>
#include <cmath>

// Matches the lower-case codes exactly, so "Asia" gives none; raw() is the inverse.
std::optional<BotSession> botSessionFromRaw(QStringView raw) {
    if (raw == u"asia")
        return BotSession::asia;
    if (raw == u"london")
        return BotSession::london;
    if (raw == u"ny")
        return BotSession::ny;
    return std::nullopt;
}

QString raw(BotSession session) {
    switch (session) {
    case BotSession::asia:
        return QStringLiteral("asia");
    case BotSession::london:
        return QStringLiteral("london");
    case BotSession::ny:
        return QStringLiteral("ny");
    }
    return QString();
}

namespace {

// Weekday numbers as the market table counts them: Sunday = 1 … Saturday = 7.
constexpr int kSunday = 1;
constexpr int kMonday = 2;
constexpr int kThursday = 5;
constexpr int kFriday = 6;
constexpr int kSaturday = 7;

int sundayFirstWeekday(const QDate& date) {
    // Qt counts Monday = 1 … Sunday = 7 (0 for an invalid date, which then counts as Sunday).
    return date.dayOfWeek() % 7 + 1;
}

// A decisive value of one session key: none for a missing key or a null, array or object.
std::optional<bool> decide(const JSONValue& value) {
    switch (value.kind()) {
    case JSONValue::Kind::Bool:
        return value.boolean();
    case JSONValue::Kind::Number:
        return *value.number() != 0;
    // Any other text, such as "off", is a decisive no rather than a missing answer.
    case JSONValue::Kind::String: {
        const QString lower = value.string()->toLower();
        return lower == QLatin1String("1") || lower == QLatin1String("true") ||
               lower == QLatin1String("yes") || lower == QLatin1String("on");
    }
    default:
        return std::nullopt;
    }
}

} // namespace

namespace MarketHours {

QString sessionName(BotSession session) {
    switch (session) {
    case BotSession::asia:
        return QStringLiteral("Азия");
    case BotSession::london:
        return QStringLiteral("Лондон");
    case BotSession::ny:
        return QStringLiteral("Нью-Йорк");
    }
    return QString();
}

const QTimeZone& newYork() {
    static const QTimeZone zone = newYorkZone();
    return zone;
}

QDateTime reopenAt18(const QDateTime& moment) {
    // The day must be New York's: 02:00 UTC on Tuesday is still Monday evening there, so the
    // result is Monday 18:00.
    const QDate day = moment.toTimeZone(newYork()).date();
    return QDateTime(day, QTime(18, 0), newYork()).toUTC();
}

// The tests go from the special days to plain hours, and the later ones rely on the earlier ones
// having returned. An invalid moment counts as Sunday with hour -1 and so comes out as Weekend.
Phase phase(const QDateTime& moment) {
    const QDateTime ny = moment.toTimeZone(newYork());
    const int weekday = sundayFirstWeekday(ny.date());
    const int hour = ny.time().hour(); // -1 when the calendar gives none
    // Adds calendar days in New York, not blocks of 24 hours, so a clock change over the weekend
    // still gives 18:00 local time.
    const auto reopenAfter = [&](int days) { return reopenAt18(ny.addDays(days)); };

    if (weekday == kSaturday)
        return {Phase::Weekend{reopenAfter(1)}};
    if (weekday == kSunday && hour < 18)
        return {Phase::Weekend{reopenAfter(0)}};
    if (weekday == kSunday)
        return {Phase::Open{BotSession::asia}};
    if (weekday == kFriday && hour >= 17)
        return {Phase::Weekend{reopenAfter(2)}};
    if (weekday >= kMonday && weekday <= kThursday && hour == 17)
        return {Phase::DailyBreak{reopenAfter(0)}};
    if (hour <= 2)
        return {Phase::Open{BotSession::asia}};
    if (hour <= 7)
        return {Phase::Open{BotSession::london}};
    if (hour <= 16)
        return {Phase::Open{BotSession::ny}};
    // Left over are hours 18 to 23 from Monday to Thursday, which already belong to the next Asian
    // session.
    return {Phase::Open{BotSession::asia}};
}

std::set<BotSession> enabledSessions(const std::optional<JSONValue>& sessions) {
    const std::set<BotSession> all(allSessions.begin(), allSessions.end());
    if (!sessions || sessions->kind() != JSONValue::Kind::Object)
        return all;

    struct Keys {
        BotSession session;
        std::array<const char*, 3> keys;
    };
    static const std::array<Keys, 3> table = {{
        {BotSession::asia, {"asia", "asiaOn", nullptr}},
        {BotSession::london, {"london", "londonOn", nullptr}},
        {BotSession::ny, {"ny", "nyOn", "newYork"}},
    }};

    std::set<BotSession> enabled;
    bool anyDecided = false;
    // The first decisive key of a session wins and its later spellings are not read. Once one
    // session is decided, undecided ones stay off: {"asia": true} gives Asia alone, {"asia":
    // false} an empty set.
    for (const Keys& entry : table) {
        for (const char* key : entry.keys) {
            if (!key)
                break;
            const std::optional<JSONValue> value = sessions->member(QString::fromLatin1(key));
            const std::optional<bool> on = value ? decide(*value) : std::nullopt;
            if (!on)
                continue;
            anyDecided = true;
            if (*on)
                enabled.insert(entry.session);
            break;
        }
    }
    return anyDecided ? enabled : all;
}

std::optional<std::pair<BotSession, QDateTime>> nextSession(const QDateTime& now,
                                                            const std::set<BotSession>& sessions) {
    if (sessions.empty())
        return std::nullopt;
    constexpr qint64 hourMs = 3600 * 1000;
    // Integer division rounds toward zero, so times before 1970 need their own formula: -1 ms must
    // give hour -1, not 0.
    const qint64 ms = now.toMSecsSinceEpoch();
    // Whole hours are the same instants in UTC, New York and Tashkent.
    const qint64 floorHour = ms >= 0 ? ms / hourMs : -((-ms + hourMs - 1) / hourMs);
    // Starting at 1 makes the result strictly later than now: 10:00 exactly gives 11:00 at the
    // earliest. 192 hours are eight days, more than one full trading week.
    for (qint64 i = 1; i <= 192; ++i) {
        const QDateTime candidate =
            QDateTime::fromMSecsSinceEpoch((floorHour + i) * hourMs, QTimeZone::utc());
        const Phase p = phase(candidate);
        if (const auto* open = std::get_if<Phase::Open>(&p.value);
            open && sessions.count(open->session))
            return std::pair{open->session, candidate};
    }
    return std::nullopt;
}

QString tashkentTime(const QDateTime& moment, const QDateTime& now) {
    const QString clock =
        cachedFormatter(QStringLiteral("HH:mm"), tashkentZone(), posixLocale()).format(moment);
    // Both dates are taken in Tashkent, since two moments of one day there may fall on different
    // days in UTC.
    if (moment.toTimeZone(tashkentZone()).date() == now.toTimeZone(tashkentZone()).date())
        return clock;
    return weekdayShortText(moment, tashkentZone()).toLower() + QLatin1Char(' ') + clock;
}

} // namespace MarketHours
