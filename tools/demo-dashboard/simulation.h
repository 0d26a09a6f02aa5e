#pragma once

#include "botsim.h"
#include "pricefeed.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

struct SimOptions {
    quint64 seed = 20261214;
    bool alwaysOpen = false; // keep the simulated market trading around the clock
};

// The simulated dashboard: one gold price, the GC and the MGC bot, and the JSON of
// every endpoint. Time only moves through advanceTo; the class is not thread-safe.
class Simulation {
public:
    static constexpr qint64 historyMs = 4 * 86400 * 1000LL;

    // Simulates the four days before startMs, so the bars, trades and runs have a history.
    explicit Simulation(qint64 startMs, SimOptions options = {});

    // Steps the simulation second by second up to ms (never backwards).
    void advanceTo(qint64 ms);
    qint64 now() const { return m_now; }

    static bool isInstrument(const QString& inst);

    QJsonObject dayData(const QString& inst, bool lite) const;
    // "feed" and "feedCounts" of the instrument's day data.
    QJsonObject journalFeed(const QString& inst) const;
    // The summary of one journal file of the bot; none for a name it did not write.
    std::optional<QJsonObject> fileData(const QString& inst, const QString& name) const;
    QJsonObject position(const QString& inst) const;
    QJsonObject bars(const QString& inst, int limit) const;
    QJsonArray files(const QString& inst) const;
    QJsonObject journalDays(const QString& inst) const;
    QJsonObject telegram(const QString& inst) const;
    QJsonObject markets() const;
    QJsonObject info() const;

    // Answers of a dashboard whose bot has written no journal yet.
    static QJsonObject emptyDayData(qint64 nowMs);
    static QJsonObject emptyPosition(qint64 nowMs);
    static QJsonObject emptyJournalDays(qint64 nowMs);

    const BotSim& bot(const QString& inst) const;
    LevelsData levels() const;

    static QJsonObject barJson(const SimBar& b, double volumeScale);
    static double volumeScale(const QString& inst);

private:
    SimContext context() const;
    QJsonArray background() const;

    SimOptions m_opt;
    PriceFeed m_feed;
    BotSim m_gc;
    BotSim m_mgc;
    qint64 m_now = 0;
    qint64 m_restartMs = 0;
    MarketClock::Phase m_phase;
    bool m_phaseKnown = false;
};
