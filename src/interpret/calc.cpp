/*
 * Derives what the dashboard shows about the open position, together with price ladders, signal
 * ratios and implied fees, from one full server answer and an optional fresher position snapshot.
 * position is the centre: it asks positionOpen first, overlays the snapshot, picks the raw
 * figures, and then fills in stop, target, break-even, money and ages. ages and pnlSource decide
 * per figure whether the answer or the snapshot is newer, and whether the bot or the account
 * speaks for the profit. Values that cannot be computed stay empty and are not shown as zero. No
 * data is kept between calls except compiled patterns and empty placeholder lists.
 */
#include "interpret/calc.h"

#include "interpret/decimaltext.h"
#include "interpret/formatters.h"
#include "interpret/trail.h"
#include "model/positionmerge.h"
#include "model/servertime.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kNoValue = QStringLiteral("—");

// A stop or target the bot can really hold: present, finite and above zero.
std::optional<double> validLevel(std::optional<double> v) {
    if (v && std::isfinite(*v) && *v > 0)
        return v;
    return std::nullopt;
}

// Signed: the result is negative when `to` lies before `from`, so callers that need an age clamp
// it or test it themselves.
double secondsBetween(const QDateTime& from, const QDateTime& to) {
    return static_cast<double>(to.toMSecsSinceEpoch() - from.toMSecsSinceEpoch()) / 1000.0;
}

// The pointer refers into the optional and is valid only while that optional lives unchanged.
const PositionSnapshot* ptr(const std::optional<PositionSnapshot>& snapshot) {
    return snapshot ? &*snapshot : nullptr;
}

bool flagTrue(const std::optional<bool>& flag) {
    return flag.value_or(false);
}

QString upper(const std::optional<QString>& text) {
    return text.value_or(QString()).toUpper();
}

// The money rule: a finite distance times a positive quantity and point value, in cents.
std::optional<double> money(double distance, std::int64_t quantity, double pv) {
    // Writing the test as !(pv > 0) also rejects a NaN point value. The sign of the distance
    // survives: 2.5 points with 2 contracts at 100 give 500, and -2.5 gives -500.
    if (!std::isfinite(distance) || quantity <= 0 || !(pv > 0))
        return std::nullopt;
    return Calc::cents(distance * static_cast<double>(quantity) * pv);
}

std::int64_t magnitude(std::int64_t n) {
    // The lowest 64-bit value has no positive counterpart and negating it would overflow, so it is
    // capped at the highest.
    if (n == std::numeric_limits<std::int64_t>::min())
        return std::numeric_limits<std::int64_t>::max();
    return n < 0 ? -n : n;
}

// Bot and alarm texts mix English and Russian; \b follows Unicode and case is ignored.
QRegularExpression linePattern(const char* pattern) {
    return QRegularExpression(QString::fromUtf8(pattern),
                              QRegularExpression::UseUnicodePropertiesOption |
                                  QRegularExpression::CaseInsensitiveOption);
}

// Only what the position merge reads and its callers use: a large day's lists stay uncopied
// (this runs every second).
DashboardData applyingPositionToParts(const DashboardData& data,
                                      const std::optional<PositionSnapshot>& snapshot) {
    // Whatever is not copied here is empty in the result. Feed, signals, guard and tick size must
    // therefore be read from the original data, as position does.
    DashboardData parts;
    parts.nowUtc = data.nowUtc;
    parts.lastHbAgeSec = data.lastHbAgeSec;
    parts.live = data.live;
    parts.openTrade = data.openTrade;
    parts.account = data.account;
    return applyingPosition(std::move(parts), ptr(snapshot));
}

} // namespace

namespace Calc {

// Money per full point for one contract. A cost of 10 per tick of 0.1 gives 100, which is also the
// result when both are missing. The tick must be positive because it is the divisor.
double pointValue(const DashboardData& data) {
    const double cost = data.tickCost && *data.tickCost != 0 ? *data.tickCost : 10.0;
    const double tick = data.tick && *data.tick > 0 ? *data.tick : 0.1;
    return cost / tick;
}

// Halves round away from zero, so gains and losses of the same size stay symmetrical.
double cents(double amount) {
    return std::round(amount * 100.0) / 100.0;
}

// The order sets the priority: an inferred flat snapshot ends the question, then the explicit flat
// state, and the open trade's fill flag is asked only when neither says anything. Even an explicit
// "not flat" is overruled when the data looks flat.
bool positionOpen(const DashboardData& data, const std::optional<PositionSnapshot>& snapshot) {
    if (snapshot && snapshot->inferredFlat)
        return false;
    const std::optional<bool> flat = positionFlatState(&data, ptr(snapshot));
    if (flat)
        return !*flat && !positionLooksFlat(&data, ptr(snapshot));
    if (positionLooksFlat(&data, ptr(snapshot)))
        return false;
    return data.openTrade && flagTrue(data.openTrade->filled);
}

Ages ages(const DashboardData& data, const QDateTime& now, const std::optional<QDateTime>& dataTime,
          const std::optional<PositionSnapshot>& snapshot,
          const std::optional<QDateTime>& snapshotTime) {
    Ages result;
    // Seconds since the answer arrived, added to the ages it carried: a heartbeat 5 s old in an
    // answer received 3 s ago is now 8 s old. A device clock behind the arrival time counts as 0.
    const double dataAge = dataTime ? std::max(0.0, secondsBetween(*dataTime, now)) : 0.0;
    if (data.lastHbAgeSec)
        result.heartbeatAge = static_cast<double>(*data.lastHbAgeSec) + dataAge;
    if (data.account) {
        // Both stamps come from the server, so their difference does not depend on the device's
        // clock.
        const std::optional<QDateTime> serverNow = parseStamp(data.nowUtc);
        const std::optional<QDateTime> portfolioAt = parseStamp(data.account->portfolioAtUtc);
        if (serverNow && portfolioAt)
            result.portfolioAge = dataAge + std::max(0.0, secondsBetween(*portfolioAt, *serverNow));
    }
    result.priceAge = result.heartbeatAge;
    if (!snapshot)
        return result;

    const std::optional<QDateTime> hbData = heartbeatDate(data);
    const std::optional<QDateTime> hbSnap = heartbeatDate(*snapshot);
    // Every snapshot stamp is aged by the same rule, against the snapshot's own server time and
    // its arrival. When that yields nothing, the age from the full answer stays in place.
    const auto serverAge = [&](const std::optional<QDateTime>& moment) {
        return serverAgeSeconds(moment, snapshot->nowUtc, snapshotTime, now);
    };
    if (isNewerOrSame(hbSnap, hbData)) {
        if (const std::optional<double> a = serverAge(hbSnap))
            result.heartbeatAge = a;
    }
    // A snapshot without a price time uses its heartbeat time instead.
    std::optional<QDateTime> priceAt = parseStamp(snapshot->priceAtUtc);
    if (!priceAt)
        priceAt = hbSnap;
    // Assigned again because the heartbeat age may just have been replaced by the snapshot's; the
    // earlier value would be stale.
    result.priceAge = result.heartbeatAge;
    if (isNewerOrSame(priceAt, hbData)) {
        if (const std::optional<double> a = serverAge(priceAt))
            result.priceAge = a;
    }
    const std::optional<QDateTime> portData =
        data.account ? parseStamp(data.account->portfolioAtUtc) : std::nullopt;
    const std::optional<QDateTime> portSnap = parseStamp(snapshot->portfolioAtUtc);
    if (isNewerOrSame(portSnap, portData)) {
        if (const std::optional<double> a = serverAge(portSnap))
            result.portfolioAge = a;
    }
    return result;
}

// The bot's figure is the default, and the account's replaces it only after passing every check
// below: it has a profit and a volume, agrees with the bot on the side, has a known age and is no
// older than the bot's figure.
PnlSource pnlSource(const DashboardData& data, std::optional<double> botUnreal,
                    const QDateTime& now, const std::optional<QDateTime>& dataTime,
                    const std::optional<PositionSnapshot>& snapshot,
                    const std::optional<QDateTime>& snapshotTime) {
    const Ages a = ages(data, now, dataTime, snapshot, snapshotTime);
    const DashboardData merged = applyingPositionToParts(data, snapshot);
    const PnlSource bot{botUnreal, QStringLiteral("бот"), a.heartbeatAge};

    const std::optional<AccountInfo>& account = merged.account;
    if (!account || !account->openPnl || !account->volume || *account->volume == 0)
        return bot;
    const std::int64_t volume = *account->volume;
    if (const std::optional<LiveInfo>& live = merged.live) {
        if (flagTrue(live->ghost))
            return bot;
        if (live->cPos && *live->cPos != 0) {
            // Both numbers are non-zero here, so "at least 1" means long and anything else short.
            // A bot position of 2 against an account volume of -1 disagrees, and the bot's figure
            // is kept.
            const bool sameSide = (*live->cPos >= 1) == (volume >= 1);
            if (!sameSide)
                return bot;
        }
    }
    if (!a.portfolioAge)
        return bot;
    // Equal ages favour the account. Without a bot figure an older account value is still used,
    // since there is nothing to replace it.
    if (botUnreal && a.heartbeatAge && *a.portfolioAge > *a.heartbeatAge)
        return bot;
    return PnlSource{account->openPnl, QStringLiteral("ATAS"), a.portfolioAge};
}

bool bracketsLost(const DashboardData& data) {
    static const QRegularExpression beModifyFailed =
        linePattern("be modify stop (failed|rejected)");
    static const QRegularExpression beMoveNotSent = linePattern("be move .+ not sent");
    static const QRegularExpression bracket =
        linePattern("(stop|target|стоп|тейк|\\bsl\\b|\\btp\\b|bracket)");
    static const QRegularExpression cancel = linePattern("\\bcancel");
    static const QRegularExpression active = linePattern("\\bactive\\b");

    // Feed lines come first, then errors, alarms and warnings. The index in this joined list is
    // what later counts as order, so changing the sequence changes the result.
    std::vector<QString> lines;
    static const std::vector<FeedItem> noFeed;
    static const std::vector<Alarm> noAlarms;
    lines.reserve(data.feed ? data.feed->size() : 0);
    for (const FeedItem& item : data.feed ? *data.feed : noFeed) {
        const QString kind = item.kind ? *item.kind : item.cat.value_or(QString());
        lines.push_back(kind + QLatin1Char(' ') + item.msg.value_or(QString()));
    }
    for (const auto* list : {&data.errors, &data.alarms, &data.warns}) {
        for (const Alarm& alarm : *list ? **list : noAlarms)
            lines.push_back(alarm.kind.value_or(QString()) + QLatin1Char(' ') +
                            alarm.text.value_or(QString()));
    }

    qsizetype lastActive = -1;
    qsizetype lastCancel = -1;
    for (qsizetype i = 0; i < static_cast<qsizetype>(lines.size()); ++i) {
        const QString& line = lines[static_cast<std::size_t>(i)];
        // A failed or unsent break-even move decides at once, whatever other lines say.
        if (beModifyFailed.match(line).hasMatch() || beMoveNotSent.match(line).hasMatch())
            return true;
        // The plain search for "order" below is case-sensitive and needs the lowered text.
        const QString lower = line.toLower();
        const bool isBracket = bracket.match(lower).hasMatch();
        if (active.match(lower).hasMatch() && (isBracket || lower.contains(QLatin1String("order"))))
            lastActive = i;
        if (isBracket && cancel.match(lower).hasMatch())
            lastCancel = i;
    }
    return lastCancel >= 0 && lastActive < lastCancel;
}

// Returns the first match in list order, so with several open signals on one side the list's order
// decides. Signals without a session are passed over, as the session is what position takes from
// the result.
std::optional<Signal> openingSignal(const std::vector<Signal>& signalList,
                                    const QString& direction) {
    const QString dir = direction.toUpper();
    for (const Signal& s : signalList) {
        if (s.outcome == QStringLiteral("open") && upper(s.dir) == dir && s.session &&
            !s.session->isEmpty())
            return s;
    }
    return std::nullopt;
}

// Takes signals of any outcome, which makes it the fallback for openingSignal. The first entry
// less than 0.2 away wins, not the nearest: for 2650.0, an entry of 2650.1 matches and 2650.3 does
// not.
std::optional<Signal> openingSignalByEntry(const std::vector<Signal>& signalList,
                                           const QString& direction, double entry) {
    const QString dir = direction.toUpper();
    for (const Signal& s : signalList) {
        if (upper(s.dir) == dir && s.session && !s.session->isEmpty() && s.entry &&
            std::fabs(*s.entry - entry) < 0.2)
            return s;
    }
    return std::nullopt;
}

std::pair<QString, std::optional<QString>> distanceText(std::optional<double> level,
                                                        std::optional<double> price,
                                                        std::int64_t quantity, double pv) {
    if (!level || !price)
        return {kNoValue, std::nullopt};
    // The distance is shown without a sign: price 2650 and level 2645.5 give 4.5 points, worth 900
    // for 2 contracts at 100 a point. A zero quantity leaves the text but no amount.
    const double d = std::fabs(*price - *level);
    const QString text = Insights::formatNumber(1, d) + QStringLiteral(" п.");
    if (const std::optional<double> usd = money(*price - *level, quantity, pv))
        return {text, Insights::formatMoney(std::fabs(*usd), false, true)};
    return {text, std::nullopt};
}

QString accountText(const QString& accountId, const DashboardData& data) {
    const bool demo = data.guard_ && data.guard_->state == QStringLiteral("ok");
    // Only the last four characters are shown, so "12345678" becomes "••5678"; an id of four or
    // fewer appears whole.
    const QString id = accountId.trimmed();
    return (demo ? QStringLiteral("демо · ") : QString()) +
           (id.isEmpty() ? kNoValue : QStringLiteral("••") + id.right(4));
}

std::optional<Position> position(const DashboardData& data, const QDateTime& now,
                                 const std::optional<QDateTime>& dataTime,
                                 const std::optional<PositionSnapshot>& snapshot,
                                 const std::optional<QDateTime>& snapshotTime,
                                 std::optional<double> originSl, std::optional<double> originTp,
                                 bool beSeen) {
    if (!positionOpen(data, snapshot))
        return std::nullopt;
    const DashboardData merged = applyingPositionToParts(data, snapshot);
    const std::optional<LiveInfo>& live = merged.live;
    const std::optional<OpenTrade>& trade = merged.openTrade;

    // Raw position: the live block speaks for a position whose fill the open trade has not
    // confirmed yet.
    QString dirText;
    std::optional<std::int64_t> qty;
    std::optional<double> entry, rawSl, rawTp, botUnreal;
    std::optional<QString> tag, openTime, reason;
    // Until the fill is confirmed, the live block supplies side, size and levels. It brings no
    // tag, open time or reason, so those stay empty in that case.
    const bool fillConfirmed = trade && flagTrue(trade->filled);
    if (live && !fillConfirmed && live->cPos && *live->cPos != 0) {
        dirText = *live->cPos >= 1 ? QStringLiteral("LONG") : QStringLiteral("SHORT");
        qty = magnitude(*live->cPos);
        entry = live->entry;
        rawSl = live->sl;
        rawTp = live->tp;
        botUnreal = live->unreal;
    } else if (trade) {
        dirText = trade->dir.value_or(QString());
        qty = trade->qty;
        entry = trade->entry;
        rawSl = trade->sl;
        rawTp = trade->tp;
        tag = trade->tag;
        openTime = trade->openTk;
        reason = trade->reason;
        botUnreal = trade->unreal;
    }

    Position p;
    p.isLong = dirText.toUpper() == QLatin1String("LONG");
    p.dir = sideText(dirText);
    p.qty = qty;
    p.entry = entry;
    p.price = live ? live->price : std::nullopt;
    p.filled = true;

    // Current stop and target: the live block's when valid, else the raw ones.
    const std::optional<double> liveSl = live ? validLevel(live->sl) : std::nullopt;
    const std::optional<double> liveTp = live ? validLevel(live->tp) : std::nullopt;
    // A raw level of zero or below is dropped, so an absent stop is never measured as a distance.
    p.sl = liveSl ? liveSl : validLevel(rawSl);
    p.tp = liveTp ? liveTp : validLevel(rawTp);

    // Stop history.
    std::optional<double> botInitialSl = snapshot ? validLevel(snapshot->slInit) : std::nullopt;
    if (!botInitialSl && live)
        botInitialSl = validLevel(live->slInit);
    std::optional<QString> slMovedAt = snapshot ? snapshot->slMovedAt : std::nullopt;
    if (!slMovedAt && live)
        slMovedAt = live->slMovedAt;

    // Lock: how far the stop sits on the profit side of entry.
    if (entry && p.sl) {
        // Positive on the profit side for both directions: a long from 2650 with its stop at 2652
        // locks 2 points, as does a short with its stop at 2648. The small tolerance lets a stop
        // placed exactly at entry count as locked despite rounding noise.
        p.lockPts = p.isLong ? *p.sl - *entry : *entry - *p.sl;
        p.stopLocked = *p.lockPts >= -0.000001;
    }

    // Risk-to-reward of the trade as it started.
    std::optional<double> initialSl = botInitialSl;
    if (!initialSl)
        initialSl = validLevel(originSl) ? originSl : rawSl;
    const std::optional<double> initialTp = validLevel(originTp) ? originTp : rawTp;
    p.rr = kNoValue;
    if (entry && initialSl && initialTp) {
        // With entry 2650, first stop 2645 and target 2660 this prints "1 : 2.00". A stop equal to
        // the entry would divide by zero, so the dash stays.
        const double d = *entry - *initialSl;
        if (d != 0 && !std::isnan(d))
            p.rr = QStringLiteral("1 : ") +
                   DecimalText::fixed(2, std::fabs((*initialTp - *entry) / d));
    }

    // Origins.
    p.originSl = botInitialSl ? botInitialSl : (validLevel(originSl) ? originSl : p.sl);
    p.originTp = validLevel(originTp) ? originTp : p.tp;

    // Break-even; trailing replaces it.
    const Trail::State trail = Trail::state(live, snapshot, data.feed, entry, p.isLong);
    const bool liveBe = live && flagTrue(live->be);
    const bool liveBeOn = live && flagTrue(live->beOn);
    std::optional<double> beLevel;
    // 55% of the way from entry to the raw target: 2655.5 for a long from 2650 to 2660, and 2644.5
    // for a short to 2640. The signed difference serves both directions.
    if (entry && rawTp && *rawTp != *entry)
        beLevel = *entry + 0.55 * (*rawTp - *entry);
    // The order of these branches matters: trailing hides the break-even state, and a stop already
    // moved outranks one that is only armed.
    if (trail.on) {
        p.beText = QStringLiteral("Выключен");
        p.beTone = Tone::muted;
    } else if (liveBe) {
        p.beText = QStringLiteral("Перенесён в б/у+");
        if (p.sl)
            p.beText += QStringLiteral(" · стоп ") + priceText(p.sl);
        p.beTone = Tone::pos;
        p.beTriggered = true;
        p.beProgress = 100.0;
        p.beLevel = beLevel;
    } else if (liveBeOn && beLevel) {
        p.beText = QStringLiteral("Вооружён при ") + DecimalText::fixed(2, *beLevel);
        p.beTone = Tone::normal;
        p.beLevel = beLevel;
        // The span is negative for a short, and so is a favourable price change, so their ratio is
        // positive either way. From 2650 with the level at 2655.5, a price of 2652.2 gives 40%. A
        // zero span would divide by zero and counts as no progress.
        const double span = *beLevel - *entry;
        if (!p.price || std::fabs(span) <= 0.000000001)
            p.beProgress = 0.0;
        else
            p.beProgress = std::clamp((*p.price - *entry) * 100.0 / span, 0.0, 100.0);
    } else if (liveBeOn) {
        p.beText = QStringLiteral("Вооружён");
        p.beTone = Tone::normal;
    } else {
        p.beText = QStringLiteral("Выключен");
        p.beTone = Tone::muted;
        // With break-even off, its level is given only when the caller says it was seen before.
        if (beSeen)
            p.beLevel = beLevel;
    }

    // Trailing.
    p.trailOn = trail.on;
    p.trailActive = trail.active;
    p.trailMoves = trail.moves;
    p.trailArm = trail.arm;
    // The warning about an arming point beyond the target makes sense only while trailing has not
    // yet started.
    const bool beyond = !trail.active && Trail::armBeyondTarget(trail.arm, p.originTp, p.isLong);
    p.trailText = Trail::statusLine(trail.on, trail.active, trail.moves, p.sl, slMovedAt, beyond,
                                    trail.activatePts);

    // Opened ago.
    const std::optional<QString> yearSource = data.tradingDay ? data.tradingDay : data.nowUtc;
    if (const std::optional<QDateTime> openedAt = parseShortStamp(openTime, yearSource)) {
        // On the server's clock, as the other ages: its time of the answer plus the time since
        // the answer came, so a device clock set wrong shows in no age. The device's clock only
        // when the answer carries no time.
        const std::optional<QDateTime> serverNow = parseStamp(data.nowUtc);
        const double dataAge = dataTime ? std::max(0.0, secondsBetween(*dataTime, now)) : 0.0;
        const double ago = serverNow ? secondsBetween(*openedAt, *serverNow) + dataAge
                                     : secondsBetween(*openedAt, now);
        // An opening time that lies in the future leaves the age empty.
        if (ago >= 0)
            p.openedAgo = ago;
    }
    p.openTk = openTime;
    p.method = trendSourceText(tag);
    p.reason = reason;

    // The signal that opened the position.
    static const std::vector<Signal> noSignals;
    const std::vector<Signal>& signalList = data.signals_ ? *data.signals_ : noSignals;
    // The open signal of the same side is preferred; matching by entry price is tried only when
    // there is none.
    std::optional<Signal> signal = openingSignal(signalList, dirText);
    if (!signal && entry)
        signal = openingSignalByEntry(signalList, dirText, *entry);
    if (signal)
        p.session = signal->session;

    // Account.
    std::optional<QString> accountId = live ? live->account : std::nullopt;
    if (!accountId && data.guard_)
        accountId = data.guard_->account;
    if (accountId)
        p.account = accountText(*accountId, data);

    // Money.
    const std::int64_t q = qty.value_or(0);
    const double pv = pointValue(data);
    if (p.stopLocked && p.lockPts)
        p.lockedUsd = money(*p.lockPts, q, pv);
    // Risk uses the current stop, unlike the ratio above, so it changes as the stop moves.
    if (entry && p.sl)
        p.riskUsd = money(std::fabs(*entry - *p.sl), q, pv);
    if (entry && p.tp)
        p.rewardUsd = money(std::fabs(*p.tp - *entry), q, pv);
    if (p.price && p.tp)
        p.remainUsd = money(std::fabs(*p.tp - *p.price), q, pv);

    // Distances.
    std::tie(p.toSl, p.toSlUsd) = distanceText(p.sl, p.price, q, pv);
    std::tie(p.toTp, p.toTpUsd) = distanceText(p.tp, p.price, q, pv);
    // Runs after the distances because it overwrites the stop's text and amount: once the stop is
    // locked, the gain it secures matters and not the distance to it.
    if (p.stopLocked) {
        p.toSl = QStringLiteral("Зафиксировано");
        if (p.lockedUsd)
            p.toSlUsd = Insights::formatMoney(p.lockedUsd, false, true);
    }

    // Sources and ages.
    const PnlSource pnl = pnlSource(data, botUnreal, now, dataTime, snapshot, snapshotTime);
    p.unreal = pnl.unreal;
    p.pnlSource = pnl.source;
    p.pnlAge = pnl.age;
    const Ages a = ages(data, now, dataTime, snapshot, snapshotTime);
    p.priceAge = a.priceAge ? a.priceAge : a.heartbeatAge;

    p.slWarn = bracketsLost(data);
    return p;
}

QString durationText(std::optional<double> seconds) {
    // The bound lies just under the 64-bit maximum; casting a larger number would be undefined.
    if (!seconds || !std::isfinite(*seconds) || std::fabs(*seconds) >= 9.2e18)
        return kNoValue;
    const auto s = static_cast<std::int64_t>(std::round(*seconds));
    // Seconds run up to 119. From 120 whole minutes are shown with the rest cut off, so 179 s
    // reads as 2 minutes.
    if (s <= 119)
        return QString::number(s) + QStringLiteral(" с");
    return QString::number(s / 60) + QStringLiteral(" мин");
}

std::vector<LadderRow> ladder(const std::optional<LevelsInfo>& levels,
                              std::optional<double> price) {
    std::vector<LadderRow> rows;
    if (!levels || !flagTrue(levels->ok))
        return rows;
    const std::pair<const char*, std::optional<double>> named[] = {
        {"VAH", levels->vah}, {"POC", levels->poc}, {"VAL", levels->val}};
    for (const auto& [label, value] : named) {
        // Non-finite levels are left out, which also protects the sort below: a NaN would break
        // its ordering.
        if (!value || !std::isfinite(*value))
            continue;
        LadderRow row{QString::fromLatin1(label), *value, false, std::nullopt};
        // Positive for a level above the price, negative for one below it.
        if (price)
            row.delta = *value - *price;
        rows.push_back(row);
    }
    if (price && std::isfinite(*price))
        rows.push_back(LadderRow{QStringLiteral("Цена"), *price, true, std::nullopt});
    // Highest value first, with the price row ahead of a level at the same value. Levels that tie
    // with each other keep the order VAH, POC, VAL because the sort is stable.
    std::stable_sort(rows.begin(), rows.end(), [](const LadderRow& a, const LadderRow& b) {
        if (a.value != b.value)
            return a.value > b.value;
        return a.isPrice && !b.isPrice;
    });
    return rows;
}

// The live block's name wins, then the word after "instrument" in the start message, and a fixed
// name is the last resort, so the result is never empty.
QString instrument(const DashboardData& data) {
    static const QRegularExpression named(QStringLiteral("instrument (\\S+)"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    if (data.live && data.live->instrument && !data.live->instrument->isEmpty())
        return *data.live->instrument;
    if (data.startMsg) {
        const QRegularExpressionMatch m = named.match(*data.startMsg);
        if (m.hasMatch())
            return m.captured(1);
    }
    return QStringLiteral("GC");
}

// Fees are the gross result less the reported net: a long from 2650 to 2655, one contract at 100 a
// point with a net of 490, implies 10. Any missing input gives 0, and a side other than SHORT is
// treated as long.
double impliedFees(const Trade& trade, const DashboardData& data) {
    if (!trade.exit || !trade.entry || !trade.qty || !trade.net)
        return 0;
    const double sign = upper(trade.dir) == QLatin1String("SHORT") ? -1.0 : 1.0;
    // The trade's own point value goes first, as it may differ from the dashboard's current one.
    const double pv = trade.pointVal ? *trade.pointVal : pointValue(data);
    return cents((*trade.exit - *trade.entry) * sign * static_cast<double>(*trade.qty) * pv -
                 *trade.net);
}

// A finite ratio sent with the signal is used as it is. Otherwise reward is divided by risk: entry
// 2650, stop 2645 and target 2660 give 2, and shorts give the same through the absolute value.
std::optional<double> signalRR(const Signal& signal) {
    if (signal.rr && std::isfinite(*signal.rr))
        return signal.rr;
    if (!signal.entry || !signal.sl || !signal.tp)
        return std::nullopt;
    const double d = *signal.entry - *signal.sl;
    // A stop at the entry means no risk to divide by, so there is no ratio.
    if (d == 0 || std::isnan(d))
        return std::nullopt;
    return std::fabs((*signal.tp - *signal.entry) / d);
}

} // namespace Calc
