/*
 * Reads the day and all-time statistics through one strict reader. Each call ties a member to its
 * wire key, and a key the server leaves out leaves its member empty rather than 0. result() ends
 * the reading, so the caller gets the whole record or none.
 */
#include "model/stats.h"

#include "model/jsonread.h"

std::optional<Stats> Stats::fromJson(const QJsonValue& value, QString* why) {
    Stats r;
    JsonRead::Strict read(value, why);
    // The one member whose name differs from its key; the text here must stay as the server writes
    // it.
    read(r.signals_, "signals");
    read(r.triggers, "triggers");
    read(r.refusals, "refusals");
    read(r.errors, "errors");
    read(r.trades, "trades");
    read(r.wins, "wins");
    read(r.losses, "losses");
    read(r.consecutiveLosses, "consecutiveLosses");
    read(r.realized, "realized");
    read(r.unrealized, "unrealized");
    read(r.net, "net");
    read(r.peak, "peak");
    read(r.drawdown, "drawdown");
    read(r.winRate, "winRate");
    read(r.allTimeTrades, "allTimeTrades");
    read(r.allTimeNet, "allTimeNet");
    read(r.allTimeWins, "allTimeWins");
    read(r.allTimeLosses, "allTimeLosses");
    read(r.allTimeWinRate, "allTimeWinRate");
    read(r.allTimeProfitFactor, "allTimeProfitFactor");
    read(r.allTimeLongs, "allTimeLongs");
    read(r.allTimeShorts, "allTimeShorts");
    read(r.allTimePeak, "allTimePeak");
    read(r.allTimeDrawdown, "allTimeDrawdown");
    read(r.locked, "locked");
    read(r.lockReason, "lockReason");
    return read.result(std::move(r));
}
