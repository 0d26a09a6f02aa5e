#pragma once

// The CME Globex clock in New York wall-clock hours: the bot's three sessions, the daily break
// and the weekend, and the sessions the bot trades according to the day data.

#include "model/jsonvalue.h"

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <array>
#include <optional>
#include <set>
#include <utility>
#include <variant>

enum class BotSession { asia, london, ny };

std::optional<BotSession> botSessionFromRaw(QStringView raw);
QString raw(BotSession session);

namespace MarketHours {

// Every session in declaration order, the order wherever sessions are listed.
inline constexpr std::array<BotSession, 3> allSessions = {BotSession::asia, BotSession::london,
                                                          BotSession::ny};

// "Азия", "Лондон", "Нью-Йорк".
QString sessionName(BotSession session);

struct Phase {
    struct Open {
        BotSession session;
        bool operator==(const Open&) const = default;
    };
    struct DailyBreak {
        QDateTime reopen;
        bool operator==(const DailyBreak&) const = default;
    };
    struct Weekend {
        QDateTime reopen;
        bool operator==(const Weekend&) const = default;
    };
    std::variant<Open, DailyBreak, Weekend> value;
    bool operator==(const Phase&) const = default;
};

// The process's New York zone, taken once from the shared one.
const QTimeZone& newYork();

Phase phase(const QDateTime& moment);

// 18:00 New York time on the moment's New York calendar day.
QDateTime reopenAt18(const QDateTime& moment);

// The sessions the day data's "sessions" value switches on; all three when it says nothing.
std::set<BotSession> enabledSessions(const std::optional<JSONValue>& sessions);

// The first whole hour after now, within 192 hours, at which a session of the set is running.
std::optional<std::pair<BotSession, QDateTime>> nextSession(const QDateTime& now,
                                                            const std::set<BotSession>& sessions);

// "HH:mm" in Tashkent time, with the weekday ("пн") in front when not on now's Tashkent day.
QString tashkentTime(const QDateTime& moment, const QDateTime& now);

} // namespace MarketHours
