/*
 * Builds large JSON answers whose content depends only on the arguments: the start time is
 * constant and the random values come from generators seeded by the caller. One function takes a
 * genuine day answer from a Simulation and replaces its long lists with synthetic rows, written by
 * BotSim's own JSON functions so that they have the form the simulation uses. The other steps a
 * PriceFeed second by second and writes out the bars it formed. Nothing is kept between calls.
 */
#include "demosim.h"

#include "botsim.h"
#include "simtime.h"
#include "simulation.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <random>

namespace DemoSim {

namespace {

// A Tuesday, 10:00 in New York: a fixed moment keeps the output reproducible.
qint64 fixedStartMs() {
    // New York is on daylight time on this date, four hours behind UTC, so 14:00 UTC is 10:00
    // there.
    return QDateTime(QDate(2026, 3, 10), QTime(14, 0), QTimeZone::utc()).toMSecsSinceEpoch();
}

// Rounds a price to a step of 0.1: 2612.34 becomes 2612.3.
double tick(double x) {
    return std::round(x * 10) / 10;
}
double roundCents(double x) {
    return std::round(x * 100) / 100;
}

} // namespace

QByteArray largeDayDataJson(quint64 seed) {
    SimOptions options;
    options.seed = seed;
    options.alwaysOpen = true;
    const Simulation sim(fixedStartMs(), options);
    // The full form supplies the complete set of keys; trades, signals, feed and one count are
    // overwritten at the end.
    QJsonObject data = sim.dayData(QStringLiteral("GC"), false);
    const BotConfig& cfg = sim.bot(QStringLiteral("GC")).config();

    // The order of the draws is part of the output. Adding, removing or moving one call of
    // unit(rng) changes every random value after it.
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const qint64 end = sim.now();
    const qint64 begin = end - 20LL * 86400 * 1000;

    QJsonArray trades;
    double dayNet = 0;
    for (int i = 0; i < 320; ++i) {
        BotSim::Trade t;
        t.idx = i + 1;
        t.dir = unit(rng) < 0.5 ? 1 : -1;
        t.qty = 1 + int(unit(rng) * 2);
        t.entry = tick(2600 + unit(rng) * 100);
        // The move is counted in the trade's favour, from about -6.7 to 9.3 points, and is
        // positive in roughly 58% of draws. A short from 2650.0 with a move of 4.0 exits at 2646.0
        // and still has a positive gross.
        const double move = tick((unit(rng) - 0.42) * 16);
        t.exit = tick(t.entry + t.dir * move);
        t.sl = tick(t.entry - t.dir * 5);
        t.tp = tick(t.entry + t.dir * 10);
        t.gross = roundCents(move * t.qty * cfg.pointValue);
        t.fees = roundCents(t.qty * cfg.feePerContract);
        t.net = roundCents(t.gross - t.fees);
        // Rounding after each addition keeps binary fractions from piling up in the running total.
        dayNet = roundCents(dayNet + t.net);
        t.dayNet = dayNet;
        // Twenty days divided by 320 puts the openings 90 minutes apart. A trade lasts 1 to 61
        // minutes, so it closes before the next one opens, and the last closes before the end.
        t.openMs = begin + qint64(i) * (end - begin) / 320;
        t.closeMs = t.openMs + 60000 + qint64(unit(rng) * 3600000);
        t.tag = unit(rng) < 0.5 ? QStringLiteral("trend") : QStringLiteral("level");
        t.reason = QStringLiteral("LONG @VAL %1").arg(QString::number(t.entry, 'f', 1));
        t.via = move > 0 ? QStringLiteral("TP") : QStringLiteral("SL");
        t.exitReason = move > 0 ? QStringLiteral("target") : QStringLiteral("stop");
        // The result follows the net after fees, while the exit reason follows the bare move, so a
        // small gain that fees consume is a target exit and a loss.
        t.result = t.net > 0 ? QStringLiteral("win") : QStringLiteral("loss");
        trades.append(BotSim::tradeJson(t, cfg));
    }

    QJsonArray signalList;
    static const char* const reasons[] = {"cooldown 120 s after exit",
                                          "news pause ±15/30 min",
                                          "structure stop 72 ticks > max 60",
                                          "trend-away LONG zone: EMA9 < EMA21",
                                          "trend SHORT held 2/3 checks",
                                          "expired: no confirmation in 90 s (trend filter)",
                                          "moved > 12 ticks"};
    for (int i = 0; i < 520; ++i) {
        BotSim::Signal s;
        s.idx = 1000 + i * 7;
        // Signals are 150 seconds apart in rising order. The first lies 78,000 seconds before the
        // end and the last 150 seconds before it.
        s.ms = s.lastMs = end - qint64(520 - i) * 150000;
        s.dir = i % 3 == 0 ? -1 : 1;
        s.session = QStringLiteral("ny");
        s.tag = QStringLiteral("level");
        s.level = QStringLiteral("POC");
        s.levelPx = tick(2600 + unit(rng) * 100);
        s.entry = tick(s.levelPx + s.dir * 0.3);
        s.sl = tick(s.entry - s.dir * 5);
        s.tp = tick(s.entry + s.dir * 10);
        // The stop is 5 points away, which is 50 steps of 0.1.
        s.slTicks = 50;
        // Every fourth signal, 130 of the 520, became a trade; the others carry a refusal reason.
        if (i % 4 == 0) {
            s.outcome = QStringLiteral("trade");
            s.outcomeText = QStringLiteral("сделка");
            s.net = roundCents((unit(rng) - 0.4) * 900);
            // The net must be set before this line reads it. A net of 450 gives 0.9.
            s.r = roundCents(*s.net / 500);
            s.raw = QStringLiteral("entry LONG 1 @ %1").arg(QString::number(s.entry, 'f', 1));
        } else {
            s.outcome = QStringLiteral("rejected");
            s.outcomeText = QStringLiteral("отказ");
            // The reasons contain the ± sign, so they are decoded as UTF-8. Four and seven share
            // no factor, so skipping every fourth index still reaches all seven texts.
            s.reason = QString::fromUtf8(reasons[i % int(std::size(reasons))]);
            s.raw = QStringLiteral("skip: ") + s.reason;
        }
        signalList.append(BotSim::signalJson(s, cfg));
    }

    QJsonArray feed;
    static const char* const kinds[] = {"trigger", "decision", "blocked", "order", "fill",
                                        "bracket", "be",       "trail",   "trade", "levels"};
    for (int i = 0; i < 3200; ++i) {
        BotSim::FeedLine f;
        // 3,200 lines at 9-second steps cover the last eight hours, oldest first.
        f.ms = end - qint64(3200 - i) * 9000;
        f.kind = QString::fromLatin1(kinds[i % int(std::size(kinds))]);
        f.idx = i + 1;
        f.hist = i < 200;
        f.cat = f.kind == QLatin1String("blocked") ? QStringLiteral("refusals")
                                                   : QStringLiteral("entries");
        if (f.kind == QLatin1String("trail")) {
            const double old = tick(2600 + unit(rng) * 100);
            f.slOld = old;
            f.slNew = tick(old + 0.7);
            f.msg = QStringLiteral("trail move %1 -> %2")
                        .arg(QString::number(old, 'f', 1), QString::number(*f.slNew, 'f', 1));
        } else {
            f.msg = QStringLiteral("%1: row %2 of the journal, price %3")
                        .arg(f.kind)
                        .arg(i + 1)
                        .arg(QString::number(tick(2600 + unit(rng) * 100), 'f', 1));
        }
        feed.append(BotSim::feedJson(f));
    }

    data.insert(QStringLiteral("trades"), trades);
    data.insert(QStringLiteral("signals"), signalList);
    data.insert(QStringLiteral("feed"), feed);
    // value() returns a copy, so the changed object has to be inserted again. The other counts
    // keep the simulation's figures.
    QJsonObject counts = data.value(QStringLiteral("feedCounts")).toObject();
    counts.insert(QStringLiteral("all"), feed.size());
    data.insert(QStringLiteral("feedCounts"), counts);
    return QJsonDocument(data).toJson(QJsonDocument::Compact);
}

QByteArray barsJson(quint64 seed, int count) {
    PriceFeed feed(seed, 2650.0);
    const qint64 start = fixedStartMs() / 60000 * 60000;
    // A negative count is treated as zero and gives an empty list of bars.
    const int n = std::max(count, 0);
    // One step per simulated second: 1,440 bars take 86,400 steps.
    for (qint64 s = 0; s < qint64(n) * 60; ++s)
        feed.step(start + s * 1000);
    QJsonArray list;
    const auto& bars = feed.bars();
    // The feed may hold fewer bars than requested. Without this limit the unsigned subtraction
    // below would wrap around.
    const std::size_t take = std::min<std::size_t>(std::size_t(n), bars.size());
    for (std::size_t i = bars.size() - take; i < bars.size(); ++i)
        list.append(Simulation::barJson(bars[i], 1.0));
    const QJsonObject o{{QStringLiteral("tf"), QStringLiteral("1m")},
                        {QStringLiteral("inst"), QStringLiteral("GC")},
                        {QStringLiteral("src"), QStringLiteral("atas")},
                        {QStringLiteral("bars"), list},
                        {QStringLiteral("atr"), std::round(feed.atr14() * 100) / 100}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace DemoSim
