/*
 * Weighs the day data against a position snapshot and works out one picture of the position.
 * heartbeatDate gives each side a moment and isNewerOrSame compares them; applyingPosition merges
 * on that verdict, while the account groups go by their own stamps. The questions build on each
 * other: positionLooksFlat asks positionIsBare, which asks positionFlatState, and
 * watchedPositionCount turns the answers into one number. The last two functions measure times
 * across the server's and the device's clocks. Nothing is kept between calls.
 */
#include "model/positionmerge.h"

#include "model/blanks.h"
#include "model/servertime.h"

#include <QtNumeric>

#include <cmath>

namespace {

// In milliseconds, to compare directly with epoch differences: an age of 900000 still counts,
// 900001 does not.
constexpr qint64 flatMessageMaxAgeMs = 900 * 1000;
// Inclusive on both sides: for a reference of 5000.00, entries from 4999.75 to 5000.25 match.
constexpr double sameEntryTolerance = 0.25;

// A value that is not a number is not greater than 0 either.
bool positive(const std::optional<double>& x) {
    return x && *x > 0;
}

bool blank(const std::optional<QString>& text) {
    return !text || Blanks::trimmed(*text).isEmpty();
}

// A field the snapshot lacks keeps its earlier value, so this can fill or overwrite but not erase.
template <class T> void copyPresent(std::optional<T>& to, const std::optional<T>& from) {
    if (from)
        to = from;
}

// For prices, where a 0 from the snapshot must not replace a known level.
void copyPositive(std::optional<double>& to, const std::optional<double>& from) {
    if (positive(from))
        to = from;
}

// Matches anywhere in the text and in any letter case, so "Position is FLAT now" counts.
bool saysPositionIsFlat(const std::optional<QString>& text) {
    return text && text->toLower().contains(u"position is flat");
}

// A moment some seconds earlier; none when it falls outside what a moment can hold.
std::optional<QDateTime> secondsBefore(const QDateTime& moment, qint64 seconds) {
    qint64 ms = 0;
    // ms holds the product first and then the difference; the || skips the subtraction when the
    // product has overflowed, as it does for ages above about 9.2e15 seconds.
    if (qMulOverflow(seconds, qint64(1000), &ms) ||
        qSubOverflow(moment.toMSecsSinceEpoch(), ms, &ms))
        return std::nullopt;
    const QDateTime result = QDateTime::fromMSecsSinceEpoch(ms, utcZone());
    if (!result.isValid())
        return std::nullopt;
    return result;
}

double secondsBetween(const QDateTime& from, const QDateTime& to) {
    // Converting before subtracting avoids integer overflow for moments very far apart.
    return (double(to.toMSecsSinceEpoch()) - double(from.toMSecsSinceEpoch())) / 1000.0;
}

// An empty optional equals neither 0 nor true, so missing fields alone do not report flat.
bool reportsFlat(const PositionSnapshot& s) {
    return s.cPos == 0 || s.ghost == true || s.inferredFlat;
}

std::optional<bool> liveRule(const DashboardData& d) {
    if (!d.live)
        return std::nullopt;
    // Tested before the missing count below, so a ghost flag settles the matter even without cPos.
    if (d.live->cPos == 0 || d.live->ghost == true)
        return true;
    if (!d.live->cPos)
        return std::nullopt;
    return false;
}

std::optional<bool> snapshotRule(const PositionSnapshot& s) {
    if (reportsFlat(s))
        return true;
    if (!s.cPos)
        return std::nullopt;
    return false;
}

bool snapshotIsFresher(const DashboardData& d, const PositionSnapshot& s) {
    return isNewerOrSame(heartbeatDate(s), heartbeatDate(d));
}

// The account block after the snapshot's portfolio and position groups, each merged by
// its own time; left as it was (absent included) when neither is newer.
std::optional<AccountInfo> mergedAccount(const std::optional<AccountInfo>& account,
                                         const PositionSnapshot& s) {
    // Starting from an empty block lets a stamped group create an account that was absent;
    // `applied` keeps the absence when no group is newer.
    AccountInfo a = account.value_or(AccountInfo{});
    bool applied = false;
    if (isNewerOrSame(parseStamp(s.portfolioAtUtc), parseStamp(a.portfolioAtUtc))) {
        copyPresent(a.openPnl, s.openPnl);
        a.portfolioAtUtc = s.portfolioAtUtc;
        applied = true;
    }
    if (isNewerOrSame(parseStamp(s.positionAtUtc), parseStamp(a.positionAtUtc))) {
        copyPresent(a.volume, s.volume);
        copyPresent(a.avgPrice, s.avgPrice);
        // The stamp moves with its values, so the next comparison judges them by their own time.
        a.positionAtUtc = s.positionAtUtc;
        applied = true;
    }
    return applied ? std::optional<AccountInfo>(std::move(a)) : account;
}

} // namespace

std::optional<QDateTime> heartbeatDate(const DashboardData& data) {
    const auto now = parseStamp(data.nowUtc);
    if (!now || !data.lastHbAgeSec)
        return std::nullopt;
    return secondsBefore(*now, *data.lastHbAgeSec);
}

std::optional<QDateTime> heartbeatDate(const PositionSnapshot& snapshot) {
    // A lastHbUtc that yields no moment falls through to the subtraction, just like a missing one.
    if (auto last = parseStamp(snapshot.lastHbUtc))
        return last;
    const auto now = parseStamp(snapshot.nowUtc);
    if (!now || !snapshot.lastHbAgeSec)
        return std::nullopt;
    return secondsBefore(*now, *snapshot.lastHbAgeSec);
}

bool isNewerOrSame(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b) {
    // Two missing moments give false, so nothing is merged without a time to justify it.
    return a && (!b || *a >= *b);
}

DashboardData applyingPosition(DashboardData d, const PositionSnapshot* snapshot) {
    if (!snapshot)
        return d;
    const PositionSnapshot& s = *snapshot;

    // Decided once, before lastHbAgeSec is overwritten below, because the day data's heartbeat is
    // computed from that field.
    if (snapshotIsFresher(d, s)) {
        LiveInfo live = d.live.value_or(LiveInfo{});
        copyPresent(live.price, s.price);
        copyPresent(live.account, s.account);
        copyPresent(live.cPos, s.cPos);
        copyPresent(live.ghost, s.ghost);
        copyPresent(live.beOn, s.beOn);
        copyPresent(live.be, s.be);
        copyPresent(live.trailOn, s.trailOn);
        copyPresent(live.trailActive, s.trailActive);
        copyPresent(live.trailMoves, s.trailMoves);
        copyPresent(live.trailActivatePts, s.trailActivatePts);
        copyPresent(live.trailAtrMult, s.trailAtrMult);
        copyPositive(live.slInit, s.slInit);
        // Must follow the copies above, as it overrides some of them: a ghost snapshot with cPos 2
        // ends with a count of 0 and no slInit.
        if (reportsFlat(s)) {
            // The snapshot's word that the position is over also clears the levels the day
            // data may still carry; the trade stays visible as an unfilled order.
            live.cPos = 0;
            live.entry.reset();
            live.sl.reset();
            live.tp.reset();
            live.slInit.reset();
            live.slMovedAt.reset();
            if (d.openTrade)
                d.openTrade->filled = false;
        } else {
            // An unknown count lands here as well as an open one, since reportsFlat is false for
            // both.
            copyPositive(live.entry, s.entry);
            copyPositive(live.sl, s.sl);
            copyPositive(live.tp, s.tp);
            copyPresent(live.slMovedAt, s.slMovedAt);
            // A missing trade is created here, so this branch leaves openTrade holding a value.
            OpenTrade trade = d.openTrade.value_or(OpenTrade{});
            copyPresent(trade.dir, s.dir);
            copyPresent(trade.qty, s.qty);
            copyPresent(trade.filled, s.filled);
            copyPresent(trade.openTk, s.openTk);
            copyPresent(trade.openEt, s.openEt);
            copyPresent(trade.tag, s.tag);
            copyPositive(trade.entry, s.entry);
            copyPositive(trade.sl, s.sl);
            copyPositive(trade.tp, s.tp);
            d.openTrade = std::move(trade);
        }
        d.live = std::move(live);
        copyPresent(d.lastHbAgeSec, s.lastHbAgeSec);
    }

    // Outside the heartbeat check on purpose of the data's shape: an account group can be newer
    // even when the snapshot's heartbeat is older.
    d.account = mergedAccount(d.account, s);
    return d;
}

std::optional<bool> positionFlatState(const DashboardData* data, const PositionSnapshot* snapshot) {
    if (!snapshot)
        return data ? liveRule(*data) : std::nullopt;
    if (!data)
        return snapshotRule(*snapshot);
    // A fresher snapshot that cannot tell gives way to the live block, but an older snapshot is
    // not consulted even when the live block is silent.
    if (snapshotIsFresher(*data, *snapshot)) {
        if (const auto said = snapshotRule(*snapshot))
            return said;
    }
    return liveRule(*data);
}

std::optional<qint64> positionCount(const DashboardData* data, const PositionSnapshot* snapshot) {
    if (!snapshot)
        return data && data->live ? data->live->cPos : std::nullopt;
    if (!data)
        return snapshot->cPos;
    const std::optional<qint64> live = data->live ? data->live->cPos : std::nullopt;
    // Freshness only sets the preference here; the other source fills a gap. With no live count,
    // an older snapshot's 2 is still returned.
    if (snapshotIsFresher(*data, *snapshot))
        return snapshot->cPos ? snapshot->cPos : live;
    return live ? live : snapshot->cPos;
}

std::optional<qint64> watchedPositionCount(const DashboardData* data,
                                           const PositionSnapshot* snapshot) {
    // Checked apart because positionFlatState ignores an older snapshot, while here its
    // inferredFlat counts regardless of age.
    if (snapshot && snapshot->inferredFlat)
        return 0;
    if (positionFlatState(data, snapshot) == true || positionLooksFlat(data, snapshot))
        return 0;
    return positionCount(data, snapshot);
}

bool positionIsBare(const DashboardData* data, const PositionSnapshot* snapshot) {
    // Both flat and unknown leave here. With neither source the state is unknown, so below a null
    // snapshot implies that data is present.
    if (positionFlatState(data, snapshot) != false)
        return false;
    if (!snapshot) {
        const auto& trade = data->openTrade;
        return !trade || trade->filled != true || blank(trade->openTk);
    }
    if (!data || snapshotIsFresher(*data, *snapshot))
        return blank(snapshot->openTk);
    return !data->openTrade || blank(data->openTrade->openTk);
}

bool positionLooksFlat(const DashboardData* data, const PositionSnapshot* snapshot) {
    // Only a bare position may be declared over by the indirect signs below.
    if (!positionIsBare(data, snapshot))
        return false;
    if (!data)
        return snapshot && snapshot->volume == 0 && !blank(snapshot->positionAtUtc);

    // Merging first means a snapshot volume of 0 counts only if its position time is not older
    // than the day data's.
    const std::optional<AccountInfo> account =
        snapshot ? mergedAccount(data->account, *snapshot) : data->account;
    if (account && account->volume == 0 && !blank(account->positionAtUtc))
        return true;
    if (flatInferred(*data))
        return true;

    const auto count = positionCount(data, snapshot);
    if (!count || *count == 0)
        return false;
    // The count is nonzero by now and its sign gives the side: -2 looks for a closed SHORT.
    const QLatin1StringView direction(*count > 0 ? "LONG" : "SHORT");

    // The snapshot's entry first, then the day data's own (unmerged) live entry.
    std::optional<double> reference;
    if (snapshot && positive(snapshot->entry))
        reference = snapshot->entry;
    else if (data->live && positive(data->live->entry))
        reference = data->live->entry;
    if (!reference)
        return false;

    if (!data->trades)
        return false;
    for (const Trade& t : *data->trades) {
        // A trade lacking an entry, a direction or a closing time cannot match.
        if (t.entry && !blank(t.closeUtc) && t.dir && t.dir->toUpper() == direction &&
            std::fabs(*t.entry - *reference) <= sameEntryTolerance)
            return true;
    }
    return false;
}

bool flatInferred(const DashboardData& data) {
    const auto now = parseStamp(data.nowUtc);
    if (data.alarms) {
        for (const Alarm& alarm : *data.alarms) {
            if (!saysPositionIsFlat(alarm.text))
                continue;
            if (!alarm.ms || !now)
                return true;
            // An alarm stamped in the future counts too.
            qint64 ageMs = 0;
            // The difference overflows only for extreme stamps. A positive ms then lies far in the
            // future and counts; a negative one lies far in the past and is passed over.
            if (qSubOverflow(now->toMSecsSinceEpoch(), *alarm.ms, &ageMs)) {
                if (*alarm.ms > 0)
                    return true;
            } else if (ageMs <= flatMessageMaxAgeMs) {
                return true;
            }
        }
    }
    if (data.feed) {
        for (const FeedItem& item : *data.feed) {
            if (item.hist != true && saysPositionIsFlat(item.msg))
                return true;
        }
    }
    return false;
}

std::optional<double> secondsFromStamp(const std::optional<QString>& stamp,
                                       const std::optional<QDateTime>& reference) {
    if (!reference)
        return std::nullopt;
    const auto moment = parseStamp(stamp);
    if (!moment)
        return std::nullopt;
    // A stamp of 12:00:00 with a reference of 12:00:05 gives 5.
    return secondsBetween(*moment, *reference);
}

std::optional<double> serverAgeSeconds(const std::optional<QDateTime>& t,
                                       const std::optional<QString>& serverNow,
                                       const std::optional<QDateTime>& receivedAt,
                                       const QDateTime& now) {
    if (!t)
        return std::nullopt;
    // t is on the server's clock and now on the device's. If this gives 40 and the device runs 5
    // seconds ahead, the corrected age is 35.
    double age = secondsBetween(*t, now);
    if (const auto offset = secondsFromStamp(serverNow, receivedAt))
        age -= *offset;
    return age >= 0 ? age : 0.0;
}
