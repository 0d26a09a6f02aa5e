/*
 * Builds the day's list of closed trades and derives from it the figures shown for the day.
 * dayTrades sorts the trades by close time and gives each its number, running net and the R of the
 * signal it came from; the filters and counters work on that list. summary starts from
 * listSummary, then replaces the fees and adds peak, drawdown, balance and open result, preferring
 * the server's own figures in several places. The functions take their input by const reference
 * and return new values, so the day data are never changed.
 */
#include "interpret/insightsday.h"

#include "interpret/calc.h"
#include "interpret/formatters.h"
#include "model/positionmerge.h"
#include "model/servertime.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A trade without a net counts as 0, so it stays in the list and leaves the running sum unchanged.
double netOf(const Trade& trade) {
    return trade.net.value_or(0.0);
}

// Finds the signal that produced a trade: the first in list order with the same entry and net
// within 1e-6. The signals are kept sorted by entry, so a trade looks at the few signals near
// its entry rather than at every signal of the day.
class SignalIndex {
public:
    // Keeps a reference to the list and stores only indices into it, so the list must outlive the
    // index and stay unchanged.
    explicit SignalIndex(const std::vector<Signal>& signalList) : m_signals(signalList) {
        for (std::size_t i = 0; i < signalList.size(); ++i) {
            const Signal& s = signalList[i];
            // A value that is not finite is never within 1e-6 of anything.
            if (s.entry && s.net && std::isfinite(*s.entry) && std::isfinite(*s.net))
                m_byEntry.push_back(i);
        }
        std::stable_sort(m_byEntry.begin(), m_byEntry.end(), [&](std::size_t a, std::size_t b) {
            return *signalList[a].entry < *signalList[b].entry;
        });
    }

    const Signal* of(const Trade& trade) const {
        if (!trade.entry || !trade.net)
            return nullptr;
        const double entry = *trade.entry;
        const double net = *trade.net;
        // Starts at the first signal not below entry - 1e-6 and walks up to entry + 1e-6, which
        // works only because m_byEntry is sorted by entry. A trade entry that is NaN ends the walk
        // at once and finds nothing.
        auto it = std::lower_bound(
            m_byEntry.begin(), m_byEntry.end(), entry - 1e-6,
            [&](std::size_t i, double value) { return *m_signals[i].entry < value; });
        std::optional<std::size_t> first;
        for (; it != m_byEntry.end() && *m_signals[*it].entry <= entry + 1e-6; ++it) {
            // The walk follows entry order, not list order, so the smallest index must be tracked.
            // With signal 5 at 99.9999995 and signal 2 at 100, both matching a trade at 100,
            // signal 5 is met first but signal 2 is returned.
            const Signal& s = m_signals[*it];
            if (std::fabs(*s.entry - entry) < 1e-6 && std::fabs(*s.net - net) < 1e-6 &&
                (!first || *it < *first))
                first = *it;
        }
        return first ? &m_signals[*first] : nullptr;
    }

private:
    const std::vector<Signal>& m_signals;
    std::vector<std::size_t> m_byEntry;
};

// Copies the matching rows in their order. Their number and running net remain those of the full
// day and are not recomputed for the shorter list.
std::vector<Insights::DayTrade> keep(const std::vector<Insights::DayTrade>& trades,
                                     const std::function<bool(const Trade&)>& test) {
    std::vector<Insights::DayTrade> kept;
    for (const Insights::DayTrade& t : trades) {
        if (test(t.trade))
            kept.push_back(t);
    }
    return kept;
}

QString upperDir(const Trade& trade) {
    return trade.dir.value_or(QString()).toUpper();
}

// Whatever is neither a win nor a loss, matching the last branch in listSummary.
bool isScratch(const Trade& trade) {
    return !TradeOutcome::isWin(trade) && !TradeOutcome::isLoss(trade);
}

} // namespace

namespace Insights {

std::vector<DayTrade> dayTrades(const DashboardData& data) {
    std::vector<Trade> trades = TradeOutcome::sortedByCloseTime(Calc::tradingDayTrades(data));
    // Static because SignalIndex holds a reference to the list it is given, here possibly this
    // empty one.
    static const std::vector<Signal> noSignals;
    const SignalIndex signalIndex(data.signals_ ? *data.signals_ : noSignals);
    std::vector<DayTrade> list;
    list.reserve(trades.size());
    double running = 0;
    for (Trade& trade : trades) {
        // Added before the row is filled, so `cum` includes the trade itself: nets of 50, -20 and
        // none give 50, 30 and 30.
        running += netOf(trade);
        DayTrade d;
        d.n = static_cast<std::int64_t>(list.size()) + 1;
        if (const Signal* s = signalIndex.of(trade))
            d.r = s->r;
        d.cum = running;
        d.kind = classifyClose(trade);
        // The move comes after the signal lookup and classifyClose, since both still read the
        // trade.
        d.trade = std::move(trade);
        list.push_back(std::move(d));
    }
    return list;
}

std::vector<DayTrade> winners(const std::vector<DayTrade>& trades) {
    return keep(trades, TradeOutcome::isWin);
}

std::vector<DayTrade> losers(const std::vector<DayTrade>& trades) {
    return keep(trades, TradeOutcome::isLoss);
}

std::vector<DayTrade> breakEvenTrades(const std::vector<DayTrade>& trades) {
    return keep(trades, isScratch);
}

// `direction` must be upper case: it is compared with the upper-cased text of the trade, so "long"
// would match nothing.
std::vector<DayTrade> tradesWithDir(const std::vector<DayTrade>& trades, const QString& direction) {
    return keep(trades, [&](const Trade& t) { return upperDir(t) == direction; });
}

bool passesFilter(const Trade& trade, int outcome, int side) {
    // Starts as false so that an outcome code outside 0 to 2 lets no trade through. An unknown
    // side code, by contrast, applies no side filter.
    bool outcomeOk = false;
    switch (outcome) {
    case 0:
        outcomeOk = true;
        break;
    case 1:
        outcomeOk = TradeOutcome::isWin(trade);
        break;
    case 2:
        outcomeOk = TradeOutcome::isLoss(trade);
        break;
    default:
        break;
    }
    if (side == 1)
        return outcomeOk && upperDir(trade) == QLatin1String("LONG");
    if (side == 2)
        return outcomeOk && upperDir(trade) == QLatin1String("SHORT");
    return outcomeOk;
}

std::vector<DayTrade> filterTrades(const std::vector<DayTrade>& trades, int outcome, int side) {
    return keep(trades, [&](const Trade& t) { return passesFilter(t, outcome, side); });
}

std::int64_t winCount(const std::vector<DayTrade>& trades) {
    return std::count_if(trades.begin(), trades.end(),
                         [](const DayTrade& t) { return TradeOutcome::isWin(t.trade); });
}

std::int64_t lossCount(const std::vector<DayTrade>& trades) {
    return std::count_if(trades.begin(), trades.end(),
                         [](const DayTrade& t) { return TradeOutcome::isLoss(t.trade); });
}

Summary listSummary(const std::vector<DayTrade>& trades) {
    Summary s;
    s.count = static_cast<std::int64_t>(trades.size());
    double sum = 0, winSum = 0, lossSum = 0;
    for (const DayTrade& t : trades) {
        sum += netOf(t.trade);
        s.fees += t.trade.feesUsd.value_or(0.0);
        if (TradeOutcome::isWin(t.trade)) {
            // Wins and losses dereference `net` directly, so TradeOutcome must report either one
            // only for trades that have a net.
            ++s.wins;
            winSum += *t.trade.net;
        } else if (TradeOutcome::isLoss(t.trade)) {
            ++s.losses;
            lossSum += *t.trade.net;
        } else {
            ++s.be;
        }
        const QString dir = upperDir(t.trade);
        if (dir == QLatin1String("LONG"))
            ++s.longs;
        else if (dir == QLatin1String("SHORT"))
            ++s.shorts;
        // Strict comparisons keep the earlier trade on a tie. The first trade fills both places,
        // so a list of one has the same trade as best and worst.
        if (!s.best || netOf(t.trade) > netOf(s.best->trade))
            s.best = t;
        if (!s.worst || netOf(t.trade) < netOf(s.worst->trade))
            s.worst = t;
    }
    // An empty list leaves net, expectancy and the ratios unset, and avoids dividing by a count of
    // 0.
    if (trades.empty())
        return s;
    s.net = sum;
    s.expectancy = sum / static_cast<double>(s.count);
    // Break-even trades are left out of the win rate but not of the expectancy: 3 wins, 1 loss and
    // 2 break-evens give 75 %, while the expectancy divides by 6.
    if (s.wins + s.losses > 0)
        s.winRate = static_cast<double>(s.wins) * 100.0 / static_cast<double>(s.wins + s.losses);
    // The quotient is kept only when there is a loss to divide by: wins of 300 against losses of
    // -100 give 3, and a list without losses leaves the factor unset.
    const double pf = winSum / std::fabs(lossSum);
    if (lossSum != 0 && !std::isnan(pf))
        s.profitFactor = pf;
    return s;
}

PeakAndDrawdown peakAndDrawdown(const std::optional<Stats>& stats,
                                const std::vector<DayTrade>& trades, double sum) {
    // NaN compares false, so a not-a-number result is raised to 0 as well.
    const auto atLeastZero = [](double v) { return v > 0 ? v : 0.0; };
    PeakAndDrawdown result;
    if (stats && stats->peak) {
        result.peak = stats->peak;
    } else if (!trades.empty()) {
        // Running nets of 50, 30, 80 and 60 give a peak of 80. A day that never rose above its
        // start gets 0, not its least negative value.
        double highest = trades.front().cum;
        for (const DayTrade& t : trades)
            highest = std::max(highest, t.cum);
        result.peak = atLeastZero(highest);
    }
    if (stats && stats->drawdown) {
        result.drawdown = stats->drawdown;
    } else if (result.peak) {
        // The drawdown is the distance from the peak to the present net, not the deepest fall of
        // the day: peak 80 and net 60 give 20. It needs a peak, so with no trades and no server
        // peak it stays missing unless the server sends it.
        const double reached = stats && stats->net ? *stats->net : sum;
        result.drawdown = atLeastZero(*result.peak - reached);
    }
    return result;
}

DayBalance dayBalance(const DashboardData& data, const QDateTime& now) {
    DayBalance result;
    if (data.limits)
        result.balanceStart =
            data.limits->dayBalanceStart ? data.limits->dayBalanceStart : data.limits->dayBalance;
    if (data.account && data.account->balance) {
        const std::optional<QDateTime> at = parseStamp(data.account->portfolioAtUtc);
        // The account balance is used only when its stamp can be read and is at most two minutes
        // old; otherwise the balance is computed below.
        if (at && at->msecsTo(now) <= 120 * 1000) {
            result.balance = data.account->balance;
            result.fromAtas = true;
            return result;
        }
    }
    if (result.balanceStart) {
        const std::optional<Stats>& s = data.stats;
        // Start plus realized plus unrealized, with missing parts as 0: 10000 + 150 - 30 gives
        // 10120. Without a starting balance no estimate is made.
        result.balance = *result.balanceStart + (s ? s->realized.value_or(0.0) : 0.0) +
                         (s ? s->unrealized.value_or(0.0) : 0.0);
    }
    return result;
}

std::optional<double> openPnl(const DashboardData& data) {
    const std::optional<LiveInfo>& live = data.live;
    // The checks for a flat position come before any value is read, so a leftover unrealized
    // figure is not shown once the position is gone.
    if (live && ((live->cPos && *live->cPos == 0) || live->ghost.value_or(false)))
        return std::nullopt;
    if (positionLooksFlat(&data, nullptr))
        return std::nullopt;
    // When the live data give no position size, only a filled open trade counts as evidence of a
    // position.
    if ((!live || !live->cPos) && !(data.openTrade && data.openTrade->filled.value_or(false)))
        return std::nullopt;
    std::optional<double> value;
    if (data.stats && data.stats->unrealized)
        value = data.stats->unrealized;
    else if (live && live->unreal)
        value = live->unreal;
    else if (data.openTrade && data.openTrade->unreal)
        value = data.openTrade->unreal;
    // Applies to the source already chosen: a non-finite first choice yields nothing and does not
    // fall through to the next one.
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}

Summary summary(const DashboardData& data, const QDateTime& now) {
    return summary(data, dayTrades(data), now);
}

Summary summary(const DashboardData& data, const std::vector<DayTrade>& trades,
                const QDateTime& now) {
    Summary s = listSummary(trades);
    // With no trades in the list, the server's realized result and trade count stand in for the
    // sums.
    if (trades.empty()) {
        s.net = data.stats ? data.stats->realized : std::nullopt;
        s.count = data.stats ? data.stats->trades.value_or(0) : 0;
    }
    // Fees the server did not send are estimated from the trade's move and net.
    s.fees = 0;
    double sum = 0;
    for (const DayTrade& t : trades) {
        // Replaces the fees from listSummary, which counts missing ones as 0; the reset above
        // keeps the sent fees from being added twice.
        s.fees += t.trade.feesUsd ? *t.trade.feesUsd : Calc::impliedFees(t.trade, data);
        sum += netOf(t.trade);
    }
    const PeakAndDrawdown pd = peakAndDrawdown(data.stats, trades, sum);
    s.peak = pd.peak;
    s.drawdown = pd.drawdown;
    const DayBalance balance = dayBalance(data, now);
    s.balance = balance.balance;
    s.balanceStart = balance.balanceStart;
    s.balanceFromAtas = balance.fromAtas;
    s.openPnl = openPnl(data);
    return s;
}

QString dayTitle(const std::optional<QString>& key) {
    // The length check comes first because QStringView::left would return a shorter key unchanged;
    // text after the tenth character is ignored.
    if (!key || key->size() < 10)
        return QStringLiteral("—");
    const std::optional<QDateTime> day =
        cachedFormatter(QStringLiteral("yyyy-MM-dd"), utcZone(), posixLocale())
            .parse(QStringView(*key).left(10));
    if (!day)
        return QStringLiteral("—");
    // Parsed and written in the same zone, so the calendar day cannot shift.
    return dayMonthText(*day, utcZone());
}

} // namespace Insights
