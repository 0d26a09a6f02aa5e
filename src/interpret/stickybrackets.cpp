/*
 * Remembers a trade's stop and target over successive polls, both the current values and the
 * original ones, so that a poll lacking them or a stop moved later does not erase where they
 * began. update() first brings back a parked trade, then binds the state to the polled trade, and
 * only then merges prices. park() sets the state aside for a possible return within two minutes,
 * and isFlat() judges from the data whether a position is held.
 */
#include "interpret/stickybrackets.h"

#include "interpret/decimaltext.h"
#include "model/positionmerge.h"
#include "model/trimmedtext.h"

#include <cmath>

namespace {

bool usable(std::optional<double> price) {
    return price && std::isfinite(*price) && *price > 0;
}

std::optional<QString> direction(const std::optional<QString>& dir) {
    auto d = trimmedNonEmpty(dir);
    if (d)
        *d = d->toUpper();
    return d;
}

// Whether a poll at `poll` may replace a value stored from a poll at `stored`.
bool accepts(const std::optional<QDateTime>& poll, const std::optional<QDateTime>& stored,
             bool hasValue) {
    if (!hasValue)
        return true;
    // A poll without a time cannot displace a timed value; with equal times the later call wins.
    if (!poll)
        return !stored;
    if (!stored)
        return true;
    return *poll >= *stored;
}

enum class Side { stop, target };

std::optional<double> pickOrigin(Side side, const std::vector<std::optional<double>>& candidates,
                                 std::optional<double> entry, std::optional<double> reference) {
    std::vector<double> prices;
    for (const auto& c : candidates) {
        if (usable(c))
            prices.push_back(*c);
    }
    if (prices.empty())
        return std::nullopt;
    double best = prices.front();
    if (!entry)
        return best;
    const double e = *entry;
    // Without a usable reference the direction is unknown, so distance from the entry decides. The
    // strict comparison keeps the earlier candidate on a tie.
    if (!reference || e == *reference) {
        for (const double p : prices) {
            if (std::fabs(p - e) > std::fabs(best - e))
                best = p;
        }
        return best;
    }
    // A long trade has its target above the entry and its stop below it.
    const bool longTrade = side == Side::stop ? e < *reference : e > *reference;
    // In a long trade the original stop is the lowest candidate and the original target the
    // highest; in a short one it is the reverse. Entry 2650, target 2660 and stops 2645 and 2651
    // mean a long trade and the stop 2645.
    const bool wantLowest = (side == Side::stop) == longTrade;
    for (const double p : prices) {
        if (wantLowest ? p < best : p > best)
            best = p;
    }
    return best;
}

} // namespace

std::optional<double>
StickyBrackets::pickOriginStop(const std::vector<std::optional<double>>& candidates,
                               std::optional<double> entry, std::optional<double> reference) {
    return pickOrigin(Side::stop, candidates, entry, reference);
}

std::optional<double>
StickyBrackets::pickOriginTarget(const std::vector<std::optional<double>>& candidates,
                                 std::optional<double> entry, std::optional<double> reference) {
    return pickOrigin(Side::target, candidates, entry, reference);
}

void StickyBrackets::update(std::optional<double> pollSl, std::optional<double> pollTp,
                            std::optional<double> entry, const std::optional<QString>& dir,
                            const std::optional<QString>& openTk,
                            const std::optional<QDateTime>& at, const QString& feed,
                            std::optional<bool> beOn, std::optional<bool> be,
                            std::optional<double> slInit, const QDateTime& now) {
    // Must run before bind(), which sets the key; with a key present restoreParked() does nothing.
    restoreParked(dir, entry, openTk, now);
    bind(dir, entry, openTk);
    // Set after bind(), whose reset would wipe the flag; it then survives polls that no longer
    // report it.
    if (beOn.value_or(false) || be.value_or(false))
        beSeen = true;

    const bool stopCounts = usable(pollSl);
    const bool targetCounts = usable(pollTp);
    if (!targetCounts && !entry && !stopCounts && !usable(slInit))
        return;

    const bool hadEntry = storedEntry.has_value();
    const std::optional<double> e = hadEntry ? storedEntry : entry;

    if (stopCounts) {
        // A reported initial stop overrides the one worked out from polls.
        if (usable(slInit)) {
            originSl = slInit;
        } else {
            const std::optional<double> ref = originTp       ? originTp
                                              : tp           ? tp
                                              : targetCounts ? pollTp
                                                             : std::nullopt;
            originSl = pickOriginStop({originSl, pollSl}, e, ref);
        }
        // The origin above takes in late polls too; only the current value depends on poll time.
        if (accepts(at, slAt, sl.has_value())) {
            sl = pollSl;
            if (at)
                slAt = at;
            if (!feed.isEmpty())
                slSource = feed;
        }
    }
    if (targetCounts) {
        // The stop was merged first, so a target from the same poll can already be judged against
        // it.
        const std::optional<double> ref = originSl     ? originSl
                                          : sl         ? sl
                                          : stopCounts ? pollSl
                                                       : std::nullopt;
        originTp = pickOriginTarget({originTp, pollTp}, e, ref);
        if (accepts(at, tpAt, tp.has_value())) {
            tp = pollTp;
            if (at)
                tpAt = at;
            if (!feed.isEmpty())
                tpSource = feed;
        }
    }
    if (!hadEntry)
        storedEntry = entry;
    // Serves a poll with an initial stop but no current one; an origin already held is kept.
    if (!originSl && usable(slInit))
        originSl = slInit;
}

void StickyBrackets::park(const QDateTime& now) {
    if (!key && !originSl && !originTp)
        return;
    StickyBrackets copy = *this;
    // Dropping the copy's own parked trade keeps the nesting at one level; an older parked trade
    // is lost.
    copy.parked.clear();
    copy.parkedAt.reset();
    *this = StickyBrackets();
    parked.push_back(std::move(copy));
    parkedAt = now;
}

bool StickyBrackets::isFlat(const std::optional<DashboardData>& data,
                            const std::optional<PositionSnapshot>& snapshot) {
    if (snapshot && snapshot->inferredFlat)
        return true;
    const DashboardData* d = data ? &*data : nullptr;
    const PositionSnapshot* s = snapshot ? &*snapshot : nullptr;
    // An explicit non-flat answer can still be overruled by positionLooksFlat(). With no answer, a
    // filled open trade counts as a position, and failing that a snapshot must carry cPos.
    const std::optional<bool> flat = positionFlatState(d, s);
    if (flat)
        return *flat || positionLooksFlat(d, s);
    if (positionLooksFlat(d, s))
        return true;
    if (data && data->openTrade && data->openTrade->filled.value_or(false))
        return false;
    return !snapshot || !snapshot->cPos;
}

void StickyBrackets::restoreParked(const std::optional<QString>& dir, std::optional<double> entry,
                                   const std::optional<QString>& openTk, const QDateTime& now) {
    if (key || parked.empty() || !parkedAt)
        return;
    if (parkedAt->msecsTo(now) > 120 * 1000) {
        parked.clear();
        parkedAt.reset();
        return;
    }
    // Has to be a copy: the assignment to *this below overwrites the parked list that holds the
    // original.
    const StickyBrackets p = parked.front();
    const std::optional<QString> t = trimmedNonEmpty(openTk);
    const std::optional<QString> d = direction(dir);
    // Entries less than 0.6 apart count as equal: 2650.0 and 2650.5 do, 2650.0 and 2651.0 do not.
    const bool sameTrade =
        d && d == p.storedDir && entry && p.storedEntry && std::fabs(*entry - *p.storedEntry) < 0.6;
    bool restore = false;
    bool drop = false;
    // A polled openTk settles the matter: no match drops the parked trade. Without one, a parked
    // trade that has its own is neither restored nor dropped.
    if (t) {
        restore = p.storedOpenTk ? *p.storedOpenTk == *t : sameTrade;
        drop = !restore;
    } else {
        restore = !p.storedOpenTk && sameTrade;
    }
    if (restore) {
        *this = p;
    } else if (drop) {
        parked.clear();
        parkedAt.reset();
    }
}

void StickyBrackets::bind(const std::optional<QString>& dir, std::optional<double> entry,
                          const std::optional<QString>& openTk) {
    const std::optional<QString> t = trimmedNonEmpty(openTk);
    const std::optional<QString> d = direction(dir);
    if (t) {
        // A state bound so far by direction and entry keeps its prices and just gets the new key;
        // a different openTk clears everything.
        if (storedOpenTk && *storedOpenTk != *t)
            *this = StickyBrackets();
        storedOpenTk = t;
        key = QStringLiteral("tk|") + *t;
        if (d)
            storedDir = d;
        if (entry)
            storedEntry = entry;
        return;
    }
    // A poll that merely lacks openTk does not unbind the trade; it may only fill gaps.
    if (storedOpenTk) {
        if (!storedDir && d)
            storedDir = d;
        if (!storedEntry && entry)
            storedEntry = entry;
        return;
    }
    if (!d || !entry)
        return;
    const QString candidate =
        QStringLiteral("en|") + *d + QLatin1Char('|') + DecimalText::fixed(1, *entry);
    // Direction and formatted entry stand in for openTk here, so a change in either means a new
    // trade and clears everything, the parked state included.
    if (key && key->startsWith(QLatin1String("en|")) && *key != candidate)
        *this = StickyBrackets();
    key = candidate;
    storedDir = d;
    storedEntry = entry;
}
