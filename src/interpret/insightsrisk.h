#pragma once

// Three summaries of the Now tab: how much of the day's limits the bot has used, one headline
// about the bot's state, and the next session changes and important calendar events.

#include "model/dashboarddata.h"
#include "model/infodata.h"
#include "model/marketsdata.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace Insights {

// Money in dollars, percentages 0 to 100.
struct Risk {
    double dailyUsed = 0;
    std::optional<double> dailyLimit;
    std::optional<double> dailyPct;
    double ddUsed = 0;
    std::optional<double> ddLimit;
    std::optional<double> ddPct;
    std::optional<double> ddLimitPctOfBalance;
    std::optional<double> dailyLimitPctOfBalance;
    std::int64_t streak = 0;
    std::int64_t maxLosses = 5;
    bool locked = false;
    std::optional<QString> lockReason;

    bool operator==(const Risk&) const = default;
};

enum class Health { running, stale, stopped, noData, marketClosed };

struct BotState {
    Health health = Health::noData;
    QString title;
    QString subtitle;
    std::optional<bool> tradingAllowed; // none when the order guard's state is unknown

    bool operator==(const BotState&) const = default;
};

// One coming session change or calendar event.
struct Upcoming {
    QString title;
    std::int64_t ms = 0;
    std::optional<QString> colorHex; // the session's colour; none for calendar events
    bool isCalendar = false;
    std::optional<std::int64_t> imp; // the event's importance; none for session changes

    // `title`, "|" and `ms`.
    QString id() const;
    bool operator==(const Upcoming&) const = default;
};

Risk risk(const DashboardData& data);

// `staleLimit` in whole seconds: a heartbeat older than that counts as lost (callers pass 90).
BotState botState(const std::optional<DashboardData>& data, std::int64_t staleLimit,
                  const QDateTime& now);

// At most two session changes and the first important gold event, earliest first, at most
// `limit` entries.
std::vector<Upcoming> upcoming(const std::optional<MarketsData>& markets,
                               const std::optional<InfoData>& info, std::int64_t nowMs,
                               std::int64_t limit);

} // namespace Insights
