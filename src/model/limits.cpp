/*
 * Maps a limits object onto optional fields, passing each key through one strict reader that gives
 * its verdict at the end.
 */
#include "model/limits.h"

#include "model/jsonread.h"

std::optional<Limits> Limits::fromJson(const QJsonValue& value, QString* why) {
    Limits r;
    JsonRead::Strict read(value, why);
    read(r.maxLosses, "maxLosses");
    read(r.dailyLoss, "dailyLoss");
    read(r.peakDrawdown, "peakDrawdown");
    read(r.dailyLossPct, "dailyLossPct");
    read(r.peakDrawdownPct, "peakDrawdownPct");
    read(r.dayBalance, "dayBalance");
    read(r.dayBalanceStart, "dayBalanceStart");
    read(r.fallback, "fallback");
    read(r.fromHeartbeat, "fromHeartbeat");
    // r may be partly filled by now, so it leaves only through the reader's verdict.
    return read.result(std::move(r));
}
