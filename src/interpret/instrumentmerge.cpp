/*
 * Builds one day record out of the GC and MGC answers and condenses a single answer into its day
 * results. `merge` first tags both records with their instrument, then combines lists, statistics
 * and reconciliation with the helpers below. The GC record is the base, so whatever is not
 * explicitly merged keeps its GC value. Trades have to be merged before the statistics, which
 * derive the all-time profit factor from the merged list. Throughout, a value missing on both
 * sides stays missing instead of becoming zero.
 */
#include "interpret/instrumentmerge.h"

#include "interpret/alltime.h"
#include "interpret/calc.h"
#include "interpret/tradeoutcome.h"
#include "model/servertime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace InstrumentMerge {

namespace {

const QString gcCode = QStringLiteral("GC");
const QString mgcCode = QStringLiteral("MGC");
const QString mgcMark = QStringLiteral("MGC · ");

// Appends `b` after `a`; the stable sorts of the callers rely on this order to keep GC first at
// equal times. A list that is present but empty still gives a present result.
template <typename T>
std::optional<std::vector<T>> joined(const std::optional<std::vector<T>>& a,
                                     const std::optional<std::vector<T>>& b) {
    if (!a && !b)
        return std::nullopt;
    std::vector<T> out = a.value_or(std::vector<T>{});
    if (b)
        out.insert(out.end(), b->begin(), b->end());
    return out;
}

// Counts come from two servers; a sum that does not fit stays at the largest value.
std::optional<qint64> sum(std::optional<qint64> a, std::optional<qint64> b) {
    if (!a && !b)
        return std::nullopt;
    qint64 out = 0;
    // Two numbers can only overflow when they have the same sign, so the sign of `a` alone tells
    // which bound was crossed.
    if (__builtin_add_overflow(a.value_or(0), b.value_or(0), &out))
        return a.value_or(0) < 0 ? std::numeric_limits<qint64>::min()
                                 : std::numeric_limits<qint64>::max();
    return out;
}

// Rounding after the addition removes binary residue, as in 0.1 + 0.2, which is not exactly 0.3.
std::optional<double> centsSum(std::optional<double> a, std::optional<double> b) {
    if (!a && !b)
        return std::nullopt;
    return Calc::cents(a.value_or(0) + b.value_or(0));
}

// Percentage with one decimal over wins and losses only; break-even trades are not in the divisor.
// Two wins and one loss give 66.67, scaled to 666.7, rounded to 667 and returned as 66.7. Without
// any decided trade there is no rate.
std::optional<double> winRate(std::optional<qint64> wins, std::optional<qint64> losses) {
    if (!wins || !losses)
        return std::nullopt;
    const double w = static_cast<double>(*wins);
    const double total = w + static_cast<double>(*losses);
    if (total < 1)
        return std::nullopt;
    return std::round(w * 100 / total * 10) / 10;
}

QString verdict(const QString& code, std::optional<bool> ok) {
    if (!ok)
        return code + QStringLiteral(" —");
    return code + (*ok ? QStringLiteral(" ✓") : QStringLiteral(" ✗"));
}

} // namespace

// Works on its own copy and fills only what is missing, so tags and point values already present
// survive and tagging twice changes nothing.
DashboardData tagInstrument(DashboardData data, const QString& code) {
    const double pointValue = Calc::pointValue(data);
    if (data.trades) {
        for (Trade& t : *data.trades) {
            if (!t.instTag)
                t.instTag = code;
            if (!t.pointVal)
                t.pointVal = pointValue;
        }
    }
    if (data.signals_) {
        for (Signal& s : *data.signals_) {
            if (!s.instTag)
                s.instTag = code;
        }
    }
    return data;
}

std::optional<DashboardData> merge(const std::optional<DashboardData>& primary,
                                   const std::optional<DashboardData>& alternate) {
    // With only the MGC answer there is nothing to combine, so it is returned tagged but otherwise
    // as received.
    if (!primary) {
        if (!alternate)
            return std::nullopt;
        return tagInstrument(*alternate, mgcCode);
    }
    // An MGC answer flagged as empty is left out, and `mergedInstruments` then names GC alone. A
    // missing flag does not count as empty.
    if (!alternate || alternate->empty == true) {
        DashboardData g = tagInstrument(*primary, gcCode);
        g.mergedInstruments = std::vector<QString>{gcCode};
        return g;
    }

    // Tagging has to happen before the lists are joined, because afterwards nothing tells which
    // side an untagged entry came from.
    DashboardData g = tagInstrument(*primary, gcCode);
    const DashboardData m = tagInstrument(*alternate, mgcCode);
    // The MGC side has data at this point, and a flag left set would make `Insights::botState`
    // report that there is no bot data.
    if (g.empty == true)
        g.empty = false;
    g.trades = mergeTrades(g.trades, m.trades);
    g.signals_ = mergeSignals(g.signals_, m.signals_);
    g.alarms = mergeAlarmLists(g.alarms, m.alarms);
    g.locks = mergeAlarmLists(g.locks, m.locks);
    g.errors = mergeAlarmLists(g.errors, m.errors);
    g.warns = mergeAlarmLists(g.warns, m.warns);
    g.stats = mergeStats(g.stats, m.stats, g.trades.value_or(std::vector<Trade>{}));
    g.recon = mergeRecon(g.recon, m.recon);
    g.mergedInstruments = std::vector<QString>{gcCode, mgcCode};
    return g;
}

std::optional<std::vector<Trade>> mergeTrades(const std::optional<std::vector<Trade>>& gc,
                                              const std::optional<std::vector<Trade>>& mgc) {
    std::optional<std::vector<Trade>> all = joined(gc, mgc);
    if (!all)
        return all;
    // Each time is parsed once and kept beside its trade, so the sort compares plain integers.
    // Trades with no readable close or open time get the smallest key and sort first.
    std::vector<std::pair<qint64, Trade>> keyed;
    keyed.reserve(all->size());
    for (Trade& t : *all) {
        std::optional<QDateTime> at = parseStamp(t.closeUtc);
        if (!at)
            at = parseStamp(t.openUtc);
        keyed.emplace_back(at ? at->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(),
                           std::move(t));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The elements were moved into `keyed` and hold no usable values, so the list is emptied and
    // refilled in sorted order.
    all->clear();
    for (auto& [key, t] : keyed)
        all->push_back(std::move(t));
    return all;
}

std::optional<std::vector<Signal>> mergeSignals(const std::optional<std::vector<Signal>>& gc,
                                                const std::optional<std::vector<Signal>>& mgc) {
    const std::optional<std::vector<Signal>>& lead = gc ? gc : mgc;
    std::optional<std::vector<Signal>> all = joined(gc, mgc);
    if (!all)
        return all;
    // The direction is read from the ends of the leading list: a first time of 300 and a last of
    // 100 mean newest first. An empty list, a single signal or equal ends give oldest first.
    const bool newestFirst =
        !lead->empty() && lead->back().ms.value_or(0) < lead->front().ms.value_or(0);
    // The descending case swaps the operands rather than negating the result, so equal times still
    // compare as equivalent, which the sort requires.
    std::stable_sort(all->begin(), all->end(), [newestFirst](const Signal& a, const Signal& b) {
        const qint64 x = a.ms.value_or(0);
        const qint64 y = b.ms.value_or(0);
        return newestFirst ? y < x : x < y;
    });
    return all;
}

std::optional<std::vector<Alarm>> mergeAlarmLists(const std::optional<std::vector<Alarm>>& gc,
                                                  const std::optional<std::vector<Alarm>>& mgc) {
    if (!gc && !mgc)
        return std::nullopt;
    std::vector<Alarm> out = gc.value_or(std::vector<Alarm>{});
    if (mgc) {
        // Iterates by value so the source list keeps its texts. An alarm without text ends up with
        // the mark alone.
        for (Alarm a : *mgc) {
            a.text = mgcMark + a.text.value_or(QString());
            out.push_back(std::move(a));
        }
    }
    return out;
}

std::optional<Stats> mergeStats(const std::optional<Stats>& gc, const std::optional<Stats>& mgc,
                                const std::vector<Trade>& mergedTrades) {
    // With one side only, its statistics pass through unchanged, including peak and drawdown.
    if (!gc || !mgc)
        return gc ? gc : mgc;
    const Stats& g = *gc;
    const Stats& m = *mgc;
    // Starts from a blank record rather than a copy of one side, so a figure not assigned below
    // cannot pass for a combined one.
    Stats s;
    s.signals_ = sum(g.signals_, m.signals_);
    s.triggers = sum(g.triggers, m.triggers);
    s.refusals = sum(g.refusals, m.refusals);
    s.errors = sum(g.errors, m.errors);
    s.trades = sum(g.trades, m.trades);
    s.wins = sum(g.wins, m.wins);
    s.losses = sum(g.losses, m.losses);
    // The longer streak is taken, not the sum: 2 and 3 losses in a row on separate instruments are
    // not 5 in a row.
    s.consecutiveLosses =
        std::max(g.consecutiveLosses.value_or(0), m.consecutiveLosses.value_or(0));
    s.realized = centsSum(g.realized, m.realized);
    s.unrealized = centsSum(g.unrealized, m.unrealized);
    s.net = centsSum(g.net, m.net);
    // Computed from the summed counts, since averaging the two rates would ignore their sizes: 1
    // of 2 and 9 of 10 give 10 of 12, or 83.3, not 70.
    s.winRate = winRate(s.wins, s.losses);
    s.allTimeTrades = sum(g.allTimeTrades, m.allTimeTrades);
    s.allTimeWins = sum(g.allTimeWins, m.allTimeWins);
    s.allTimeLosses = sum(g.allTimeLosses, m.allTimeLosses);
    s.allTimeLongs = sum(g.allTimeLongs, m.allTimeLongs);
    s.allTimeShorts = sum(g.allTimeShorts, m.allTimeShorts);
    s.allTimeNet = centsSum(g.allTimeNet, m.allTimeNet);
    s.allTimeWinRate = winRate(s.allTimeWins, s.allTimeLosses);
    s.allTimeProfitFactor = AllTime::profitFactor(mergedTrades);
    // A lock on either side locks the combined view. When both are locked the GC reason is shown;
    // an MGC reason carries its mark.
    if (g.locked == true) {
        s.locked = true;
        s.lockReason = g.lockReason;
    } else if (m.locked == true) {
        s.locked = true;
        if (m.lockReason)
            s.lockReason = mgcMark + *m.lockReason;
    } else {
        s.locked = false;
    }
    return s;
}

std::optional<ReconInfo> mergeRecon(const std::optional<ReconInfo>& gc,
                                    const std::optional<ReconInfo>& mgc) {
    if (!gc || !mgc)
        return gc ? gc : mgc;
    ReconInfo r;
    r.atasClosedPnl = centsSum(gc->atasClosedPnl, mgc->atasClosedPnl);
    r.logGross = centsSum(gc->logGross, mgc->logGross);
    r.diff = centsSum(gc->diff, mgc->diff);
    // A side without a verdict does not count against the other; the text still shows it with a
    // dash, as in "GC ✓ · MGC —".
    if (!gc->ok)
        r.ok = mgc->ok;
    else if (!mgc->ok)
        r.ok = gc->ok;
    else
        r.ok = *gc->ok && *mgc->ok;
    r.text = verdict(gcCode, gc->ok) + QStringLiteral(" · ") + verdict(mgcCode, mgc->ok);
    return r;
}

Part part(const DashboardData& data, const QString& inst) {
    Part p;
    p.inst = inst;
    double net = 0;
    double gross = 0;
    for (const Trade& t : Calc::tradingDayTrades(data)) {
        // A record with neither a result nor a close time is not treated as a closed trade.
        if (!t.net && !t.closeUtc)
            continue;
        ++p.count;
        net += t.net.value_or(0);
        // A missing gross is rebuilt by adding the fees back: a net of 95 with fees of 5 gives
        // 100.
        gross += t.gross ? *t.gross : t.net.value_or(0) + t.feesUsd.value_or(0);
        // Trades that are neither win nor loss raise only `count`, so wins and losses need not add
        // up to it.
        if (TradeOutcome::isWin(t))
            ++p.wins;
        else if (TradeOutcome::isLoss(t))
            ++p.losses;
    }
    // Sums are rounded once at the end, so rounding errors do not build up per trade. The fallback
    // fills only `net`; `gross` stays empty.
    if (p.count > 0) {
        p.net = Calc::cents(net);
        p.gross = Calc::cents(gross);
    } else if (data.stats && data.stats->realized) {
        p.net = Calc::cents(*data.stats->realized);
    }
    return p;
}

} // namespace InstrumentMerge
