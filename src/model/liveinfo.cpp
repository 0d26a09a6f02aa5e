/*
 * Turns the live JSON object into a record of optional fields, with one strict reader deciding at
 * the end whether the record stands.
 */
#include "model/liveinfo.h"

#include "model/jsonread.h"

std::optional<LiveInfo> LiveInfo::fromJson(const QJsonValue& value, QString* why) {
    LiveInfo r;
    JsonRead::Strict read(value, why);
    read(r.price, "price");
    read(r.instrument, "instrument");
    read(r.account, "account");
    // A 0 must stay distinct from a missing count: the position merge takes 0 as flat and a
    // missing count, without a ghost flag, as unknown.
    read(r.cPos, "cPos");
    read(r.entry, "entry");
    read(r.sl, "sl");
    read(r.tp, "tp");
    read(r.unreal, "unreal");
    read(r.realized, "realized");
    read(r.net, "net");
    read(r.trades, "trades");
    read(r.losses, "losses");
    read(r.locked, "locked");
    read(r.lockReason, "lockReason");
    read(r.enabled, "enabled");
    read(r.fallback, "fallback");
    read(r.beOn, "beOn");
    read(r.be, "be");
    read(r.trailOn, "trailOn");
    read(r.trailActive, "trailActive");
    read(r.trailMoves, "trailMoves");
    read(r.trailActivatePts, "trailActivatePts");
    read(r.trailAtrMult, "trailAtrMult");
    read(r.slInit, "slInit");
    read(r.slMovedAt, "slMovedAt");
    read(r.acctVol, "acctVol");
    read(r.ghost, "ghost");
    return read.result(std::move(r));
}
