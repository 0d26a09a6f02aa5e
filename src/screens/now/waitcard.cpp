/*
 * Fills the waiting card's view from the day data, the position snapshot and the time. flatState
 * decides the branch: a waiting state takes title, line and numbers from WaitLevel, while the
 * others take title and detail from FlatState. The last trade's fields come from a separate View,
 * so a caller can keep the result of lastTrade and pass it to each new view until the day data
 * changes.
 */
#include "screens/now/waitcard.h"

#include "interpret/insightsday.h"
#include "ui/lasttradeline.h"

#include <algorithm>

namespace WaitCard {

namespace {

template <typename T> QVariant maybe(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

FlatState flatState(const DashboardData& data, const QDateTime& now) {
    // Tested before the market state, so a reported open trade gives waiting whatever
    // FlatState::current would answer for this time.
    if (data.openTrade)
        return FlatState{FlatState::Waiting{}};
    return FlatState::current(data, now);
}

View view(const DashboardData& data, const std::optional<PositionSnapshot>& snapshot,
          const QDateTime& now, const std::optional<QDateTime>& dataAt,
          const std::optional<QDateTime>& positionAt) {
    return view(data, snapshot, now, dataAt, positionAt, lastTrade(data));
}

View view(const DashboardData& data, const std::optional<PositionSnapshot>& snapshot,
          const QDateTime& now, const std::optional<QDateTime>& dataAt,
          const std::optional<QDateTime>& positionAt, const View& last) {
    View v;
    v.hasLast = last.hasLast;
    v.lastDescription = last.lastDescription;
    v.lastMoney = last.lastMoney;
    v.lastTone = last.lastTone;
    v.lastTradeId = last.lastTradeId;
    const FlatState flat = flatState(data, now);
    const WaitLevel::State wait = WaitLevel::make(data, snapshot, now, dataAt, positionAt);
    // Compared by value, so waiting reached through openTrade and waiting returned by
    // FlatState::current both show the wait line.
    v.waiting = flat == FlatState{FlatState::Waiting{}};
    if (v.waiting) {
        v.title = wait.title;
        v.wait = maybe(wait.wait);
        v.now = maybe(wait.now);
        v.delta = maybe(wait.delta);
        // An answer recorded after the last tick is not older than now.
        v.priceAge = maybe(wait.priceAge ? std::optional<double>(std::max(*wait.priceAge, 0.0))
                                         : std::nullopt);
        v.stale = wait.stale;
        v.line = maybe(wait.line);
        v.lineShort = maybe(wait.lineShort);
        v.waitAccessibility = wait.accessibility;
    } else {
        v.title = FlatState::title(flat);
        // In this branch the wait line's fields keep their defaults: invalid variants and stale
        // false.
        v.detail = maybe(FlatState::detail(flat, now));
    }
    return v;
}

View lastTrade(const DashboardData& data) {
    View v;
    const std::vector<Insights::DayTrade> trades = Insights::dayTrades(data);
    if (!trades.empty()) {
        // The last element stands for the latest trade, so the card depends on the order dayTrades
        // returns.
        const Insights::DayTrade& last = trades.back();
        v.hasLast = true;
        v.lastDescription = LastTradeLine::description(last);
        v.lastMoney = LastTradeLine::moneyText(last);
        v.lastTone = int(LastTradeLine::moneyTone(last));
        v.lastTradeId = last.trade.id();
    }
    return v;
}

} // namespace WaitCard
