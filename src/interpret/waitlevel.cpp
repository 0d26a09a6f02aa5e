/*
 * Works out the price the bot is waiting for, the current price and the distance between them,
 * with the texts and track positions to show them. The awaited price comes from an unfilled order,
 * else the latest pending signal, else the level still armed in the feed. The current price comes
 * from the snapshot or the live block, depending on whose heartbeat is fresher. The state is
 * filled in steps, each reading earlier ones, with the spoken text last.
 */
#include "interpret/waitlevel.h"

#include "interpret/botpattern.h"
#include "interpret/calc.h"
#include "interpret/decimaltext.h"
#include "interpret/formatters.h"
#include "interpret/trail.h"
#include "model/positionmerge.h"

#include <algorithm>
#include <cmath>

namespace {

bool positiveFinite(std::optional<double> v) {
    return v && std::isfinite(*v) && *v > 0;
}

std::optional<double> positive(std::optional<double> v) {
    return positiveFinite(v) ? v : std::nullopt;
}

std::optional<double> latestPendingSignal(const std::optional<std::vector<Signal>>& list) {
    if (!list)
        return std::nullopt;
    const Signal* latest = nullptr;
    qint64 latestKey = 0;
    for (const Signal& s : *list) {
        if (s.outcome != QStringLiteral("pending"))
            continue;
        const qint64 key = s.lastMs ? *s.lastMs : s.ms.value_or(0);
        // The first pending signal is accepted whatever its key, even 0; after that only a
        // strictly larger key replaces it, so on a tie the earlier one in the list stays.
        if (!latest || key > latestKey) {
            latest = &s;
            latestKey = key;
        }
    }
    if (!latest)
        return std::nullopt;
    // Only the latest signal is asked for a price. If neither its entry nor its level is usable
    // the result is none, and older pending signals are not tried.
    if (auto p = positive(latest->entry))
        return p;
    return positive(latest->levelPx);
}

// The price of a trigger line such as "ENTRY LONG @VAH 2655.0 ARMED".
std::optional<double> triggerPrice(const QString& msg) {
    static const QRegularExpression re =
        BotPattern::make("^(\\S+)\\s+(LONG|SHORT)\\s+@(\\w+)\\s+([\\d.]+)");
    const QRegularExpressionMatch m = BotPattern::first(re, msg);
    if (!m.hasMatch())
        return std::nullopt;
    // The price is the fourth group, so adding or removing a group in the pattern must change this
    // index.
    return positive(DecimalText::read(m.capturedView(4)));
}

std::optional<double> armedLevel(const std::optional<std::vector<FeedItem>>& feed) {
    if (!feed)
        return std::nullopt;
    std::optional<double> armed;
    // Replays the journal in order, because the last event decides. Armed at 2655, disarmed, then
    // armed at 2648 gives 2648; a fill after that gives none.
    for (const FeedItem& item : Trail::journalOrder(*feed)) {
        const QString kind = item.kind.value_or(QString()).toLower();
        if (kind == QLatin1String("disarm") || kind == QLatin1String("fill") ||
            kind == QLatin1String("trade") || kind == QLatin1String("action")) {
            armed.reset();
        } else if (kind == QLatin1String("trigger")) {
            const QString msg = item.msg.value_or(QString());
            if (!msg.toUpper().contains(QLatin1String("ARMED")))
                continue;
            // An armed line whose price cannot be read leaves the previous level standing.
            if (const auto price = triggerPrice(msg))
                armed = price;
        }
    }
    return armed;
}

bool pendingEntry(const DashboardData& data) {
    // A trade whose `filled` flag is missing counts as not yet filled.
    return data.openTrade && !data.openTrade->filled.value_or(false);
}

std::optional<double> waitPrice(const DashboardData& data) {
    // An unfilled order without a usable entry price does not end the search; the signals and the
    // feed are still asked.
    if (pendingEntry(data)) {
        if (auto p = positive(data.openTrade->entry))
            return p;
    }
    if (auto p = latestPendingSignal(data.signals_))
        return p;
    return armedLevel(data.feed);
}

bool snapshotIsFresher(const DashboardData& data, const std::optional<PositionSnapshot>& snapshot) {
    return snapshot && isNewerOrSame(heartbeatDate(*snapshot), heartbeatDate(data));
}

std::optional<double> currentPrice(const DashboardData& data,
                                   const std::optional<PositionSnapshot>& snapshot) {
    // A snapshot that is not fresher still serves at the end, when the live block has no price.
    if (snapshot && snapshot->price && snapshotIsFresher(data, snapshot))
        return snapshot->price;
    if (data.live && data.live->price)
        return data.live->price;
    return snapshot ? snapshot->price : std::nullopt;
}

QString priceWords(double v) {
    return Insights::formatSigned(v, 1);
}

std::optional<QString> waitLine(std::optional<double> wait, std::optional<double> now,
                                std::optional<double> delta) {
    if (!wait && !now)
        return std::nullopt;
    if (!now)
        return QStringLiteral("Ждём ") + priceWords(*wait);
    if (!wait)
        return QStringLiteral("Сейчас ") + priceWords(*now);
    QString line = QStringLiteral("Ждём ") + priceWords(*wait) + QStringLiteral(" · Сейчас ") +
                   priceWords(*now);
    // Reached only with both prices present. The distance is optional, which lets make() build the
    // short line by passing none.
    if (delta)
        line += QStringLiteral(" · ") + WaitLevel::deltaChip(*delta);
    return line;
}

// Spoken numbers: printf "%.1f" with a decimal comma, no grouping.
QString spoken(double v) {
    return DecimalText::fixed(1, v).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString accessibility(const WaitLevel::State& s) {
    QString text = s.title + QLatin1Char('.');
    if (s.wait)
        text += QStringLiteral(" Ждём ") + spoken(*s.wait) + QLatin1Char('.');
    if (s.now) {
        text += QStringLiteral(" Сейчас ") + spoken(*s.now) + QLatin1Char('.');
        // Spoken only beside a price, since `stale` is also set when there is no price at all.
        if (s.stale)
            text += QStringLiteral(" Нет обновлений.");
    }
    if (s.delta) {
        const double a = std::fabs(*s.delta);
        // The 0.05 bound matches the one in deltaChip, so the spoken and the shown text agree on
        // when the price is at the level.
        text += a < 0.05 ? QStringLiteral(" Цена на уровне.")
                         : QStringLiteral(" До входа ") + spoken(a) + QStringLiteral(" пункта.");
    }
    return text;
}

} // namespace

namespace WaitLevel {

std::optional<DeltaTone> deltaTone(std::optional<double> delta) {
    if (!delta)
        return std::nullopt;
    // Only the size counts, not the side, and the bounds are inclusive: 3 is near, 3.1 and 10 are
    // gold, 10.1 is muted.
    const double a = std::fabs(*delta);
    if (a <= 3)
        return DeltaTone::near;
    if (a <= 10)
        return DeltaTone::gold;
    return DeltaTone::muted;
}

State make(const DashboardData& data, const std::optional<PositionSnapshot>& snapshot,
           const QDateTime& now, const std::optional<QDateTime>& dataAt,
           const std::optional<QDateTime>& positionAt) {
    State s;
    s.title = pendingEntry(data) ? QStringLiteral("Заявка ждёт исполнения")
                                 : QStringLiteral("Бот ждёт сигнал");
    s.wait = waitPrice(data);
    s.now = currentPrice(data, snapshot);

    const Calc::Ages ages = Calc::ages(data, now, dataAt, snapshot, positionAt);
    const bool snapshotPrice = snapshotIsFresher(data, snapshot) && positiveFinite(snapshot->price);
    // The age should belong to the price in use: a fresher snapshot's price prefers the price age,
    // otherwise the heartbeat age comes first. Each falls back on the other when missing.
    s.priceAge = snapshotPrice ? (ages.priceAge ? ages.priceAge : ages.heartbeatAge)
                               : (ages.heartbeatAge ? ages.heartbeatAge : ages.priceAge);

    // An unknown age does not count as too old, and neither does exactly 60.
    const bool tooOld = s.priceAge && *s.priceAge > 60;
    s.stale = !s.now || tooOld;
    // An old price is still shown, but no distance is derived from it. Rounding to tenths turns
    // 2655.0 against 2650.26 into 4.7; the sign is positive when the level lies above the price.
    if (s.wait && s.now && !tooOld)
        s.delta = std::round((*s.wait - *s.now) * 10) / 10;
    s.line = waitLine(s.wait, s.now, s.delta);
    // Set only when there is a distance to leave out; otherwise `line` is already the short form.
    if (s.delta)
        s.lineShort = waitLine(s.wait, s.now, std::nullopt);
    // Must follow the other assignments, since it reads the title, prices, stale flag and distance
    // from the state.
    s.accessibility = accessibility(s);
    return s;
}

QString deltaChip(double delta) {
    const double a = std::fabs(delta);
    if (a < 0.05)
        return QStringLiteral("на уровне");
    return QStringLiteral("до входа ") + DecimalText::fixed(1, a) + QStringLiteral(" п.");
}

Track track(double wait, double current) {
    const double hi0 = std::max(wait, current);
    const double lo0 = std::min(wait, current);
    // The floor of 10 keeps close prices from being stretched across the track and gives equal
    // prices a range, with both at 0.5. For 2655 and 2650 the span is 10 and the pad 2, so the
    // track runs from 2645.5 to 2659.5 and the positions are about 0.68 and 0.32.
    const double span = std::max(hi0 - lo0, 10.0);
    const double pad = 0.2 * span;
    const double centre = (lo0 + hi0) / 2;
    Track t;
    t.low = centre - span / 2 - pad;
    t.high = centre + span / 2 + pad;
    const double range = t.high - t.low;
    // Written as a negation so that a range that is not a number also leaves here, before the
    // divisions, with the positions at their defaults.
    if (!(range > 0))
        return t;
    t.waitPosition = std::clamp((wait - t.low) / range, 0.0, 1.0);
    t.nowPosition = std::clamp((current - t.low) / range, 0.0, 1.0);
    return t;
}

} // namespace WaitLevel
