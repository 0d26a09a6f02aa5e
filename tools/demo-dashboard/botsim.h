#pragma once

#include "marketclock.h"
#include "pricefeed.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <random>
#include <vector>

// What one bot instance trades with.
struct BotConfig {
    QString inst;            // "GC" or "MGC"
    double tickCost = 10;    // dollars per tick
    double pointValue = 100; // dollars per point and contract
    int qty = 1;             // contracts per trade
    double feePerContract = 2.48;
    int maxLosses = 5;       // losing trades in a row before the day locks
    double dailyLoss = 1000; // day loss limit, dollars
    double peakDrawdown = 1500;
    double balanceStart = 50000;
    QString account;
    qint64 runOffsetMs = 0; // keeps the journal names of the two bots apart
    quint64 seed = 1;
};

// The previous session's value area and the trend-away settings, shared by both bots.
struct LevelsData {
    double val = 0, poc = 0, vah = 0;
    int bars = 0;
    double atr = 0;
    double thr = 0;
    double longLine = 0, shortLine = 0;
    qint64 atMs = 0;
};

// Everything the answers need besides the bot itself.
struct SimContext {
    qint64 now = 0;
    const PriceFeed* feed = nullptr;
    MarketClock::Phase phase;
    LevelsData levels;
};

// The simulated bot of one instrument: signals, the position with break-even and
// trailing stop, closed trades, alarms and the journal, run by run.
class BotSim {
public:
    struct Trade {
        int idx = 0;
        int dir = 1;
        int qty = 1;
        double entry = 0, exit = 0, sl = 0, tp = 0;
        double gross = 0, fees = 0, net = 0, dayNet = 0;
        qint64 openMs = 0, closeMs = 0;
        QString tag, reason, via, exitReason, result;
        bool est = false; // the exit fill was not seen; the result is taken at the last price
        int run = 0;
    };
    struct Signal {
        int idx = 0;
        qint64 ms = 0, lastMs = 0;
        int dir = 1;
        QString session, tag, outcome, outcomeText, reason, raw, level;
        double entry = 0, sl = 0, tp = 0, levelPx = 0;
        int slTicks = 0;
        std::optional<double> net, r;
        int run = 0;
    };
    struct FeedLine {
        qint64 ms = 0;
        QString kind, msg, cat;
        bool hist = false;
        int idx = 0;
        std::optional<double> slOld, slNew;
    };
    struct Alarm {
        QString kind, level;
        qint64 ms = 0;
        QString text;
    };
    struct Run {
        qint64 startMs = 0;
        QString name;
        int rows = 0;
        qint64 lastMs = 0;
    };

    explicit BotSim(BotConfig config);

    // One second at ms. newMinute is true on the first second of a minute.
    void step(qint64 ms, const PriceFeed& feed, const MarketClock::Phase& phase, bool newMinute);
    // Begins a new journal run (the bot restarts) at ms.
    void restart(qint64 ms, const PriceFeed& feed);

    const BotConfig& config() const { return m_cfg; }

    // Wire answers. lite leaves out the file list and the journal feed.
    QJsonObject dayData(const SimContext& ctx, bool lite) const;
    // The journal feed as the full day data carries it: "feed" and "feedCounts".
    QJsonObject journalFeed() const;
    std::optional<QJsonObject> fileData(const SimContext& ctx, const QString& name) const;
    QJsonObject position(const SimContext& ctx) const;
    QJsonArray files(const SimContext& ctx) const;
    QJsonObject journalDays(const SimContext& ctx) const;
    QJsonObject telegram(const SimContext& ctx) const;

    static QJsonObject tradeJson(const Trade& t, const BotConfig& cfg);
    static QJsonObject signalJson(const Signal& s, const BotConfig& cfg);
    static QJsonObject feedJson(const FeedLine& f);
    static QJsonObject alarmJson(const Alarm& a);

private:
    enum class PosState { flat, pending, open };
    struct Position {
        PosState state = PosState::flat;
        int dir = 1;
        int qty = 0;
        double entry = 0, sl = 0, tp = 0, slInit = 0;
        bool be = false, trailActive = false;
        int trailMoves = 0;
        qint64 slMovedMs = 0, openMs = 0, pendingMs = 0;
        QString tag, reason;
        int signal = -1;
    };

    int addFeed(qint64 ms, const QString& kind, const QString& msg, const QString& cat,
                std::optional<double> slOld = {}, std::optional<double> slNew = {},
                bool hist = false);
    void raise(qint64 ms, const QString& kind, const QString& level, const QString& text);
    void newSignal(qint64 ms, const PriceFeed& feed, const MarketClock::Phase& phase);
    void refuse(Signal& s, const QString& reason, const QString& outcome);
    void fill(qint64 ms);
    void manage(qint64 ms, double price);
    void close(qint64 ms, double exitPrice, const QString& via, const QString& exitReason);
    void beginDay(qint64 ms, const PriceFeed& feed);
    double chance();

    std::vector<Trade> dayTrades(QDate day) const;
    std::vector<Signal> daySignals(QDate day) const;
    std::vector<Alarm> dayAlarms(QDate day) const;
    QJsonObject statsJson(const std::vector<Trade>& day, const std::vector<Signal>& daySignals,
                          double unreal, const std::vector<Trade>& allTime) const;
    QJsonObject cardsJson(const std::vector<Trade>& day, const std::vector<Signal>& signalList,
                          const std::vector<Alarm>& alarms, const QString& scope) const;
    QJsonObject liveJson(const SimContext& ctx, double unreal, double realized) const;
    QJsonObject openTradeJson(double unreal) const;
    QJsonObject levelsJson(const LevelsData& lv) const;
    QJsonObject guardJson(QDate day) const;
    QJsonObject limitsJson(double dayBalanceStart, double dayBalance) const;
    QJsonArray feedArray() const;
    QJsonObject feedCounts() const;
    double unrealized(double price) const;
    double allTimeNet() const;
    int currentRun() const { return int(m_runs.size()) - 1; }
    QString logDir() const;

    BotConfig m_cfg;
    std::mt19937_64 m_rng;
    std::vector<Trade> m_trades;
    std::vector<Signal> m_signals;
    std::vector<FeedLine> m_feed; // the current run's journal
    std::vector<Alarm> m_alarms;
    std::vector<Run> m_runs;
    Position m_pos;
    int m_rowIdx = 0;
    int m_tradeIdx = 0;
    qint64 m_cooldownUntil = 0;
    qint64 m_lastHbMs = 0;
    qint64 m_lastLevelsMs = 0;
    QDate m_day;
    qint64 m_dayMinute = -1;
    int m_lossStreak = 0;
    double m_dayNet = 0;
    bool m_locked = false;
    QString m_lockReason;
    // After a fill whose stop ATAS has not confirmed: when the bot checks again, and
    // whether it then finds the position unprotected and flattens it.
    qint64 m_stopCheckMs = 0;
    bool m_flattenAtCheck = false;
};
