/*
 * Condenses loaded bot, market and calendar data into limit usage, one headline about the bot and
 * a short agenda. Nothing is stored between calls, and the current time comes in as an argument.
 * The headline is picked by a chain of early returns, so the order of its checks is the priority
 * of the states. The agenda gathers session changes and calendar events separately, trims each
 * group, then merges them by time.
 */
#include "interpret/insightsrisk.h"

#include "interpret/flatstate.h"
#include "interpret/formatters.h"

#include <algorithm>

namespace {

bool isTrue(const std::optional<bool>& flag) {
    return flag.value_or(false);
}

} // namespace

namespace Insights {

QString Upcoming::id() const {
    return title + QLatin1Char('|') + QString::number(ms);
}

// Dollar amounts are kept in full while percentages stop at 100: a net of -250 against a limit of
// 1000 gives 25, and -1500 gives 100 with `dailyUsed` still 1500. A profitable day, or one without
// a net, uses nothing.
Risk risk(const DashboardData& data) {
    const std::optional<Limits>& l = data.limits;
    const std::optional<Stats>& s = data.stats;
    Risk r;
    if (s && s->net && *s->net <= 0)
        r.dailyUsed = -*s->net;
    // A limit of zero or less counts as no limit; limit and percentage then stay empty and the
    // division never meets a zero.
    if (l && l->dailyLoss && *l->dailyLoss > 0) {
        r.dailyLimit = l->dailyLoss;
        r.dailyPct = std::min(r.dailyUsed * 100.0 / *r.dailyLimit, 100.0);
    }
    r.ddUsed = s && s->drawdown ? *s->drawdown : 0.0;
    if (l && l->peakDrawdown && *l->peakDrawdown > 0) {
        r.ddLimit = l->peakDrawdown;
        r.ddPct = std::min(r.ddUsed * 100.0 / *r.ddLimit, 100.0);
    }
    if (l) {
        r.ddLimitPctOfBalance = l->peakDrawdownPct;
        r.dailyLimitPctOfBalance = l->dailyLossPct;
    }
    r.streak = s && s->consecutiveLosses ? *s->consecutiveLosses : 0;
    // A missing limit or one below 1 falls back to 5, the default of `Risk::maxLosses`.
    r.maxLosses = l && l->maxLosses && *l->maxLosses >= 1 ? *l->maxLosses : 5;
    // Either source alone is enough to report a lock. The reason is looked up separately, from the
    // statistics first and from the live record only when they carry none.
    r.locked = (s && isTrue(s->locked)) || (data.live && isTrue(data.live->locked));
    if (s && s->lockReason)
        r.lockReason = s->lockReason;
    else if (data.live)
        r.lockReason = data.live->lockReason;
    return r;
}

BotState botState(const std::optional<DashboardData>& data, std::int64_t staleLimit,
                  const QDateTime& now) {
    // An answer flagged as empty is handled like no answer at all, and `tradingAllowed` stays
    // unknown in both cases.
    if (!data || isTrue(data->empty)) {
        return BotState{Health::noData, QStringLiteral("Нет данных бота"),
                        data && data->emptyReason ? *data->emptyReason
                                                  : QStringLiteral("Журнал бота ещё не найден"),
                        std::nullopt};
    }
    const DashboardData& d = *data;

    QString tradingText;
    std::optional<bool> allowed;
    const bool statsLocked = d.stats && isTrue(d.stats->locked);
    // An unknown guard state leaves `allowed` unset, which differs from a refusal. Permission
    // needs the guard's "ok" and no lock in either the live record or the statistics.
    if (!d.guard_ || !d.guard_->state) {
        tradingText = QStringLiteral("Торговля —");
    } else if (*d.guard_->state == QLatin1String("ok") && !(d.live && isTrue(d.live->locked)) &&
               !statsLocked) {
        tradingText = QStringLiteral("Торговля разрешена");
        allowed = true;
    } else {
        tradingText = statsLocked ? QStringLiteral("Торговля заблокирована")
                                  : QStringLiteral("Торговля не разрешена");
        allowed = false;
    }
    const QString heartbeatAge = d.lastHbAgeSec ? ageText(d.lastHbAgeSec) : QString();
    const QString heartbeatText =
        d.lastHbAgeSec ? QStringLiteral("пульс ") + heartbeatAge : QStringLiteral("пульса нет");
    const QString statusSubtitle = tradingText + QStringLiteral(" · ") + heartbeatText;

    // Checked before the market state, so a stopped bot is reported as stopped even on a weekend.
    if (isTrue(d.stopped) || d.status == QStringLiteral("stopped"))
        return BotState{Health::stopped, QStringLiteral("Бот остановлен"), statusSubtitle, allowed};

    const FlatState flat = FlatState::current(d, now);
    // Comes before the heartbeat check, otherwise a bot that is silent while the market is closed
    // would be reported as lost.
    if (const auto* closed = std::get_if<FlatState::Closed>(&flat.value)) {
        return BotState{Health::marketClosed,
                        closed->weekend ? QStringLiteral("Рынок закрыт")
                                        : QStringLiteral("Перерыв CME"),
                        FlatState::subtitle(flat, now).value_or(QString()), allowed};
    }
    // A heartbeat of exactly the limit is still fresh.
    if (isTrue(d.hasHeartbeat) && d.lastHbAgeSec && *d.lastHbAgeSec > staleLimit) {
        return BotState{Health::stale, QStringLiteral("Нет пульса от бота"),
                        QStringLiteral("последний ") + heartbeatAge, allowed};
    }
    // Comes after the heartbeat check, so a lost heartbeat is still reported outside the session.
    if (std::holds_alternative<FlatState::Outside>(flat.value)) {
        return BotState{Health::running, QStringLiteral("Вне сессии"),
                        FlatState::subtitle(flat, now).value_or(QString()), allowed};
    }
    // An empty status text would leave the card without a headline.
    QString title = QStringLiteral("Бот работает");
    if (d.statusText && !d.statusText->isEmpty() && d.status != QStringLiteral("running"))
        title = *d.statusText;
    return BotState{Health::running, title, statusSubtitle, allowed};
}

std::vector<Upcoming> upcoming(const std::optional<MarketsData>& markets,
                               const std::optional<InfoData>& info, std::int64_t nowMs,
                               std::int64_t limit) {
    const auto earliestFirst = [](const Upcoming& a, const Upcoming& b) { return a.ms < b.ms; };

    std::vector<Upcoming> sessions;
    if (markets && markets->rows) {
        for (const MarketRow& row : *markets->rows) {
            const QString key = row.key.value_or(QString());
            if (key != QLatin1String("asia") && key != QLatin1String("london") &&
                key != QLatin1String("ny"))
                continue;
            if (!row.nextMs || *row.nextMs <= nowMs)
                continue;
            sessions.push_back(Upcoming{row.name.value_or(QString()) + QLatin1Char(' ') +
                                            row.nextAction.value_or(QString()),
                                        *row.nextMs, row.color, false, std::nullopt});
        }
    }
    // Sorting has to precede the cut, since the rows may arrive in any order and only the two
    // nearest changes are kept.
    std::stable_sort(sessions.begin(), sessions.end(), earliestFirst);
    if (sessions.size() > 2)
        sessions.resize(2);

    std::vector<CalendarItem> events;
    if (info && info->calendar && info->calendar->items) {
        for (const CalendarItem& item : *info->calendar->items) {
            // Importance must be above 1, so an event of importance 2 passes while 1 or a missing
            // value does not. A missing time counts as 0 and is therefore not upcoming.
            if (item.ms.value_or(0) > nowMs && isTrue(item.gold) && item.imp && *item.imp > 1)
                events.push_back(item);
        }
    }
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
        return a.ms.value_or(0) < b.ms.value_or(0);
    });

    std::vector<Upcoming> result = sessions;
    if (!events.empty()) {
        const CalendarItem& e = events.front();
        result.push_back(Upcoming{e.eventName.value_or(QStringLiteral("Событие")), e.ms.value_or(0),
                                  std::nullopt, true, e.imp});
    }
    // The event takes its place among the sessions before the limit applies: sessions at 100 and
    // 300 with an event at 200 and a limit of 2 leave 100 and 200.
    std::stable_sort(result.begin(), result.end(), earliestFirst);
    // A negative limit would turn into a huge size in the cast below.
    if (limit < 0)
        limit = 0;
    if (static_cast<std::int64_t>(result.size()) > limit)
        result.resize(static_cast<std::size_t>(limit));
    return result;
}

} // namespace Insights
