/*
 * Runs a simulated market and two bots, GC and MGC, on a shared one-second clock and answers the
 * dashboard's queries from the resulting state. The constructor plays through the whole history up
 * to the start, and advanceTo carries on from there, stepping first the price feed and then both
 * bots. Queries do not move the clock: most of them bundle the time, feed, phase and levels into a
 * SimContext and hand it to the chosen bot. Bars, levels and the overnight background are computed
 * here from the feed's bars.
 */
#include "simulation.h"

#include "infojson.h"
#include "marketclock.h"
#include "marketsjson.h"
#include "simtime.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The money values must fit the feed's tick: 0.1 points at 100 per point is the tickCost of 10,
// and for MGC 0.1 at 10 per point is 1. The two configs derive different seeds, so seed 7 gives 15
// here and 16 for MGC and the bots don't share a random sequence.
BotConfig gcConfig(quint64 seed) {
    BotConfig c;
    c.inst = QStringLiteral("GC");
    c.tickCost = 10;
    c.pointValue = 100;
    c.qty = 1;
    c.feePerContract = 2.48;
    c.maxLosses = 6;
    c.dailyLoss = 2000;
    c.peakDrawdown = 2500;
    c.balanceStart = 50000;
    c.account = QStringLiteral("SIM-DEMO-20481");
    c.runOffsetMs = 0;
    c.seed = seed * 2 + 1;
    return c;
}

BotConfig mgcConfig(quint64 seed) {
    BotConfig c;
    c.inst = QStringLiteral("MGC");
    c.tickCost = 1;
    c.pointValue = 10;
    c.qty = 2;
    c.feePerContract = 0.94;
    c.maxLosses = 5;
    c.dailyLoss = 400;
    c.peakDrawdown = 500;
    c.balanceStart = 10000;
    c.account = QStringLiteral("SIM-DEMO-20517");
    c.runOffsetMs = 7000;
    c.seed = seed * 2 + 2;
    return c;
}

double r1(double x) {
    return std::round(x * 10) / 10;
}
double r2(double x) {
    return std::round(x * 100) / 100;
}

} // namespace

Simulation::Simulation(qint64 startMs, SimOptions options)
    : m_opt(options), m_feed(options.seed, 2650.0), m_gc(gcConfig(options.seed)),
      m_mgc(mgcConfig(options.seed)) {
    const qint64 start = startMs / 1000 * 1000;
    // One second before the history begins, because advanceTo adds a second before it does any
    // work; the first simulated second is then exactly start - historyMs.
    m_now = start - historyMs - 1000;
    // The bot was restarted a while before the dashboard came up: today has two runs.
    m_restartMs = (start - 97 * 60 * 1000) / 60000 * 60000;
    // Runs every second of the history before the constructor returns, so start-up time grows with
    // historyMs.
    advanceTo(start);
}

bool Simulation::isInstrument(const QString& inst) {
    return inst == QLatin1String("GC") || inst == QLatin1String("MGC");
}

// Anything other than MGC gets the GC bot, so a caller that wants unknown names refused has to ask
// isInstrument first.
const BotSim& Simulation::bot(const QString& inst) const {
    return inst == QLatin1String("MGC") ? m_mgc : m_gc;
}

double Simulation::volumeScale(const QString& inst) {
    return inst == QLatin1String("MGC") ? 0.35 : 1.0;
}

// Plays each missing second in turn, whatever the size of the gap, so the outcome does not depend
// on how often it is called. A target at or before m_now does nothing, and part seconds wait for a
// later call.
void Simulation::advanceTo(qint64 ms) {
    const qint64 target = ms / 1000 * 1000;
    while (m_now < target) {
        m_now += 1000;
        // m_phaseKnown forces a first lookup when the history starts in mid-minute; after that the
        // phase is refreshed once a minute.
        const bool newMinute = m_now % 60000 == 0;
        // The exchange clock only changes on whole minutes.
        if (newMinute || !m_phaseKnown) {
            m_phase = MarketClock::phaseAt(m_now, m_opt.alwaysOpen);
            m_phaseKnown = true;
        }
        const MarketClock::Phase phase = m_phase;
        // The feed goes first so that both bots see this second's price. While the market is
        // closed the price stands still, but the bots are stepped all the same.
        if (phase.open)
            m_feed.step(m_now);
        for (BotSim* b : {&m_gc, &m_mgc}) {
            // An exact comparison is enough: m_restartMs is a whole minute, the offsets are 0 and
            // 7000, and m_now visits every whole second, so each bot restarts once, MGC seven
            // seconds after GC. An offset that isn't a multiple of 1000 would never match.
            if (m_now == m_restartMs + b->config().runOffsetMs)
                b->restart(m_now, m_feed);
            b->step(m_now, m_feed, phase, newMinute);
        }
    }
}

// Derives the value area and the two trend lines from the bars before the current trading day. The
// result is recomputed on each call, from all the kept bars.
LevelsData Simulation::levels() const {
    LevelsData lv;
    const auto& bars = m_feed.bars();
    // Bar times are in seconds, hence the division.
    const qint64 dayBegin = MarketClock::tradingDayBeginMs(MarketClock::tradingDay(m_now)) / 1000;
    std::vector<SimBar> prev;
    for (const SimBar& b : bars)
        if (b.t < dayBegin)
            prev.push_back(b);
    // With fewer than 30 earlier bars, all bars but the growing one are used instead, so the
    // levels may then include today.
    if (prev.size() < 30 && bars.size() > 1)
        prev.assign(bars.begin(), bars.end() - 1);
    // Keeps the latest 390 bars at most.
    if (prev.size() > 390)
        prev.erase(prev.begin(), prev.end() - 390);
    lv.atr = r2(m_feed.atr14());
    // An ATR of 1.5 gives 3.75, rounded to 3.8; an ATR of 1.0 gives 2.5 and is lifted to the floor
    // of 3.0.
    lv.thr = r1(std::max(3.0, 2.5 * lv.atr));
    lv.atMs = bars.empty() ? m_now : bars.back().t * 1000;
    if (prev.empty()) {
        lv.val = lv.poc = lv.vah = m_feed.price();
    } else {
        // Volume profile in half-point buckets; the value area grows from the point of
        // control towards the heavier side until it holds 70% of the volume.
        std::map<int, double> profile;
        double total = 0;
        for (const SimBar& b : prev) {
            // A bar with high 2650.4, low 2649.8 and close 2650.2 averages 2650.13; doubled and
            // rounded that is bucket 5300, which the division by 2.0 below turns back into 2650.0.
            const int bucket = int(std::lround((b.h + b.l + b.c) / 3 * 2));
            profile[bucket] += b.v;
            total += b.v;
        }
        // prev is not empty here, so the profile has at least one bucket. Among equal volumes the
        // first, and so the lowest price, wins.
        auto poc =
            std::max_element(profile.begin(), profile.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        auto lo = poc, hi = poc;
        double inside = poc->second;
        // With volumes 20, 50 and 30 the area starts at 50, takes the upper 30 and stops at 80 of
        // 100. The map holds only buckets that had a bar, so a step can jump over a price gap.
        while (inside < total * 0.7) {
            const bool canDown = lo != profile.begin();
            const bool canUp = std::next(hi) != profile.end();
            if (!canDown && !canUp)
                break;
            // The −1 marks a side with no bucket left; it loses to any real volume, even zero, so
            // the iterators never leave the map. A tie grows upwards.
            const double down = canDown ? std::prev(lo)->second : -1;
            const double up = canUp ? std::next(hi)->second : -1;
            if (up >= down) {
                ++hi;
                inside += hi->second;
            } else {
                --lo;
                inside += lo->second;
            }
        }
        lv.poc = PriceFeed::roundTick(poc->first / 2.0);
        lv.val = PriceFeed::roundTick(lo->first / 2.0);
        lv.vah = PriceFeed::roundTick(hi->first / 2.0);
    }
    lv.bars = int(prev.size());
    // The lines lie one threshold outside the value area, above its high and below its low.
    lv.longLine = PriceFeed::roundTick(lv.vah + lv.thr);
    lv.shortLine = PriceFeed::roundTick(lv.val - lv.thr);
    return lv;
}

// The context borrows the feed by pointer, so it must not outlive this object; the bots' queries
// use it within a single call.
SimContext Simulation::context() const {
    SimContext ctx;
    ctx.now = m_now;
    ctx.feed = &m_feed;
    ctx.phase = MarketClock::phaseAt(m_now, m_opt.alwaysOpen);
    ctx.levels = levels();
    return ctx;
}

QJsonObject Simulation::dayData(const QString& inst, bool lite) const {
    return bot(inst).dayData(context(), lite);
}

QJsonObject Simulation::journalFeed(const QString& inst) const {
    return bot(inst).journalFeed();
}

std::optional<QJsonObject> Simulation::fileData(const QString& inst, const QString& name) const {
    return bot(inst).fileData(context(), name);
}

QJsonObject Simulation::position(const QString& inst) const {
    return bot(inst).position(context());
}

// Each side is rounded first and the total is built from the rounded parts, so v = bv + av always
// holds in the answer. With 4 and 4 at scale 0.35 each side becomes 1 and v is 2, where scaling
// the total would give 3.
QJsonObject Simulation::barJson(const SimBar& b, double volumeScale) {
    const double bv = std::round(b.bv * volumeScale);
    const double av = std::round(b.av * volumeScale);
    return QJsonObject{
        {QStringLiteral("t"), b.t}, {QStringLiteral("o"), b.o}, {QStringLiteral("h"), b.h},
        {QStringLiteral("l"), b.l}, {QStringLiteral("c"), b.c}, {QStringLiteral("v"), bv + av},
        {QStringLiteral("bv"), bv}, {QStringLiteral("av"), av}, {QStringLiteral("d"), av - bv}};
}

QJsonObject Simulation::bars(const QString& inst, int limit) const {
    const auto& all = m_feed.bars();
    // A negative limit counts as 0 and one beyond the stored bars as all of them. The newest n
    // bars are sent, oldest first.
    const std::size_t n = std::min<std::size_t>(std::size_t(std::max(limit, 0)), all.size());
    QJsonArray list;
    for (std::size_t i = all.size() - n; i < all.size(); ++i)
        list.append(barJson(all[i], volumeScale(inst)));
    // minPts and atrK below repeat the 3.0 and 2.5 that levels uses for thr and have to change
    // together with them.
    const LevelsData lv = levels();
    return QJsonObject{
        {QStringLiteral("tf"), QStringLiteral("1m")},
        {QStringLiteral("inst"), inst},
        {QStringLiteral("src"), QStringLiteral("atas")},
        {QStringLiteral("bars"), list},
        {QStringLiteral("trendAway"), QJsonObject{{QStringLiteral("on"), true},
                                                  {QStringLiteral("up"), lv.longLine},
                                                  {QStringLiteral("down"), lv.shortLine},
                                                  {QStringLiteral("thr"), lv.thr},
                                                  {QStringLiteral("atr"), lv.atr},
                                                  {QStringLiteral("minPts"), 3.0},
                                                  {QStringLiteral("atrK"), 2.5}}},
        {QStringLiteral("atr"), lv.atr}};
}

// This and the two other empty answers are built from nowMs alone and read no bot or feed state.
QJsonObject Simulation::emptyDayData(qint64 nowMs) {
    return QJsonObject{
        {QStringLiteral("empty"), true},
        {QStringLiteral("emptyReason"), QStringLiteral("Журнал бота за сегодня не найден")},
        {QStringLiteral("nowUtc"), SimTime::utcText(nowMs)},
        {QStringLiteral("nowTk"), SimTime::tkFull(nowMs)},
        {QStringLiteral("logDir"),
         QStringLiteral("C:\\Users\\trader\\Documents\\ATAS\\BotJournal")},
        {QStringLiteral("atasRunning"), false},
        {QStringLiteral("files"), QJsonArray()},
        {QStringLiteral("tradingDay"), MarketClock::tradingDay(nowMs).toString(Qt::ISODate)},
        {QStringLiteral("hasHeartbeat"), false}};
}

QJsonObject Simulation::emptyPosition(qint64 nowMs) {
    return QJsonObject{{QStringLiteral("nowUtc"), SimTime::utcText(nowMs)}};
}

QJsonObject Simulation::emptyJournalDays(qint64 nowMs) {
    return QJsonObject{
        {QStringLiteral("tradingDay"), MarketClock::tradingDay(nowMs).toString(Qt::ISODate)},
        {QStringLiteral("nowTk"), SimTime::tkFull(nowMs)},
        {QStringLiteral("nowUtc"), SimTime::utcText(nowMs)},
        {QStringLiteral("days"), QJsonArray()}};
}

QJsonArray Simulation::files(const QString& inst) const {
    return bot(inst).files(context());
}

QJsonObject Simulation::journalDays(const QString& inst) const {
    return bot(inst).journalDays(context());
}

QJsonObject Simulation::telegram(const QString& inst) const {
    return bot(inst).telegram(context());
}

QJsonObject Simulation::markets() const {
    return MarketsJson::build(m_now);
}

QJsonObject Simulation::info() const {
    return InfoJson::build(m_now, background());
}

// Gathers the overnight range, the 08:30 open and the previous 15:00 price in one pass over the
// bars, then writes the same price figures for both contracts with their own volumes.
QJsonArray Simulation::background() const {
    const QDate day = MarketClock::tradingDay(m_now);
    QDate prevDay = day.addDays(-1);
    // For a Monday this steps back over Sunday and Saturday to Friday.
    while (prevDay.dayOfWeek() > 5)
        prevDay = prevDay.addDays(-1);
    // The night runs from 18:00 the evening before up to, but not including, the 08:30 bar.
    const qint64 nightFrom = SimTime::newYorkMs(day.addDays(-1), 18) / 1000;
    const qint64 open830 = SimTime::newYorkMs(day, 8, 30) / 1000;
    const qint64 prev1500 = SimTime::newYorkMs(prevDay, 15) / 1000;

    double hi = 0, lo = 0, volume = 0;
    // Tells whether a night bar has been seen: the first one sets hi and lo, and without one the
    // range stays 0.
    bool night = false;
    std::optional<double> openPx, prevPx;
    for (const SimBar& b : m_feed.bars()) {
        if (b.t >= nightFrom && b.t < open830) {
            hi = night ? std::max(hi, b.h) : b.h;
            lo = night ? std::min(lo, b.l) : b.l;
            night = true;
            volume += b.v;
        }
        // Needs a bar starting exactly at 08:30, so the open stays null until that minute has
        // traded.
        if (b.t == open830)
            openPx = b.o;
        // Bars ascend in time, so the last match stays: the 15:00 bar, or the nearest earlier one
        // if it is missing. It is null when the kept bars don't reach back that far.
        if (b.t <= prev1500)
            prevPx = b.c;
    }
    const double range = night ? r1(hi - lo) : 0.0;

    // Gold's active months: February, April, June, August, October, December.
    static const char codes[] = "GJMQVZ";
    int month = -1;
    int year = day.year();
    // Takes the first listed month strictly after the current one: in February it is already
    // April, J. In December none is left, so the code wraps to G of the next year, and December
    // 2025 gives G6.
    for (int i = 0; i < 6 && month < 0; ++i)
        if ((i + 1) * 2 > day.month())
            month = i;
    if (month < 0) {
        month = 0;
        year += 1;
    }
    const QString contract = QStringLiteral("%1%2").arg(QLatin1Char(codes[month])).arg(year % 10);

    QJsonArray items;
    for (const QString& root : {QStringLiteral("GC"), QStringLiteral("MGC")}) {
        const double scale = volumeScale(root);
        // The ratio below divides by a mean scaled the same way, so both contracts show nearly the
        // same value: 105000 gives 0.5 for GC, and for MGC 36750 / 73500 is 0.5 too.
        const double vol = std::round(volume * scale);
        QJsonObject o;
        o.insert(QStringLiteral("root"), root);
        o.insert(QStringLiteral("symbol"), root + contract);
        o.insert(QStringLiteral("day"), day.toString(Qt::ISODate));
        o.insert(QStringLiteral("untilCt"),
                 QLocale::c().toString(day, QStringLiteral("yyyy-MM-dd")) +
                     QStringLiteral(" 07:30 CT"));
        o.insert(QStringLiteral("prevDay"), prevDay.toString(Qt::ISODate));
        o.insert(QStringLiteral("nightRange"), range);
        o.insert(QStringLiteral("nightRatio"), r2(range / 30.0));
        // The gap needs both prices; with either one missing it is sent as null, not as zero.
        if (openPx && prevPx) {
            o.insert(QStringLiteral("gap"), r1(*openPx - *prevPx));
            // A percentage with three decimals: 5.3 on 2650 is 0.002, which becomes 200 and then
            // 0.2.
            o.insert(QStringLiteral("gapPct"),
                     std::round((*openPx - *prevPx) / *prevPx * 1e5) / 1e3);
        } else {
            o.insert(QStringLiteral("gap"), QJsonValue());
            o.insert(QStringLiteral("gapPct"), QJsonValue());
        }
        o.insert(QStringLiteral("open830"), openPx ? QJsonValue(*openPx) : QJsonValue());
        o.insert(QStringLiteral("prev1500"), prevPx ? QJsonValue(*prevPx) : QJsonValue());
        o.insert(QStringLiteral("volume"), vol);
        o.insert(QStringLiteral("volumeRatio"), r2(vol / (210000.0 * scale)));
        o.insert(QStringLiteral("daysInMean"), 20);
        items.append(o);
    }
    return items;
}
