#pragma once

#include "model/dashboarddata.h"

#include <QString>

#include <optional>
#include <vector>

// The combined view of both instruments: one day-data record built from the GC and the MGC
// answers, and each instrument's results of the day for the breakdown card.
namespace InstrumentMerge {

// One instrument's results of the trading day; money in dollars, rounded to cents.
struct Part {
    QString inst;
    std::optional<double> net;
    std::optional<double> gross;
    qint64 count = 0;
    qint64 wins = 0;
    qint64 losses = 0;

    friend bool operator==(const Part&, const Part&) = default;
};

// The record every screen reads while both instruments are chosen: the GC answer with the
// MGC trades, signals, alarms, statistics and reconciliation merged in. The GC bot's status,
// open trade, levels and feed stay as they are.
std::optional<DashboardData> merge(const std::optional<DashboardData>& primary,
                                   const std::optional<DashboardData>& alternate);

// The instrument's closed trades of the trading day condensed; the day's realised result when
// none has closed.
Part part(const DashboardData& data, const QString& inst);

// Trades and signals without an instrument get `code`; trades without a point value get the
// answer's own, so that merged lists keep distinct identities and money.
DashboardData tagInstrument(DashboardData data, const QString& code);

// Both trade lists by close time (else open time; neither sorts first), GC first at equal times.
std::optional<std::vector<Trade>> mergeTrades(const std::optional<std::vector<Trade>>& gc,
                                              const std::optional<std::vector<Trade>>& mgc);

// Both signal lists by time, in the direction the first list present was sent in.
std::optional<std::vector<Signal>> mergeSignals(const std::optional<std::vector<Signal>>& gc,
                                                const std::optional<std::vector<Signal>>& mgc);

// GC alarms, then MGC alarms marked "MGC · " in front of their texts.
std::optional<std::vector<Alarm>> mergeAlarmLists(const std::optional<std::vector<Alarm>>& gc,
                                                  const std::optional<std::vector<Alarm>>& mgc);

// Counts and money summed, rates recomputed, peaks and drawdowns dropped (they cannot be
// summed); the all-time profit factor from the merged trades.
std::optional<Stats> mergeStats(const std::optional<Stats>& gc, const std::optional<Stats>& mgc,
                                const std::vector<Trade>& mergedTrades);

// Sums, a verdict that holds only when both agree, and a text naming each side's verdict.
std::optional<ReconInfo> mergeRecon(const std::optional<ReconInfo>& gc,
                                    const std::optional<ReconInfo>& mgc);

} // namespace InstrumentMerge
