/*
 * Simulates a trading bot on one instrument and renders its position, journal and statistics as
 * JSON. step drives the state: it rolls the trading day, then takes a single position from flat to
 * pending to open and back through newSignal, fill, manage and close. On the way these methods
 * append to the signal, trade, alarm and feed lists, which the const methods read to build their
 * answers. One seeded generator supplies the random choices, so adding, removing or reordering a
 * draw changes what is simulated after it. dayData and telegram read the last run, so restart must
 * have added one before they are called.
 */
#include "botsim.h"

#include "simtime.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Once the profit reaches 3 points, manage moves the stop 0.2 points past the entry: a long from
// 100.0 gets a stop near 100.2, a short near 99.8.
constexpr double kBeTriggerPts = 3.0;
constexpr double kBeOffsetPts = 0.2;
// From 5 points of profit the stop follows 2 points behind the price, so the first trailing stop
// lies about 3 points or more past the entry.
constexpr double kTrailActivatePts = 5.0;
constexpr double kTrailDistancePts = 2.0;
// Goes into the settings line and the JSON. The simulated trail itself keeps its distance with
// kTrailDistancePts.
constexpr double kTrailAtrMult = 1.5;
// Counted from the exit: close sets the end of the wait, and newSignal refuses triggers until
// then.
constexpr qint64 kCooldownMs = 120 * 1000;
// An accepted limit order that the price has not touched after 240 seconds is dropped by step.
constexpr qint64 kPendingMs = 240 * 1000;
// Bounds only the lines kept in memory. The row count of a run goes on counting lines that have
// already been dropped.
constexpr std::size_t kFeedCap = 3000;

// Rounds money to two decimals, with halves away from zero, so 1.239 becomes 1.24. Running sums
// pass through it after each addition, which keeps binary fractions from piling up in totals that
// are compared with limits.
double cents(double x) {
    return std::round(x * 100) / 100;
}
double tenths(double x) {
    return std::round(x * 10) / 10;
}
// QString::number never follows the process locale.
QString num(double x, int decimals = 1) {
    return QString::number(x, 'f', decimals);
}
// A direction is +1 for long and -1 for short, so it can multiply a price difference directly.
// Anything not above zero reads as SHORT here and as SELL in sideWord.
QString dirWord(int dir) {
    return dir > 0 ? QStringLiteral("LONG") : QStringLiteral("SHORT");
}
QString sideWord(int dir) {
    return dir > 0 ? QStringLiteral("BUY") : QStringLiteral("SELL");
}
// A default-constructed QJsonValue is JSON null, so the key stays present even without a number.
// The JSON builders below use the same idiom for values that do not apply.
QJsonValue orNull(const std::optional<double>& v) {
    return v ? QJsonValue(*v) : QJsonValue();
}

// The same threshold the app uses to call a trade a win or a loss.
double winThreshold(double fees) {
    // The threshold does not go below 1: fees of 0.40 give 1.00, fees of 4.20 give 4.20. A net
    // result must pass it strictly, up or down, and otherwise the trade counts as break-even.
    return std::abs(fees) >= 1 ? std::abs(fees) : 1.0;
}

// Any key other than london and ny comes out as Asia, including an unknown or empty one.
QString sessionWordEn(const QString& key) {
    if (key == QLatin1String("london"))
        return QStringLiteral("London");
    if (key == QLatin1String("ny"))
        return QStringLiteral("NY");
    return QStringLiteral("Asia");
}

// The start is included and the end excluded, so an event stamped exactly at the end of a day is
// not counted in it. These are the bounds of the market calendar, not shifted by runOffsetMs.
bool inWindow(qint64 ms, QDate day) {
    return ms >= MarketClock::tradingDayBeginMs(day) && ms < MarketClock::tradingDayEndMs(day);
}

} // namespace

// The seed is read from m_cfg because config has been moved from by then. This relies on m_cfg
// being declared before m_rng in the class, since members are initialised in declaration order.
BotSim::BotSim(BotConfig config) : m_cfg(std::move(config)), m_rng(m_cfg.seed) {}

// Returns a number from 0 up to but not including 1, so a test such as chance() < 0.6 holds in
// about 60 percent of calls. Each call advances the shared generator, even when the result ends up
// changing nothing.
double BotSim::chance() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_rng);
}

// Appends one journal line and returns its index. The index keeps rising across restarts and is
// not reused when old lines are dropped, so a signal can keep it as a lasting link to its trigger
// line.
int BotSim::addFeed(qint64 ms, const QString& kind, const QString& msg, const QString& cat,
                    std::optional<double> slOld, std::optional<double> slNew, bool hist) {
    FeedLine f;
    f.ms = ms;
    f.kind = kind;
    f.msg = msg;
    f.cat = cat;
    f.hist = hist;
    f.idx = ++m_rowIdx;
    f.slOld = slOld;
    f.slNew = slNew;
    m_feed.push_back(f);
    if (m_feed.size() > kFeedCap)
        m_feed.erase(m_feed.begin());
    // The current run takes the line into its row count and last-write time, which later stand in
    // for the length and modification time of its file. Without a run the line is still stored,
    // but no run counts it.
    if (!m_runs.empty()) {
        m_runs.back().rows += 1;
        m_runs.back().lastMs = ms;
    }
    return f.idx;
}

// Records an event twice: as an alarm and as a feed line in the errors category. A lock appears in
// the feed under the kind risk, while the alarm keeps the kind lock, which dayData uses to sort
// the alarms.
void BotSim::raise(qint64 ms, const QString& kind, const QString& level, const QString& text) {
    m_alarms.push_back({kind, level, ms, text});
    addFeed(ms, kind == QLatin1String("lock") ? QStringLiteral("risk") : kind, text,
            QStringLiteral("errors"));
}

// Starts a new run with its own journal file name and writes the opening lines a bot would log.
// Trades, signals and alarms of earlier runs stay, because the day and file views still need them.
// Only the feed is emptied, so it holds lines of the latest run alone.
void BotSim::restart(qint64 ms, const PriceFeed& feed) {
    Run run;
    run.startMs = ms;
    run.lastMs = ms;
    run.name = QStringLiteral("decisions_%1.csv").arg(SimTime::fileStamp(ms));
    // The run has to exist before the first addFeed below, or the opening lines would be counted
    // in the previous run.
    m_runs.push_back(run);
    m_feed.clear();
    // The form of arg that takes several strings replaces both %1 markers with the instrument in
    // one pass, and text inside the inserted values is not searched for further markers.
    addFeed(ms, QStringLiteral("start"),
            QStringLiteral("%1 bot v3.4 started, instrument %1, account %2")
                .arg(m_cfg.inst, m_cfg.account),
            {});
    // Each chained arg fills the lowest-numbered markers still left: the first call takes %1 to
    // %3, maxLosses becomes %4 and dailyLoss %5. Swapping the calls would put values under the
    // wrong names.
    addFeed(ms, QStringLiteral("settings"),
            QStringLiteral("settings: trailOn=1 trailAtr=%1 trailActivate=%2 beOn=1 beTrigger=%3 "
                           "maxLosses=%4 dailyLoss=%5")
                .arg(num(kTrailAtrMult), num(kTrailActivatePts, 0), num(kBeTriggerPts, 0))
                .arg(m_cfg.maxLosses)
                .arg(num(m_cfg.dailyLoss, 0)),
            {});
    addFeed(ms, QStringLiteral("history"),
            QStringLiteral("history: replaying %1 bars for levels and EMA").arg(feed.bars().size()),
            {}, {}, {}, true);
    addFeed(ms, QStringLiteral("levels"),
            QStringLiteral("levels: EMA9 %1 EMA21 %2 ATR14 %3 (history)")
                .arg(num(feed.ema(9)), num(feed.ema(21)), num(feed.atr14(), 2)),
            {}, {}, {}, true);
    // This sample trigger, 4 points above the current price, exists only as a feed line flagged as
    // history. It is not added to m_signals, so it does not show up in the signal counts.
    addFeed(ms, QStringLiteral("trigger"),
            QStringLiteral("trigger SHORT @VAH %1 (history, not traded)")
                .arg(num(PriceFeed::roundTick(feed.price() + 4.0))),
            QStringLiteral("entries"), {}, {}, true);
    // In about 60 percent of restarts a yellow warning is added. It is pushed by hand rather than
    // through raise because its feed line has the kind restore while the alarm has the kind warn.
    if (chance() < 0.6) {
        const QString text = QStringLiteral(
            "restore: 1 closing trip(s) of a position carried in from before the day start were "
            "not counted (entry price unknown)");
        m_alarms.push_back({QStringLiteral("warn"), QStringLiteral("yellow"), ms, text});
        addFeed(ms, QStringLiteral("restore"), text, QStringLiteral("errors"));
    }
    addFeed(ms, QStringLiteral("live"),
            QStringLiteral("live: connected to ATAS, TradingEnabled=true, demo account"), {});
}

// Clears the loss streak, the day result and the lock, then opens a new run. The position, the
// cooldown and the lists of past trades and signals are left alone. m_day must already hold the
// new date, since the last line prints it.
void BotSim::beginDay(qint64 ms, const PriceFeed& feed) {
    m_lossStreak = 0;
    m_dayNet = 0;
    m_locked = false;
    m_lockReason.clear();
    restart(ms, feed);
    addFeed(ms, QStringLiteral("day"),
            QStringLiteral("new trading day %1").arg(m_day.toString(Qt::ISODate)), {});
}

// Advances the bot to time ms. The order matters: day change first, so that new records fall into
// the right run, then the closed-market exit, then the current order or position, and new triggers
// last.
void BotSim::step(qint64 ms, const PriceFeed& feed, const MarketClock::Phase& phase,
                  bool newMinute) {
    // The trading day can only change on a whole minute (of the bot's own offset clock).
    const qint64 dayMinute = (ms - m_cfg.runOffsetMs) / 60000;
    if (dayMinute != m_dayMinute) {
        m_dayMinute = dayMinute;
        // The offset delays the bot's own day change: with runOffsetMs at 90000 the date turns 90
        // seconds after the market calendar does. journalDays and fileData subtract the same
        // offset, so a run is filed under the day it was started for.
        const QDate day = MarketClock::tradingDay(ms - m_cfg.runOffsetMs);
        if (day != m_day) {
            m_day = day;
            beginDay(ms, feed);
        }
    }
    // Stands before the closed-market return, so the heartbeat keeps advancing through breaks and
    // weekends as long as step is called. Its age in the JSON is computed from this time.
    if (ms - m_lastHbMs >= 5000)
        m_lastHbMs = ms;
    const double price = feed.price();
    // Nothing is carried through a closed market: an open position is closed at the current price
    // and a waiting order is recorded as notraded. The return also keeps new triggers from
    // appearing.
    if (!phase.open) {
        if (m_pos.state == PosState::open) {
            close(ms, price, QStringLiteral("SESSIONCLOSE"), QStringLiteral("session end"));
        } else if (m_pos.state == PosState::pending) {
            Signal& s = m_signals[m_pos.signal];
            refuse(s, QStringLiteral("session %1 closed").arg(sessionWordEn(s.session)),
                   QStringLiteral("notraded"));
            m_pos = {};
        }
        return;
    }
    if (m_pos.state == PosState::pending) {
        // A buy limit is reached when the price falls to the entry or below, a sell limit when it
        // rises to it or above. With a long entry at 99.8, a price of 99.9 goes on waiting and
        // 99.8 fills. The touch is tested before the expiry, so an order touched exactly at 240
        // seconds still fills.
        const bool touched = m_pos.dir > 0 ? price <= m_pos.entry : price >= m_pos.entry;
        if (touched) {
            fill(ms);
        } else if (ms - m_pos.pendingMs >= kPendingMs) {
            // The fields are set here instead of through refuse because an expiry is logged under
            // the kind disarm, not blocked, and the signal's last time moves to the moment of
            // expiry. The "skip: " prefix keeps guardJson from listing it.
            Signal& s = m_signals[m_pos.signal];
            s.lastMs = ms;
            s.outcome = QStringLiteral("notraded");
            s.outcomeText = QStringLiteral("не исполнен");
            s.reason = QStringLiteral("expired: no confirmation in %1 s").arg(kPendingMs / 1000);
            s.raw = QStringLiteral("skip: ") + s.reason;
            addFeed(ms, QStringLiteral("disarm"), s.raw, QStringLiteral("refusals"));
            m_pos = {};
        }
    } else if (m_pos.state == PosState::open) {
        // These branches exclude each other, so a position filled in this step is first managed on
        // the next one.
        manage(ms, price);
    }
    // Fills, stops and targets are tested on each step, while the hourly levels line and new
    // triggers wait for a step flagged as a new minute. The trigger rate therefore depends on how
    // often the caller sets that flag.
    if (!newMinute)
        return;
    if (ms - m_lastLevelsMs >= 3600 * 1000) {
        m_lastLevelsMs = ms;
        addFeed(ms, QStringLiteral("levels"),
                QStringLiteral("levels: EMA9 %1 EMA21 %2 ATR14 %3")
                    .arg(num(feed.ema(9)), num(feed.ema(21)), num(feed.atr14(), 2)),
                {});
    }
    // At 7 percent per minute a trigger comes about every 14 minutes on average. While the day is
    // locked, 3 percent makes that about 33 minutes, and those triggers are still recorded, as
    // refusals.
    if (chance() < (m_locked ? 0.03 : 0.07))
        newSignal(ms, feed, phase);
}

// Invents one trigger with its prices and logs it, then either refuses it or makes it the pending
// position. The lock, an existing position and the cooldown are checked in that order, and the
// first that applies gives the reason. Whatever the result, the signal is stored at the end, so
// refused ones are counted too.
void BotSim::newSignal(qint64 ms, const PriceFeed& feed, const MarketClock::Phase& phase) {
    static const char* const levelNames[] = {"VAL", "POC", "VAH", "VWAP"};
    const double price = feed.price();
    // The bot reads the trend right more often than not, which gives it its edge.
    const bool up = feed.drift() >= 0;
    // One draw decides: 80 percent of triggers follow the sign of the drift and the rest go
    // against it. A drift of exactly zero counts as up.
    const int dir = chance() < 0.8 ? (up ? 1 : -1) : (up ? -1 : 1);
    // The offset lies between 0.3 and 0.9 points and the stop distance below between 2.5 and 4.5,
    // before tick rounding. Separate statements fix the order of the two draws, so the same seed
    // keeps giving the same prices.
    const double offset = PriceFeed::roundTick(0.3 + 0.6 * chance());
    const double slPts = PriceFeed::roundTick(2.5 + 2.0 * chance());

    Signal s;
    s.ms = s.lastMs = ms;
    s.dir = dir;
    s.session = MarketClock::sessionKey(phase.session);
    const double tagRoll = chance();
    // One roll is split into 12 percent fallback, 43 percent trend and 45 percent level.
    s.tag = tagRoll < 0.12 ? QStringLiteral("fallback")
                           : (tagRoll < 0.55 ? QStringLiteral("trend") : QStringLiteral("level"));
    s.level = QString::fromLatin1(levelNames[std::uniform_int_distribution<int>(0, 3)(m_rng)]);
    // Worked example before tick rounding: price 100.0, long, offset 0.5 and stop distance 3.0
    // give a level of 99.5, an entry of 99.8, a stop of 96.8 and a target of 105.8. For a short
    // the signs turn round, so the entry lies above the price and waits for a rise.
    s.levelPx = PriceFeed::roundTick(price - dir * offset);
    s.entry = PriceFeed::roundTick(s.levelPx + dir * 0.3);
    s.sl = PriceFeed::roundTick(s.entry - dir * slPts);
    s.tp = PriceFeed::roundTick(s.entry + dir * slPts * 2);
    // Rounded instead of cast, because a division that comes out as 29.999 would otherwise be cut
    // to 29 ticks.
    s.slTicks = int(std::lround(slPts / PriceFeed::tick));
    s.run = currentRun();
    s.idx = addFeed(
        ms, QStringLiteral("trigger"),
        QStringLiteral("trigger %1 @%2 %3 ema9 %4 ema21 %5")
            .arg(dirWord(dir), s.level, num(s.levelPx), num(feed.ema(9)), num(feed.ema(21))),
        QStringLiteral("entries"));
    // The text for an accepted entry. It stays in place when the order is taken, while refuse
    // overwrites it with the text of the refusal.
    s.raw = QStringLiteral("entry %1 %2 @ %3 (trigger @%4 %5)")
                .arg(dirWord(dir))
                .arg(m_cfg.qty)
                .arg(num(s.entry), s.level, num(s.levelPx));

    const QString rejected = QStringLiteral("rejected");
    const QString notraded = QStringLiteral("notraded");
    if (m_locked) {
        // A daily-loss reason gets the prefix "day locked: ", whereas a losing-streak reason is
        // passed on as it stands. The test relies on the wording that close gives to m_lockReason.
        refuse(s,
               m_lockReason.startsWith(QLatin1String("daily"))
                   ? QStringLiteral("day locked: ") + m_lockReason
                   : m_lockReason,
               rejected);
    } else if (m_pos.state != PosState::flat) {
        // A waiting order blocks new entries just as an open position does, so there is at most
        // one order or position at a time.
        refuse(s, QStringLiteral("NOT sent: max position %1").arg(m_cfg.qty), rejected);
    } else if (ms < m_cooldownUntil) {
        refuse(s, QStringLiteral("cooldown %1 s after exit").arg(kCooldownMs / 1000), rejected);
    } else if (chance() < 0.5) {
        // Starts from default values because the break-even and trailing fields are not assigned
        // below, and manage depends on them being unset for a new position.
        m_pos = {};
        m_pos.state = PosState::pending;
        m_pos.dir = dir;
        m_pos.qty = m_cfg.qty;
        m_pos.entry = s.entry;
        // slInit keeps the first stop while sl is moved later. close needs the original distance
        // to work out the result in units of risk.
        m_pos.sl = m_pos.slInit = s.sl;
        m_pos.tp = s.tp;
        m_pos.pendingMs = ms;
        m_pos.tag = s.tag;
        m_pos.reason = QStringLiteral("%1 @%2 %3").arg(dirWord(dir), s.level, num(s.levelPx));
        // This is the index the signal will get when it is pushed at the end of the method.
        // Nothing may be added to m_signals in between, or fill and close would update the wrong
        // signal.
        m_pos.signal = int(m_signals.size());
        s.outcome = QStringLiteral("pending");
        s.outcomeText = QStringLiteral("ждёт цену входа");
        addFeed(ms, QStringLiteral("decision"),
                QStringLiteral("decision: %1 accepted, limit %2 sl %3 tp %4 (2.0R)")
                    .arg(dirWord(dir), num(s.entry), num(s.sl), num(s.tp)),
                QStringLiteral("entries"));
        addFeed(ms, QStringLiteral("order"),
                QStringLiteral("order: %1 LIMIT %2 @ %3")
                    .arg(sideWord(dir))
                    .arg(m_cfg.qty)
                    .arg(num(s.entry)),
                QStringLiteral("entries"));
        // 6 percent of accepted orders raise the first alarm and another 4 percent the second.
        // They are only messages: the order stays pending at the same price.
        const double trouble = chance();
        if (trouble < 0.06)
            raise(ms, QStringLiteral("error"), QStringLiteral("red"),
                  QStringLiteral("ATAS has not confirmed the order within 5 s, resending"));
        else if (trouble < 0.1)
            raise(ms, QStringLiteral("error"), QStringLiteral("red"),
                  QStringLiteral("OpenOrder rejected by ATAS: price outside the allowed band, "
                                 "resent at the new level"));
    } else {
        const double atr = feed.atr14();
        // Three times the ATR in tenths of a point, but at least 4.5: an ATR of 1.2 gives 3.6 and
        // is raised to 4.5, an ATR of 2.0 gives 6.0. The value only feeds the ATR refusal text
        // below, not the stop of a trade.
        const double atrStop = std::max(4.5, tenths(atr * 3));
        const int atrTicks = int(std::lround(atrStop / PriceFeed::tick));
        const double maxRisk = m_cfg.tickCost * 40;
        const QString d = dirWord(dir);
        // Triggers that pass the checks but lose the even draw get one of 14 equally likely
        // reasons, with the default branch serving the value 13. Figures in the texts are chosen
        // to break the limit they name: 61 plus 0 to 30 ticks exceeds 60, and 0.9 plus at most 0.5
        // stays under 1.5R.
        switch (std::uniform_int_distribution<int>(0, 13)(m_rng)) {
        case 0:
            refuse(s, QStringLiteral("news pause ±15/30 min"), rejected);
            break;
        case 1:
            refuse(s,
                   QStringLiteral("structure stop %1 ticks > max 60")
                       .arg(61 + std::uniform_int_distribution<int>(0, 30)(m_rng)),
                   rejected);
            break;
        case 2:
            refuse(s, QStringLiteral("target %1 ticks < 1.5R").arg(s.slTicks + 9), rejected);
            break;
        case 3:
            refuse(s,
                   QStringLiteral("1 contract x %1 ticks risk > %2 $")
                       .arg(s.slTicks + 51)
                       .arg(num(m_cfg.tickCost * 50, 0)),
                   rejected);
            break;
        case 4:
            refuse(s, QStringLiteral("trend target %1R < min 1.5R").arg(num(0.9 + 0.5 * chance())),
                   rejected);
            break;
        case 5:
            refuse(s,
                   QStringLiteral("ATR stop %1 pts (%2t) x 1 contract = %3 $ > max risk %4 $")
                       .arg(num(atrStop))
                       .arg(atrTicks)
                       .arg(num(atrTicks * m_cfg.tickCost, 0), num(maxRisk, 0)),
                   rejected);
            break;
        case 6:
            refuse(s, QStringLiteral("expired: no confirmation in 90 s (trend filter)"), notraded);
            break;
        case 7:
            refuse(s, QStringLiteral("moved > 12 ticks"), notraded);
            break;
        case 8:
            refuse(s,
                   dir > 0 ? QStringLiteral("trend-away LONG zone: EMA9 < EMA21")
                           : QStringLiteral("trend-away SHORT zone: EMA9 > EMA21"),
                   rejected);
            break;
        case 9:
            refuse(s, QStringLiteral("trend-away %1 zone: no trend signal (flat)").arg(d),
                   rejected);
            break;
        case 10:
            refuse(s, QStringLiteral("trend %1 held 2/3 checks").arg(d), rejected);
            break;
        case 11:
            refuse(s, QStringLiteral("no trend signal (range)"), rejected);
            break;
        case 12:
            refuse(s,
                   QStringLiteral("trend-away %1 zone: day cap 2 trend-away trades reached").arg(d),
                   rejected);
            break;
        default:
            refuse(s, QStringLiteral("order rejected by broker: price outside daily limits"),
                   rejected);
            break;
        }
    }
    m_signals.push_back(s);
}

// Fills in the outcome fields of a signal and logs the refusal, stamped with the signal's last
// time. It works on a signal not yet stored, as in newSignal, and on one already in m_signals, as
// in step. It does not touch m_pos, so a caller with a waiting order must clear that itself.
void BotSim::refuse(Signal& s, const QString& reason, const QString& outcome) {
    s.reason = reason;
    // Refusals with these two openings keep raw equal to reason, and the others get the "skip: "
    // prefix. guardJson picks out its entries by exactly that equality, so changing either wording
    // changes what it lists.
    const bool guardText = reason.startsWith(QLatin1String("NOT sent")) ||
                           reason.startsWith(QLatin1String("order rejected"));
    s.raw = guardText ? reason : QStringLiteral("skip: ") + reason;
    s.outcome = outcome;
    s.outcomeText = outcome == QLatin1String("rejected") ? QStringLiteral("отказ")
                                                         : QStringLiteral("не исполнен");
    addFeed(s.lastMs, QStringLiteral("blocked"), s.raw, QStringLiteral("refusals"));
}

// Turns the waiting order into an open position. The fill is booked at the limit price, even if
// the market has already moved beyond it. The signal is found through the stored index and now
// reads as open.
void BotSim::fill(qint64 ms) {
    m_pos.state = PosState::open;
    m_pos.openMs = ms;
    Signal& s = m_signals[m_pos.signal];
    s.outcome = QStringLiteral("open");
    s.outcomeText = QStringLiteral("в позиции");
    s.lastMs = ms;
    addFeed(ms, QStringLiteral("fill"),
            QStringLiteral("fill: %1 %2 @ %3")
                .arg(sideWord(m_pos.dir))
                .arg(m_pos.qty)
                .arg(num(m_pos.entry)),
            QStringLiteral("entries"));
    addFeed(ms, QStringLiteral("bracket"),
            QStringLiteral("bracket: SL %1 TP %2").arg(num(m_pos.sl), num(m_pos.tp)),
            QStringLiteral("entries"));
    // In about one fill out of ten the stop is reported as unconfirmed. manage looks at it again 5
    // seconds later, and in 35 percent of these cases it will then close the position at the
    // market. The decision is drawn now and kept until that check.
    if (chance() < 0.1) {
        raise(ms, QStringLiteral("error"), QStringLiteral("red"),
              QStringLiteral("position %1 has no confirmed working stop (stop state placed)")
                  .arg(m_pos.dir * m_pos.qty));
        m_stopCheckMs = ms + 5000;
        m_flattenAtCheck = chance() < 0.35;
    }
    if (chance() < 0.06)
        raise(ms, QStringLiteral("warn"), QStringLiteral("yellow"),
              QStringLiteral(
                  "settings changed while a position/order is active, applied after exit"));
}

// Runs the exits and stop moves of an open position for one price. The unprotected check comes
// first, then stop, target, break-even and trail, and each exit returns at once because close has
// already cleared the position.
void BotSim::manage(qint64 ms, double price) {
    if (m_stopCheckMs > 0 && ms >= m_stopCheckMs) {
        // Cleared before the branch so the check happens once per fill. close clears it as well,
        // which keeps a check left over from one position from hitting the next.
        m_stopCheckMs = 0;
        if (m_flattenAtCheck) {
            raise(ms, QStringLiteral("error"), QStringLiteral("red"),
                  QStringLiteral("UNPROTECTED 5s: no working stop, flattening at market"));
            close(ms, price, QStringLiteral("FLATTEN"), QStringLiteral("unprotected"));
            return;
        }
    }
    Position& p = m_pos;
    const int dir = p.dir;
    // The stop is tested before the target. Both exits are booked at the stop or target price
    // itself, not at the current price, so a price that jumps past the level does not change the
    // result.
    if ((dir > 0 && price <= p.sl) || (dir < 0 && price >= p.sl)) {
        // trailActive is looked at first because a trailing position has also been through
        // break-even: the trail is not reached until p.be is set. Asked the other way round,
        // trailed exits would be labelled BE+.
        if (p.trailActive)
            close(ms, p.sl, QStringLiteral("SL"), QStringLiteral("trail stop"));
        else if (p.be)
            close(ms, p.sl, QStringLiteral("BE+"), QStringLiteral("break-even stop"));
        else
            close(ms, p.sl, QStringLiteral("SL"), QStringLiteral("stop"));
        return;
    }
    if ((dir > 0 && price >= p.tp) || (dir < 0 && price <= p.tp)) {
        close(ms, p.tp, QStringLiteral("TP"), QStringLiteral("target"));
        return;
    }
    const double profit = (price - p.entry) * dir;
    if (!p.be && profit >= kBeTriggerPts) {
        // In 12 percent of attempts the move fails with an alarm. p.be stays false, so the next
        // step tries again if the profit still reaches the trigger, and the return also skips
        // trailing for this step.
        if (chance() < 0.12) {
            raise(ms, QStringLiteral("error"), QStringLiteral("red"),
                  QStringLiteral("BE move %1 NOT sent: order busy, retrying").arg(dirWord(dir)));
            return;
        }
        const double old = p.sl;
        // A long from 100.0 is moved to 100.2 once the price reaches 103.0, before tick rounding.
        // No comparison with the old stop is needed, because that one still lies on the losing
        // side of the entry.
        p.sl = PriceFeed::roundTick(p.entry + dir * kBeOffsetPts);
        p.be = true;
        p.slMovedMs = ms;
        addFeed(ms, QStringLiteral("be"),
                QStringLiteral("BE move %1: SL %2 -> %3").arg(dirWord(dir), num(old), num(p.sl)),
                QStringLiteral("entries"), old, p.sl);
    }
    if (profit >= kTrailActivatePts) {
        const double candidate = PriceFeed::roundTick(price - dir * kTrailDistancePts);
        // Positive when the candidate is better for the position, for longs and shorts alike, so
        // the stop is not moved back when the price retreats.
        const double gain = (candidate - p.sl) * dir;
        // The first trailing move needs any gain, later ones at least half a point. A long from
        // 100.0 gets 103.0 at a price of 105.0, and the next move waits for 105.5. The 1e-9 lets
        // through a gain of 0.5 that binary fractions leave slightly short.
        if (gain > 0 && (!p.trailActive || gain >= 0.5 - 1e-9)) {
            const double old = p.sl;
            p.sl = candidate;
            p.trailActive = true;
            p.trailMoves += 1;
            p.slMovedMs = ms;
            const QString msg = QStringLiteral("trail move %1 -> %2").arg(num(old), num(candidate));
            // Some journal lines carry the prices only in their text, as older bot versions wrote
            // them.
            if (p.trailMoves % 2 == 1)
                addFeed(ms, QStringLiteral("trail"), msg, QStringLiteral("entries"), old,
                        candidate);
            else
                addFeed(ms, QStringLiteral("trail"), msg, QStringLiteral("entries"));
        }
    }
}

// Books the exit: it stores the trade, completes the signal it came from, logs the result, frees
// the position and starts the cooldown, then decides whether the day must be locked. It must only
// be called with an open position, because the signal index and entry are taken from m_pos.
void BotSim::close(qint64 ms, double exitPrice, const QString& via, const QString& exitReason) {
    const Position p = m_pos;
    Trade t;
    t.idx = ++m_tradeIdx;
    t.dir = p.dir;
    t.qty = p.qty;
    t.entry = p.entry;
    t.exit = exitPrice;
    t.sl = p.sl;
    t.tp = p.tp;
    // The direction turns a falling price into a gain for shorts: entry 100, exit 97, direction
    // -1, quantity 2 and a point value of 10 give +60. Fees are taken off afterwards, so net is
    // what the day result and the win test use.
    t.gross = cents((exitPrice - p.entry) * p.dir * p.qty * m_cfg.pointValue);
    t.fees = cents(p.qty * m_cfg.feePerContract);
    t.net = cents(t.gross - t.fees);
    // Added before the trade is stored, so dayNet in the trade shows the day result including that
    // trade.
    m_dayNet = cents(m_dayNet + t.net);
    t.dayNet = m_dayNet;
    const double thr = winThreshold(t.fees);
    t.result = t.net > thr ? QStringLiteral("win")
                           : (t.net < -thr ? QStringLiteral("loss") : QStringLiteral("be"));
    t.openMs = p.openMs;
    t.closeMs = ms;
    t.tag = p.tag;
    t.reason = p.reason;
    t.via = via;
    t.exitReason = exitReason;
    t.run = currentRun();
    // Marks a result as estimated. A flattened position is marked without a draw, since the
    // right-hand side is then not evaluated; other exits have a 3 percent chance. The mark leads
    // to the warning further down.
    t.est = via == QLatin1String("FLATTEN") || chance() < 0.03;
    m_trades.push_back(t);
    m_stopCheckMs = 0;

    Signal& s = m_signals[p.signal];
    s.outcome = QStringLiteral("trade");
    s.outcomeText = QStringLiteral("сделка");
    s.lastMs = ms;
    s.net = t.net;
    // Risk is measured from the first stop, since the final one may have moved past the entry.
    // With entry 100, first stop 97, quantity 1 and a point value of 10 the risk is 30, so a net
    // of 27 gives 0.9. With zero risk the ratio stays unset, which avoids a division by zero.
    const double risk = std::abs(p.entry - p.slInit) * p.qty * m_cfg.pointValue;
    if (risk > 0)
        s.r = cents(t.net / risk);

    if (t.est)
        raise(ms, QStringLiteral("warn"), QStringLiteral("yellow"),
              QStringLiteral("position is flat but no exit fill was seen, result taken at the "
                             "last price"));
    else if (chance() < 0.05)
        raise(ms, QStringLiteral("error"), QStringLiteral("red"),
              QStringLiteral("exit (%1) NOT sent at first attempt: order busy, resent").arg(via));
    addFeed(ms, QStringLiteral("trade"),
            QStringLiteral("trade closed %1 %2 @ %3 -> %4 %5 net %6")
                .arg(dirWord(t.dir))
                .arg(t.qty)
                .arg(num(t.entry), num(t.exit), via,
                     (t.net >= 0 ? QStringLiteral("+") : QString()) + num(t.net, 2)),
            QStringLiteral("entries"));
    // From here on the position is gone, and the remaining lines work from the trade t alone. The
    // cooldown starts at the exit, so a trigger exactly 120 seconds later is allowed again.
    m_pos = {};
    m_cooldownUntil = ms + kCooldownMs;
    // A break-even trade changes nothing here, so loss, break-even, loss still counts as two
    // losses in a row. Only a win resets the streak within the day.
    if (t.result == QLatin1String("loss"))
        m_lossStreak += 1;
    else if (t.result == QLatin1String("win"))
        m_lossStreak = 0;
    QString lockReason;
    // The streak is checked before the daily loss, so it supplies the reason when both limits are
    // reached by the same trade. Reaching a limit exactly is enough.
    if (m_lossStreak >= m_cfg.maxLosses)
        lockReason = QStringLiteral("%1 consecutive losing trades >= %2")
                         .arg(m_lossStreak)
                         .arg(m_cfg.maxLosses);
    else if (m_dayNet <= -m_cfg.dailyLoss)
        lockReason =
            QStringLiteral("daily loss %1 <= -%2").arg(num(-m_dayNet), num(m_cfg.dailyLoss, 0));
    // Only the first lock of the day is recorded and announced. It stays until beginDay, and in
    // the meantime newSignal refuses each trigger.
    if (!m_locked && !lockReason.isEmpty()) {
        m_locked = true;
        m_lockReason = lockReason;
        raise(ms, QStringLiteral("lock"), QStringLiteral("red"),
              QStringLiteral("day locked: ") + lockReason);
    }
}

// Gives zero for a flat bot and for a waiting order, since nothing has been bought or sold yet.
// The figure is before fees, which are taken only at the close.
double BotSim::unrealized(double price) const {
    if (m_pos.state != PosState::open)
        return 0;
    return cents((price - m_pos.entry) * m_pos.dir * m_pos.qty * m_cfg.pointValue);
}

double BotSim::allTimeNet() const {
    double sum = 0;
    for (const Trade& t : m_trades)
        sum += t.net;
    return cents(sum);
}

QString BotSim::logDir() const {
    return QStringLiteral("C:\\Users\\trader\\Documents\\ATAS\\BotJournal\\%1").arg(m_cfg.inst);
}

// A trade belongs to the day it was closed in, even if it was opened earlier. The copies keep the
// order of closing, so the last element is the latest trade, as cardsJson assumes.
std::vector<BotSim::Trade> BotSim::dayTrades(QDate day) const {
    std::vector<Trade> out;
    for (const Trade& t : m_trades)
        if (inWindow(t.closeMs, day))
            out.push_back(t);
    return out;
}

// Signals are assigned by the time of their trigger, not by their last change, so one that ends
// later stays with the day it appeared in.
std::vector<BotSim::Signal> BotSim::daySignals(QDate day) const {
    std::vector<Signal> out;
    for (const Signal& s : m_signals)
        if (inWindow(s.ms, day))
            out.push_back(s);
    return out;
}

std::vector<BotSim::Alarm> BotSim::dayAlarms(QDate day) const {
    std::vector<Alarm> out;
    for (const Alarm& a : m_alarms)
        if (inWindow(a.ms, day))
            out.push_back(a);
    return out;
}

// sl is the stop as it stood at the exit, after any break-even or trailing move, not the first
// one. Each time is written out as UTC and in two further clocks. corrected and note are
// constants, because the simulation does not amend a trade afterwards.
QJsonObject BotSim::tradeJson(const Trade& t, const BotConfig& cfg) {
    QJsonObject o;
    o.insert(QStringLiteral("idx"), t.idx);
    o.insert(QStringLiteral("dir"), dirWord(t.dir));
    o.insert(QStringLiteral("qty"), t.qty);
    o.insert(QStringLiteral("entry"), t.entry);
    o.insert(QStringLiteral("exit"), t.exit);
    o.insert(QStringLiteral("sl"), t.sl);
    o.insert(QStringLiteral("tp"), t.tp);
    o.insert(QStringLiteral("net"), t.net);
    o.insert(QStringLiteral("dayNet"), t.dayNet);
    o.insert(QStringLiteral("result"), t.result);
    o.insert(QStringLiteral("openUtc"), SimTime::utcText(t.openMs));
    o.insert(QStringLiteral("openTk"), SimTime::tkStamp(t.openMs));
    o.insert(QStringLiteral("openEt"), SimTime::etStamp(t.openMs));
    o.insert(QStringLiteral("closeUtc"), SimTime::utcText(t.closeMs));
    o.insert(QStringLiteral("closeTk"), SimTime::tkStamp(t.closeMs));
    o.insert(QStringLiteral("closeEt"), SimTime::etStamp(t.closeMs));
    o.insert(QStringLiteral("tag"), t.tag);
    o.insert(QStringLiteral("reason"), t.reason);
    o.insert(QStringLiteral("via"), t.via);
    o.insert(QStringLiteral("exitReason"), t.exitReason);
    o.insert(QStringLiteral("est"), t.est);
    o.insert(QStringLiteral("corrected"), false);
    o.insert(QStringLiteral("gross"), t.gross);
    o.insert(QStringLiteral("feesUsd"), t.fees);
    o.insert(QStringLiteral("note"), QJsonValue());
    o.insert(QStringLiteral("instTag"), cfg.inst);
    o.insert(QStringLiteral("pointVal"), cfg.pointValue);
    return o;
}

// reason is null for a signal that was not refused, and net and r stay null until its trade is
// closed. The fixed rr of 2.0 matches newSignal, which puts the target at twice the stop distance,
// so both have to change together.
QJsonObject BotSim::signalJson(const Signal& s, const BotConfig& cfg) {
    QJsonObject o;
    o.insert(QStringLiteral("idx"), s.idx);
    o.insert(QStringLiteral("ms"), s.ms);
    o.insert(QStringLiteral("lastMs"), s.lastMs);
    o.insert(QStringLiteral("dir"), dirWord(s.dir));
    o.insert(QStringLiteral("session"), s.session);
    o.insert(QStringLiteral("tag"), s.tag);
    o.insert(QStringLiteral("outcome"), s.outcome);
    o.insert(QStringLiteral("outcomeText"), s.outcomeText);
    o.insert(QStringLiteral("reason"), s.reason.isEmpty() ? QJsonValue() : QJsonValue(s.reason));
    o.insert(QStringLiteral("raw"), s.raw);
    o.insert(QStringLiteral("entry"), s.entry);
    o.insert(QStringLiteral("entryApprox"), false);
    o.insert(QStringLiteral("sl"), s.sl);
    o.insert(QStringLiteral("tp"), s.tp);
    o.insert(QStringLiteral("rr"), 2.0);
    o.insert(QStringLiteral("level"), s.level);
    o.insert(QStringLiteral("levelPx"), s.levelPx);
    o.insert(QStringLiteral("net"), orNull(s.net));
    o.insert(QStringLiteral("r"), orNull(s.r));
    o.insert(QStringLiteral("count"), 1);
    o.insert(QStringLiteral("slTicks"), s.slTicks);
    o.insert(QStringLiteral("instTag"), cfg.inst);
    return o;
}

QJsonObject BotSim::feedJson(const FeedLine& f) {
    QJsonObject o;
    o.insert(QStringLiteral("tk"), SimTime::tkStamp(f.ms));
    o.insert(QStringLiteral("et"), SimTime::etStamp(f.ms));
    o.insert(QStringLiteral("kind"), f.kind);
    o.insert(QStringLiteral("msg"), f.msg);
    o.insert(QStringLiteral("cat"), f.cat.isEmpty() ? QJsonValue() : QJsonValue(f.cat));
    o.insert(QStringLiteral("hist"), f.hist);
    o.insert(QStringLiteral("idx"), f.idx);
    // The stop prices are sent only as a pair. Without them a reader has to take the prices from
    // the message text.
    if (f.slOld && f.slNew) {
        o.insert(QStringLiteral("slOld"), *f.slOld);
        o.insert(QStringLiteral("slNew"), *f.slNew);
    }
    return o;
}

QJsonObject BotSim::alarmJson(const Alarm& a) {
    return QJsonObject{{QStringLiteral("kind"), a.kind},
                       {QStringLiteral("level"), a.level},
                       {QStringLiteral("ms"), a.ms},
                       {QStringLiteral("text"), a.text}};
}

// Computes the figures for one list of trades, a day or a run, next to those for the whole
// history. The lock state comes from the bot as it is now, which is why fileData overwrites it for
// earlier runs.
QJsonObject BotSim::statsJson(const std::vector<Trade>& day, const std::vector<Signal>& signalList,
                              double unreal, const std::vector<Trade>& allTime) const {
    // Running totals of one pass over a list. net and peak depend on the order of the trades, so
    // the list has to be in order of closing.
    struct Tally {
        int trades = 0, wins = 0, losses = 0, longs = 0, shorts = 0, streak = 0;
        double net = 0, peak = 0, winGross = 0, lossGross = 0;
    };
    auto tally = [](const std::vector<Trade>& list) {
        Tally t;
        for (const Trade& tr : list) {
            t.trades += 1;
            const double thr = winThreshold(tr.fees);
            // Uses the same threshold as close. Break-even trades count in trades but neither as
            // wins nor as losses, and they leave the streak as it is.
            if (tr.net > thr) {
                t.wins += 1;
                t.streak = 0;
            } else if (tr.net < -thr) {
                t.losses += 1;
                t.streak += 1;
            }
            (tr.dir > 0 ? t.longs : t.shorts) += 1;
            // The profit factor is split by the sign of the net result instead of the win
            // threshold, so a small gain still counts on the winning side. lossGross collects
            // losses as a positive number.
            if (tr.net > 0)
                t.winGross += tr.net;
            else
                t.lossGross -= tr.net;
            t.net = cents(t.net + tr.net);
            // The peak starts at zero, so a list that begins with losses is measured from zero and
            // not from its first result.
            t.peak = std::max(t.peak, t.net);
        }
        return t;
    };
    auto rate = [](int wins, int losses) {
        // Break-even trades are left out of the rate: 2 wins and 1 loss give 66.7, however many
        // break-evens lie between them. Without any win or loss the rate is 0, which avoids
        // dividing by zero.
        return wins + losses > 0 ? tenths(wins * 100.0 / (wins + losses)) : 0.0;
    };
    const Tally d = tally(day);
    const Tally a = tally(allTime);
    int refusals = 0;
    // Covers both outcomes, rejected and notraded, whereas cardsJson reports them separately.
    for (const Signal& s : signalList)
        if (s.outcome == QLatin1String("rejected") || s.outcome == QLatin1String("notraded"))
            refusals += 1;
    int errors = 0;
    for (const Alarm& al : m_alarms)
        if (al.kind == QLatin1String("error") && inWindow(al.ms, m_day))
            errors += 1;
    const double net = cents(d.net + unreal);

    QJsonObject o;
    o.insert(QStringLiteral("signals"), int(signalList.size()));
    o.insert(QStringLiteral("triggers"), int(signalList.size()));
    o.insert(QStringLiteral("refusals"), refusals);
    o.insert(QStringLiteral("errors"), errors);
    o.insert(QStringLiteral("trades"), d.trades);
    o.insert(QStringLiteral("wins"), d.wins);
    o.insert(QStringLiteral("losses"), d.losses);
    o.insert(QStringLiteral("consecutiveLosses"), d.streak);
    o.insert(QStringLiteral("realized"), d.net);
    o.insert(QStringLiteral("unrealized"), unreal);
    o.insert(QStringLiteral("net"), net);
    o.insert(QStringLiteral("peak"), d.peak);
    // The peak comes from closed trades only, but the current value includes the open result. With
    // a peak of 120, 100 realized and -30 open, net is 70 and the drawdown 50. If an open gain
    // lifts net above the peak, the drawdown is held at 0.
    o.insert(QStringLiteral("drawdown"), cents(std::max(0.0, d.peak - net)));
    o.insert(QStringLiteral("winRate"), rate(d.wins, d.losses));
    o.insert(QStringLiteral("allTimeTrades"), a.trades);
    o.insert(QStringLiteral("allTimeNet"), a.net);
    o.insert(QStringLiteral("allTimeWins"), a.wins);
    o.insert(QStringLiteral("allTimeLosses"), a.losses);
    o.insert(QStringLiteral("allTimeWinRate"), rate(a.wins, a.losses));
    // Null while there is no losing amount to divide by.
    o.insert(QStringLiteral("allTimeProfitFactor"),
             a.lossGross > 0 ? QJsonValue(cents(a.winGross / a.lossGross)) : QJsonValue());
    o.insert(QStringLiteral("allTimeLongs"), a.longs);
    o.insert(QStringLiteral("allTimeShorts"), a.shorts);
    o.insert(QStringLiteral("allTimePeak"), a.peak);
    o.insert(QStringLiteral("allTimeDrawdown"), cents(std::max(0.0, a.peak - a.net)));
    o.insert(QStringLiteral("locked"), m_locked);
    o.insert(QStringLiteral("lockReason"), m_locked ? QJsonValue(m_lockReason) : QJsonValue());
    return o;
}

// Builds the summary figures for the given lists. The lists must be in time order, because the
// last refusal of each sort and the last trade are taken by position.
QJsonObject BotSim::cardsJson(const std::vector<Trade>& day, const std::vector<Signal>& signalList,
                              const std::vector<Alarm>& alarms, const QString& scope) const {
    int rejected = 0, notraded = 0, red = 0, yellow = 0;
    QString lastRejected, notradedWhy;
    for (const Signal& s : signalList) {
        if (s.outcome == QLatin1String("rejected")) {
            rejected += 1;
            // Overwritten on each match, so the reason of the latest rejection remains at the end.
            // notradedWhy works the same way.
            lastRejected = s.reason;
        } else if (s.outcome == QLatin1String("notraded")) {
            notraded += 1;
            notradedWhy = s.reason;
        }
    }
    // Any level other than red is counted as yellow.
    for (const Alarm& a : alarms)
        (a.level == QLatin1String("red") ? red : yellow) += 1;
    QJsonObject o;
    o.insert(QStringLiteral("signals"), int(signalList.size()));
    o.insert(QStringLiteral("tradesCount"), int(day.size()));
    // back() on an empty list is undefined, so a list without trades gives null here and for the
    // net below.
    o.insert(QStringLiteral("lastTradeMs"),
             day.empty() ? QJsonValue() : QJsonValue(day.back().closeMs));
    o.insert(QStringLiteral("lastTradeNet"),
             day.empty() ? QJsonValue() : QJsonValue(day.back().net));
    o.insert(QStringLiteral("pending"), m_pos.state == PosState::pending ? 1 : 0);
    o.insert(QStringLiteral("rejected"), rejected);
    o.insert(QStringLiteral("lastRejected"),
             lastRejected.isEmpty() ? QJsonValue() : QJsonValue(lastRejected));
    o.insert(QStringLiteral("notraded"), notraded);
    o.insert(QStringLiteral("notradedWhy"),
             notradedWhy.isEmpty() ? QJsonValue() : QJsonValue(notradedWhy));
    o.insert(QStringLiteral("alarmRed"), red);
    o.insert(QStringLiteral("alarmYellow"), yellow);
    o.insert(QStringLiteral("scope"), scope);
    return o;
}

// Describes the live state for the dashboard. cPos is signed: a short of 2 gives -2, and zero
// means that nothing is filled, which includes a waiting order. Entry, stop and target are null in
// that case.
QJsonObject BotSim::liveJson(const SimContext& ctx, double unreal, double realized) const {
    const bool open = m_pos.state == PosState::open;
    const int cPos = open ? m_pos.dir * m_pos.qty : 0;
    auto whenOpen = [open](double v) { return open ? QJsonValue(v) : QJsonValue(); };
    QJsonObject o;
    o.insert(QStringLiteral("price"), ctx.feed->price());
    o.insert(QStringLiteral("instrument"), m_cfg.inst);
    o.insert(QStringLiteral("account"), m_cfg.account);
    o.insert(QStringLiteral("cPos"), cPos);
    o.insert(QStringLiteral("entry"), whenOpen(m_pos.entry));
    o.insert(QStringLiteral("sl"), whenOpen(m_pos.sl));
    o.insert(QStringLiteral("tp"), whenOpen(m_pos.tp));
    o.insert(QStringLiteral("unreal"), unreal);
    o.insert(QStringLiteral("realized"), realized);
    o.insert(QStringLiteral("net"), cents(realized + unreal));
    const std::vector<Trade> day = dayTrades(m_day);
    int losses = 0;
    for (const Trade& t : day)
        if (t.result == QLatin1String("loss"))
            losses += 1;
    o.insert(QStringLiteral("trades"), int(day.size()));
    o.insert(QStringLiteral("losses"), losses);
    o.insert(QStringLiteral("locked"), m_locked);
    o.insert(QStringLiteral("lockReason"), m_locked ? QJsonValue(m_lockReason) : QJsonValue());
    o.insert(QStringLiteral("enabled"), true);
    o.insert(QStringLiteral("fallback"), false);
    o.insert(QStringLiteral("beOn"), true);
    o.insert(QStringLiteral("be"), open && m_pos.be);
    o.insert(QStringLiteral("trailOn"), true);
    o.insert(QStringLiteral("trailActive"), open && m_pos.trailActive);
    o.insert(QStringLiteral("trailMoves"), open ? m_pos.trailMoves : 0);
    o.insert(QStringLiteral("trailActivatePts"), kTrailActivatePts);
    o.insert(QStringLiteral("trailAtrMult"), kTrailAtrMult);
    o.insert(QStringLiteral("slInit"), whenOpen(m_pos.slInit));
    // Null until the stop has been moved for the first time, since slMovedMs is written only by
    // the break-even and trailing moves.
    o.insert(QStringLiteral("slMovedAt"), open && m_pos.slMovedMs > 0
                                              ? QJsonValue(SimTime::utcText(m_pos.slMovedMs))
                                              : QJsonValue());
    o.insert(QStringLiteral("acctVol"), std::abs(cPos));
    o.insert(QStringLiteral("ghost"), false);
    return o;
}

// Also used for a waiting order, with filled false and the opening times null. The caller sends
// null instead of this object when the position is flat.
QJsonObject BotSim::openTradeJson(double unreal) const {
    const bool open = m_pos.state == PosState::open;
    QJsonObject o;
    o.insert(QStringLiteral("dir"), dirWord(m_pos.dir));
    o.insert(QStringLiteral("qty"), m_pos.qty);
    o.insert(QStringLiteral("entry"), m_pos.entry);
    o.insert(QStringLiteral("sl"), m_pos.sl);
    o.insert(QStringLiteral("tp"), m_pos.tp);
    o.insert(QStringLiteral("tag"), m_pos.tag);
    o.insert(QStringLiteral("filled"), open);
    o.insert(QStringLiteral("openTk"),
             open ? QJsonValue(SimTime::tkStamp(m_pos.openMs)) : QJsonValue());
    o.insert(QStringLiteral("openEt"),
             open ? QJsonValue(SimTime::etStamp(m_pos.openMs)) : QJsonValue());
    o.insert(QStringLiteral("unreal"), unreal);
    o.insert(QStringLiteral("reason"), m_pos.reason);
    return o;
}

// Passes on the levels supplied by the caller. Only the trend settings, the source and the note
// are fixed here.
QJsonObject BotSim::levelsJson(const LevelsData& lv) const {
    QJsonObject trend{{QStringLiteral("on"), true},           {QStringLiteral("up"), lv.longLine},
                      {QStringLiteral("down"), lv.shortLine}, {QStringLiteral("thr"), lv.thr},
                      {QStringLiteral("atr"), lv.atr},        {QStringLiteral("minPts"), 3.0},
                      {QStringLiteral("atrK"), 2.5}};
    QJsonObject o;
    o.insert(QStringLiteral("ok"), true);
    o.insert(QStringLiteral("source"), QStringLiteral("prev RTH"));
    o.insert(QStringLiteral("val"), lv.val);
    o.insert(QStringLiteral("poc"), lv.poc);
    o.insert(QStringLiteral("vah"), lv.vah);
    o.insert(QStringLiteral("bars"), lv.bars);
    o.insert(QStringLiteral("note"), QStringLiteral("value area 70% of the previous session"));
    o.insert(QStringLiteral("atTk"), SimTime::tkStamp(lv.atMs));
    o.insert(QStringLiteral("atEt"), SimTime::etStamp(lv.atMs));
    o.insert(QStringLiteral("trendAway"), trend);
    o.insert(QStringLiteral("long"), lv.longLine);
    o.insert(QStringLiteral("short"), lv.shortLine);
    o.insert(QStringLiteral("atr"), lv.atr);
    return o;
}

// Lists the refusals of one day, grouped by their text with a count and the latest time. The map
// is sorted by key, so the entries come out in order of text, not of time.
QJsonObject BotSim::guardJson(QDate day) const {
    std::map<QString, std::pair<int, qint64>> groups;
    for (const Signal& s : m_signals) {
        if (!inWindow(s.ms, day) || s.raw != s.reason)
            continue; // only the guard's own refusals, which carry no "skip:" marker
        auto& g = groups[s.reason];
        g.first += 1;
        g.second = std::max(g.second, s.ms);
    }
    QJsonArray refusals;
    for (const auto& [msg, g] : groups)
        refusals.append(QJsonObject{{QStringLiteral("msg"), msg},
                                    {QStringLiteral("count"), g.first},
                                    {QStringLiteral("lastTk"), SimTime::tkStamp(g.second)}});
    return QJsonObject{{QStringLiteral("state"), QStringLiteral("ok")},
                       {QStringLiteral("text"), QStringLiteral("Демо-счёт, торговля разрешена")},
                       {QStringLiteral("raw"),
                        QStringLiteral("account=%1 demo=1 TradingEnabled=true").arg(m_cfg.account)},
                       {QStringLiteral("account"), m_cfg.account},
                       {QStringLiteral("recentRefusals"), refusals}};
}

// The percentages relate the limits to the balance at the start of the day: a daily loss of 500 on
// 50000 gives 1.0. dayBalanceStart must not be zero.
QJsonObject BotSim::limitsJson(double dayBalanceStart, double dayBalance) const {
    return QJsonObject{
        {QStringLiteral("maxLosses"), m_cfg.maxLosses},
        {QStringLiteral("dailyLoss"), m_cfg.dailyLoss},
        {QStringLiteral("peakDrawdown"), m_cfg.peakDrawdown},
        {QStringLiteral("dailyLossPct"), cents(m_cfg.dailyLoss * 100 / dayBalanceStart)},
        {QStringLiteral("peakDrawdownPct"), cents(m_cfg.peakDrawdown * 100 / dayBalanceStart)},
        {QStringLiteral("dayBalance"), dayBalance},
        {QStringLiteral("dayBalanceStart"), dayBalanceStart},
        {QStringLiteral("fallback"), false},
        {QStringLiteral("fromHeartbeat"), true}};
}

QJsonArray BotSim::feedArray() const {
    QJsonArray a;
    for (const FeedLine& f : m_feed)
        a.append(feedJson(f));
    return a;
}

// Lines without a category, such as levels or start, count only in all, so the three groups can
// add up to less. The errors group also holds warnings and locks, because raise files each alarm
// there, unlike the errors figure in statsJson.
QJsonObject BotSim::feedCounts() const {
    int entries = 0, refusals = 0, errors = 0;
    for (const FeedLine& f : m_feed) {
        if (f.cat == QLatin1String("entries"))
            entries += 1;
        else if (f.cat == QLatin1String("refusals"))
            refusals += 1;
        else if (f.cat == QLatin1String("errors"))
            errors += 1;
    }
    return QJsonObject{{QStringLiteral("all"), int(m_feed.size())},
                       {QStringLiteral("entries"), entries},
                       {QStringLiteral("refusals"), refusals},
                       {QStringLiteral("errors"), errors}};
}

// Lists the runs as if they were journal files, newest first. No file is read: the size is worked
// out as 148 bytes per row plus 512, so 10 rows give 1992.
QJsonArray BotSim::files(const SimContext&) const {
    QJsonArray a;
    for (auto it = m_runs.rbegin(); it != m_runs.rend(); ++it) {
        a.append(QJsonObject{
            {QStringLiteral("name"), it->name},
            {QStringLiteral("size"), qint64(it->rows) * 148 + 512},
            {QStringLiteral("modifiedUtc"), SimTime::utcText(it->lastMs)},
            {QStringLiteral("label"),
             QStringLiteral("%1 · %2").arg(m_cfg.inst, SimTime::tkStamp(it->startMs))}});
    }
    return a;
}

QJsonObject BotSim::journalFeed() const {
    return QJsonObject{{QStringLiteral("feed"), feedArray()},
                       {QStringLiteral("feedCounts"), feedCounts()}};
}

// Builds the full answer for the current trading day. The figures all come from one price and one
// set of lists taken at the start, so the sections agree with each other. It reads both the first
// and the last run, so at least one must exist. lite leaves out the file list and the feed.
QJsonObject BotSim::dayData(const SimContext& ctx, bool lite) const {
    const qint64 now = ctx.now;
    const double price = ctx.feed->price();
    const std::vector<Trade> day = dayTrades(m_day);
    const std::vector<Signal> signalList = daySignals(m_day);
    const std::vector<Alarm> alarms = dayAlarms(m_day);
    const double unreal = unrealized(price);
    double realized = 0;
    for (const Trade& t : day)
        realized = cents(realized + t.net);
    // The balance is the starting amount plus all closed trades, and taking off today's result
    // gives the balance at the start of the day. With 50000, 300 in total and 120 today, that is
    // 50300 now and 50180 this morning.
    const double balance = cents(m_cfg.balanceStart + allTimeNet());
    const double dayBalanceStart = cents(balance - realized);
    const Run& run = m_runs.back();
    const FeedLine* last = m_feed.empty() ? nullptr : &m_feed.back();

    QString statusNote;
    // The lock is tested first, so the note shows it ahead of any other state.
    if (m_locked)
        statusNote = QStringLiteral("день заблокирован");
    else if (m_pos.state == PosState::open)
        statusNote = QStringLiteral("в позиции %1 %2").arg(dirWord(m_pos.dir)).arg(m_pos.qty);
    else if (m_pos.state == PosState::pending)
        statusNote = QStringLiteral("ждёт вход по %1").arg(num(m_pos.entry));
    else
        statusNote = QStringLiteral("ждёт сигнал");

    QJsonObject o;
    o.insert(QStringLiteral("empty"), false);
    o.insert(QStringLiteral("emptyReason"), QJsonValue());
    o.insert(QStringLiteral("nowUtc"), SimTime::utcText(now));
    o.insert(QStringLiteral("nowTk"), SimTime::tkFull(now));
    o.insert(QStringLiteral("logDir"), logDir());
    o.insert(QStringLiteral("atasRunning"), true);
    if (!lite)
        o.insert(QStringLiteral("files"), files(ctx));
    o.insert(QStringLiteral("limits"), limitsJson(dayBalanceStart, balance));
    o.insert(QStringLiteral("file"), run.name);
    o.insert(QStringLiteral("isLatest"), true);
    o.insert(QStringLiteral("fileModifiedUtc"), SimTime::utcText(run.lastMs));
    o.insert(QStringLiteral("fileAgeSec"), (now - run.lastMs) / 1000);
    o.insert(QStringLiteral("rows"), run.rows);
    o.insert(QStringLiteral("badRows"), 0);
    o.insert(QStringLiteral("mode"), QStringLiteral("live"));
    o.insert(QStringLiteral("liveStarted"), true);
    o.insert(QStringLiteral("liveSinceTk"), SimTime::tkStamp(run.startMs));
    o.insert(QStringLiteral("startMsg"),
             QStringLiteral("%1 bot v3.4 started, instrument %1").arg(m_cfg.inst));
    o.insert(QStringLiteral("stopped"), false);
    o.insert(QStringLiteral("tradingDay"), m_day.toString(Qt::ISODate));
    o.insert(QStringLiteral("hasHeartbeat"), true);
    o.insert(QStringLiteral("lastHbTk"), SimTime::tkStamp(m_lastHbMs));
    o.insert(QStringLiteral("lastHbAgeSec"), (now - m_lastHbMs) / 1000);
    o.insert(QStringLiteral("live"), liveJson(ctx, unreal, realized));
    o.insert(QStringLiteral("lastLogTk"),
             last ? QJsonValue(SimTime::tkStamp(last->ms)) : QJsonValue());
    o.insert(QStringLiteral("lastRowKind"), last ? QJsonValue(last->kind) : QJsonValue());
    o.insert(QStringLiteral("lastRowMsg"), last ? QJsonValue(last->msg) : QJsonValue());
    o.insert(QStringLiteral("status"), QStringLiteral("running"));
    o.insert(QStringLiteral("statusText"), QStringLiteral("Бот работает"));
    o.insert(QStringLiteral("statusNote"), statusNote);
    o.insert(QStringLiteral("levels"), levelsJson(ctx.levels));
    QJsonArray trades;
    // All trades since the start go in here, while the signals further down are those of the
    // current day only.
    for (const Trade& t : m_trades)
        trades.append(tradeJson(t, m_cfg));
    o.insert(QStringLiteral("trades"), trades);
    o.insert(QStringLiteral("openTrade"),
             m_pos.state == PosState::flat ? QJsonValue() : QJsonValue(openTradeJson(unreal)));
    o.insert(QStringLiteral("fallbackNote"), QJsonValue());
    o.insert(QStringLiteral("tick"), PriceFeed::tick);
    o.insert(QStringLiteral("tickCost"), m_cfg.tickCost);
    QJsonArray sigs;
    for (const Signal& s : signalList)
        sigs.append(signalJson(s, m_cfg));
    o.insert(QStringLiteral("signals"), sigs);
    o.insert(QStringLiteral("cards"),
             cardsJson(day, signalList, alarms, QStringLiteral("текущий торговый день")));
    QJsonArray all, locks, errors, warns;
    for (const Alarm& a : alarms) {
        const QJsonObject j = alarmJson(a);
        all.append(j);
        // Each alarm goes into the full list and into exactly one of the three others. Any kind
        // other than lock and error ends up among the warnings.
        if (a.kind == QLatin1String("lock"))
            locks.append(j);
        else if (a.kind == QLatin1String("error"))
            errors.append(j);
        else
            warns.append(j);
    }
    o.insert(QStringLiteral("alarms"), all);
    o.insert(QStringLiteral("locks"), locks);
    o.insert(QStringLiteral("errors"), errors);
    o.insert(QStringLiteral("warns"), warns);
    o.insert(QStringLiteral("concurrentWriters"), QJsonArray{run.name});
    o.insert(QStringLiteral("marketClosed"), !ctx.phase.open);
    if (ctx.phase.open) {
        o.insert(QStringLiteral("marketKind"), QJsonValue());
        o.insert(QStringLiteral("marketNote"), QJsonValue());
        o.insert(QStringLiteral("marketReopenTk"), QJsonValue());
    } else {
        o.insert(QStringLiteral("marketKind"),
                 ctx.phase.weekend ? QStringLiteral("weekend") : QStringLiteral("break"));
        o.insert(QStringLiteral("marketNote"), ctx.phase.weekend
                                                   ? QStringLiteral("Выходные CME")
                                                   : QStringLiteral("Ежедневный перерыв CME"));
        o.insert(QStringLiteral("marketReopenTk"), SimTime::tkStamp(ctx.phase.reopenMs));
    }
    double dayGross = 0, dayFees = 0;
    for (const Trade& t : day) {
        dayGross += t.gross;
        dayFees += t.fees;
    }
    o.insert(QStringLiteral("account"),
             QJsonObject{{QStringLiteral("id"), m_cfg.account},
                         {QStringLiteral("balance"), balance},
                         {QStringLiteral("closedPnl"), realized},
                         {QStringLiteral("openPnl"), unreal},
                         {QStringLiteral("volume"), m_pos.state == PosState::open ? m_pos.qty : 0},
                         {QStringLiteral("avgPrice"),
                          m_pos.state == PosState::open ? QJsonValue(m_pos.entry) : QJsonValue()},
                         {QStringLiteral("portfolioAtUtc"), SimTime::utcText(now)},
                         {QStringLiteral("positionAtUtc"), SimTime::utcText(now)},
                         {QStringLiteral("source"), QStringLiteral("ATAS")}});
    // Both sides are summed from the same trades, and each net is gross minus fees in whole cents,
    // so the difference comes out as zero after rounding.
    const double diff = cents(realized - (dayGross - dayFees));
    o.insert(QStringLiteral("recon"),
             QJsonObject{
                 {QStringLiteral("atasClosedPnl"), realized},
                 {QStringLiteral("logGross"), cents(dayGross)},
                 {QStringLiteral("diff"), diff},
                 {QStringLiteral("ok"), std::abs(diff) < 0.01},
                 {QStringLiteral("text"),
                  QStringLiteral("ATAS и журнал совпадают (комиссии %1 $)").arg(num(dayFees, 2))}});
    o.insert(QStringLiteral("ghostNote"), QJsonValue());
    // The name is made up from a time two days before the first run, so it does not coincide with
    // a run in the list.
    o.insert(QStringLiteral("excludedFiles"),
             QJsonArray{QStringLiteral("decisions_%1.csv: счёт не из liveAccounts")
                            .arg(SimTime::fileStamp(m_runs.front().startMs - 2 * 86400 * 1000LL))});
    o.insert(QStringLiteral("stats"), statsJson(day, signalList, unreal, m_trades));
    o.insert(QStringLiteral("guard"), guardJson(m_day));
    if (!lite) {
        const QJsonObject feed = journalFeed();
        // The feed and its counts are merged in as top-level keys rather than nested, so their
        // names must not clash with the keys already set.
        for (auto it = feed.begin(); it != feed.end(); ++it)
            o.insert(it.key(), it.value());
    }
    o.insert(QStringLiteral("sessions"), QJsonObject{{QStringLiteral("asia"), true},
                                                     {QStringLiteral("london"), true},
                                                     {QStringLiteral("ny"), true}});
    o.insert(QStringLiteral("longLevel"), ctx.levels.longLine);
    o.insert(QStringLiteral("shortLevel"), ctx.levels.shortLine);
    o.insert(QStringLiteral("atr14"), ctx.levels.atr);
    o.insert(QStringLiteral("atr14Utc"), SimTime::utcText(ctx.levels.atMs));
    o.insert(QStringLiteral("trendAwayThr"), ctx.levels.thr);
    o.insert(QStringLiteral("instrument"), m_cfg.inst);
    return o;
}

// Builds the answer for one run chosen by its file name, or returns nothing if no run has that
// name. Trades are matched by the run in which they were closed and signals by the run of their
// trigger, so a position held across a restart can show its signal in one run and its trade in the
// next.
std::optional<QJsonObject> BotSim::fileData(const SimContext& ctx, const QString& name) const {
    const auto it =
        std::find_if(m_runs.begin(), m_runs.end(), [&](const Run& r) { return r.name == name; });
    if (it == m_runs.end())
        return std::nullopt;
    const int index = int(it - m_runs.begin());
    const bool latest = index == currentRun();
    std::vector<Trade> trades;
    for (const Trade& t : m_trades)
        if (t.run == index)
            trades.push_back(t);
    std::vector<Signal> signalList;
    for (const Signal& s : m_signals)
        if (s.run == index)
            signalList.push_back(s);
    std::vector<Alarm> alarms;
    // Alarms carry no run index, so they are matched by time, from the start of the run up to the
    // start of the next. The end is excluded, and for the latest run one millisecond is added so
    // that an alarm stamped exactly now is included.
    const qint64 end = latest ? ctx.now + 1 : m_runs[index + 1].startMs;
    for (const Alarm& a : m_alarms)
        if (a.ms >= it->startMs && a.ms < end)
            alarms.push_back(a);
    // An open position belongs to the present, so a finished run shows no open result.
    const double unreal = latest ? unrealized(ctx.feed->price()) : 0.0;

    QJsonObject o;
    o.insert(QStringLiteral("empty"), false);
    o.insert(QStringLiteral("nowUtc"), SimTime::utcText(ctx.now));
    o.insert(QStringLiteral("nowTk"), SimTime::tkFull(ctx.now));
    o.insert(QStringLiteral("logDir"), logDir());
    o.insert(QStringLiteral("file"), it->name);
    o.insert(QStringLiteral("isLatest"), latest);
    o.insert(QStringLiteral("fileModifiedUtc"), SimTime::utcText(it->lastMs));
    o.insert(QStringLiteral("fileAgeSec"), (ctx.now - it->lastMs) / 1000);
    o.insert(QStringLiteral("rows"), it->rows);
    o.insert(QStringLiteral("badRows"), 0);
    o.insert(QStringLiteral("mode"), QStringLiteral("live"));
    o.insert(QStringLiteral("liveStarted"), true);
    o.insert(QStringLiteral("liveSinceTk"), SimTime::tkStamp(it->startMs));
    o.insert(QStringLiteral("stopped"), !latest);
    o.insert(QStringLiteral("status"),
             latest ? QStringLiteral("running") : QStringLiteral("stopped"));
    o.insert(QStringLiteral("statusText"),
             latest ? QStringLiteral("Бот работает") : QStringLiteral("Запуск завершён"));
    o.insert(QStringLiteral("tradingDay"),
             MarketClock::tradingDay(it->startMs - m_cfg.runOffsetMs).toString(Qt::ISODate));
    o.insert(QStringLiteral("tick"), PriceFeed::tick);
    o.insert(QStringLiteral("tickCost"), m_cfg.tickCost);
    QJsonArray tradeArray, signalArray;
    for (const Trade& t : trades)
        tradeArray.append(tradeJson(t, m_cfg));
    for (const Signal& s : signalList)
        signalArray.append(signalJson(s, m_cfg));
    o.insert(QStringLiteral("trades"), tradeArray);
    o.insert(QStringLiteral("signals"), signalArray);
    o.insert(QStringLiteral("cards"),
             cardsJson(trades, signalList, alarms, QStringLiteral("файл %1").arg(it->name)));
    QJsonObject stats = statsJson(trades, signalList, unreal, m_trades);
    // statsJson reports the present lock, which says nothing about a finished run, so both fields
    // are reset here.
    if (!latest) {
        stats.insert(QStringLiteral("locked"), false);
        stats.insert(QStringLiteral("lockReason"), QJsonValue());
    }
    o.insert(QStringLiteral("stats"), stats);
    // restart empties the feed, so lines exist only for the latest run. For earlier runs the two
    // keys are missing altogether.
    if (latest) {
        o.insert(QStringLiteral("feed"), feedArray());
        o.insert(QStringLiteral("feedCounts"), feedCounts());
    }
    o.insert(QStringLiteral("instrument"), m_cfg.inst);
    return o;
}

// A smaller answer holding only the position and the current price. Fields tied to a fill, such as
// volume and average price, depend on open; those already known for a waiting order, such as
// entry, stop and target, depend on active.
QJsonObject BotSim::position(const SimContext& ctx) const {
    const bool open = m_pos.state == PosState::open;
    const bool active = m_pos.state != PosState::flat;
    const double price = ctx.feed->price();
    // The argument is built before the call even when the bot is flat, so only expressions that
    // are valid for an empty position may be passed.
    auto whenActive = [active](const QJsonValue& v) { return active ? v : QJsonValue(); };
    QJsonObject o;
    o.insert(QStringLiteral("nowUtc"), SimTime::utcText(ctx.now));
    o.insert(QStringLiteral("cPos"), open ? m_pos.dir * m_pos.qty : 0);
    o.insert(QStringLiteral("price"), price);
    o.insert(QStringLiteral("priceAtUtc"), SimTime::utcText(ctx.now));
    o.insert(QStringLiteral("priceSource"), QStringLiteral("ATAS"));
    o.insert(QStringLiteral("openPnl"), unrealized(price));
    o.insert(QStringLiteral("portfolioAtUtc"), SimTime::utcText(ctx.now));
    o.insert(QStringLiteral("volume"), open ? m_pos.qty : 0);
    o.insert(QStringLiteral("avgPrice"), open ? QJsonValue(m_pos.entry) : QJsonValue());
    o.insert(QStringLiteral("positionAtUtc"), SimTime::utcText(ctx.now));
    o.insert(QStringLiteral("lastHbAgeSec"), (ctx.now - m_lastHbMs) / 1000);
    o.insert(QStringLiteral("lastHbUtc"), SimTime::utcText(m_lastHbMs));
    o.insert(QStringLiteral("ghost"), false);
    o.insert(QStringLiteral("beOn"), true);
    o.insert(QStringLiteral("be"), open && m_pos.be);
    o.insert(QStringLiteral("trailOn"), true);
    o.insert(QStringLiteral("trailActive"), open && m_pos.trailActive);
    o.insert(QStringLiteral("trailMoves"), open ? m_pos.trailMoves : 0);
    o.insert(QStringLiteral("trailActivatePts"), kTrailActivatePts);
    o.insert(QStringLiteral("trailAtrMult"), kTrailAtrMult);
    o.insert(QStringLiteral("slInit"), open ? QJsonValue(m_pos.slInit) : QJsonValue());
    o.insert(QStringLiteral("slMovedAt"), open && m_pos.slMovedMs > 0
                                              ? QJsonValue(SimTime::utcText(m_pos.slMovedMs))
                                              : QJsonValue());
    o.insert(QStringLiteral("account"), m_cfg.account);
    o.insert(QStringLiteral("dir"), whenActive(dirWord(m_pos.dir)));
    o.insert(QStringLiteral("qty"), whenActive(m_pos.qty));
    o.insert(QStringLiteral("entry"), whenActive(m_pos.entry));
    o.insert(QStringLiteral("sl"), whenActive(m_pos.sl));
    o.insert(QStringLiteral("tp"), whenActive(m_pos.tp));
    o.insert(QStringLiteral("filled"), whenActive(open));
    o.insert(QStringLiteral("openTk"),
             open ? QJsonValue(SimTime::tkStamp(m_pos.openMs)) : QJsonValue());
    o.insert(QStringLiteral("openEt"),
             open ? QJsonValue(SimTime::etStamp(m_pos.openMs)) : QJsonValue());
    o.insert(QStringLiteral("tag"), whenActive(m_pos.tag));
    return o;
}

// Lists the trading days newest first, each with its runs and results, and adds totals. A day
// appears only if a run was started in it, since the days are collected from the runs and not from
// the trades.
QJsonObject BotSim::journalDays(const SimContext& ctx) const {
    struct Day {
        std::vector<int> runs;
    };
    std::map<QDate, Day> days;
    // Each entry is created by adding an index to it, so no day has an empty run list and the
    // back() used for the day's file is valid. The indexes rise, so that last one is the newest
    // run of the day.
    for (int i = 0; i < int(m_runs.size()); ++i)
        days[MarketClock::tradingDay(m_runs[i].startMs - m_cfg.runOffsetMs)].runs.push_back(i);

    QJsonArray dayArray;
    int totalSignals = 0, totalTrades = 0, totalWins = 0, totalLosses = 0;
    double totalPnl = 0, totalPeak = 0, cumulative = 0;
    for (auto it = days.rbegin(); it != days.rend(); ++it) {
        const QDate date = it->first;
        const std::vector<Trade> trades = dayTrades(date);
        int wins = 0, losses = 0;
        double pnl = 0, peak = 0;
        for (const Trade& t : trades) {
            const double thr = winThreshold(t.fees);
            wins += t.net > thr ? 1 : 0;
            losses += t.net < -thr ? 1 : 0;
            // The day's result is rebuilt trade by trade because the drawdown needs the highest
            // point along the way: results of 50, 30 and -60 peak at 80, end at 20 and give a
            // drawdown of 60.
            pnl = cents(pnl + t.net);
            peak = std::max(peak, pnl);
        }
        const int signalList = int(daySignals(date).size());
        QJsonArray runs;
        bool latest = false;
        for (auto r = it->second.runs.rbegin(); r != it->second.runs.rend(); ++r) {
            const bool current = *r == currentRun();
            latest = latest || current;
            const Run& run = m_runs[*r];
            runs.append(QJsonObject{{QStringLiteral("name"), run.name},
                                    {QStringLiteral("label"), SimTime::tkStamp(run.startMs)},
                                    {QStringLiteral("isLatest"), current},
                                    {QStringLiteral("file"), run.name}});
        }
        dayArray.append(QJsonObject{
            {QStringLiteral("date"), date.toString(Qt::ISODate)},
            {QStringLiteral("dateTk"), QLocale::c().toString(date, QStringLiteral("dd.MM.yyyy"))},
            {QStringLiteral("signals"), signalList},
            {QStringLiteral("trades"), int(trades.size())},
            {QStringLiteral("wins"), wins},
            {QStringLiteral("losses"), losses},
            {QStringLiteral("pnl"), pnl},
            {QStringLiteral("drawdown"), cents(std::max(0.0, peak - pnl))},
            {QStringLiteral("file"), m_runs[it->second.runs.back()].name},
            {QStringLiteral("isLatest"), latest},
            {QStringLiteral("runs"), runs}});
        totalSignals += signalList;
        totalTrades += int(trades.size());
        totalWins += wins;
        totalLosses += losses;
    }
    // The overall curve runs over all trades in order of closing. Adding up the drawdowns of
    // single days would not do, since a decline can stretch over several days.
    for (const Trade& t : m_trades) {
        cumulative = cents(cumulative + t.net);
        totalPeak = std::max(totalPeak, cumulative);
    }
    totalPnl = cumulative;
    const double unreal = unrealized(ctx.feed->price());
    // pnl in the totals includes the open result, while realized, peak and drawdown rest on closed
    // trades only. The day rows above also leave the open result out.
    return QJsonObject{
        {QStringLiteral("tradingDay"), m_day.toString(Qt::ISODate)},
        {QStringLiteral("nowTk"), SimTime::tkFull(ctx.now)},
        {QStringLiteral("nowUtc"), SimTime::utcText(ctx.now)},
        {QStringLiteral("days"), dayArray},
        {QStringLiteral("totals"),
         QJsonObject{{QStringLiteral("signals"), totalSignals},
                     {QStringLiteral("trades"), totalTrades},
                     {QStringLiteral("wins"), totalWins},
                     {QStringLiteral("losses"), totalLosses},
                     {QStringLiteral("pnl"), cents(totalPnl + unreal)},
                     {QStringLiteral("realized"), totalPnl},
                     {QStringLiteral("unrealized"), unreal},
                     {QStringLiteral("drawdown"), cents(std::max(0.0, totalPeak - totalPnl))},
                     {QStringLiteral("peak"), totalPeak},
                     {QStringLiteral("tradingDay"), m_day.toString(Qt::ISODate)}}}};
}

// Derives the message figures from the lists instead of keeping a counter: one message for each
// red alarm and one for each closed trade. Yellow alarms are not counted. The two loops share
// lastSent, so it ends up as the later of the two latest times.
QJsonObject BotSim::telegram(const SimContext& ctx) const {
    qint64 lastSent = 0;
    int sent = 0;
    for (const Alarm& a : m_alarms) {
        if (a.level == QLatin1String("red")) {
            sent += 1;
            lastSent = std::max(lastSent, a.ms);
        }
    }
    for (const Trade& t : m_trades) {
        sent += 1;
        lastSent = std::max(lastSent, t.closeMs);
    }
    QJsonObject o;
    o.insert(QStringLiteral("enabled"), true);
    o.insert(QStringLiteral("mode"), QStringLiteral("live"));
    o.insert(QStringLiteral("liveSendFlag"), true);
    o.insert(QStringLiteral("liveBlockedReason"), QJsonValue());
    o.insert(QStringLiteral("quiet"), false);
    o.insert(QStringLiteral("queued"), 0);
    o.insert(QStringLiteral("sent"), sent);
    o.insert(QStringLiteral("dropped"), 0);
    // The space between date and time is replaced by T and a Z is appended to mark UTC. Without
    // any message the value is null.
    o.insert(QStringLiteral("lastSentUtc"),
             lastSent > 0 ? QJsonValue(SimTime::utcText(lastSent).replace(QLatin1Char(' '),
                                                                          QLatin1Char('T')) +
                                       QLatin1Char('Z'))
                          : QJsonValue());
    o.insert(QStringLiteral("file"), logDir() + QLatin1Char('\\') + m_runs.back().name);
    o.insert(QStringLiteral("downActive"), false);
    o.insert(QStringLiteral("lastError"), QJsonValue());
    o.insert(QStringLiteral("nowUtc"), SimTime::utcText(ctx.now));
    return o;
}
