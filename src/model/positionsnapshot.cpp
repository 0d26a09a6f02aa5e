/*
 * Builds a position snapshot from the JSON answer, one key at a time, through a single tolerant
 * reader. Whole-number fields take their own path: the `whole` helper looks the key up in the
 * reader's object and converts it here, so a fractional number still yields a value. inferredFlat
 * is not read and keeps its default.
 */
#include "model/positionsnapshot.h"

#include "model/jsonread.h"

namespace {

// A whole JSON number, or any finite one cut toward zero; never a text.
std::optional<qint64> wholeNumber(const QJsonValue& v) {
    if (!v.isDouble())
        return std::nullopt;
    // The integer reading goes first because a double cannot hold every whole number above 2^53.
    // What it refuses is cut: 2.9 becomes 2, -2.9 becomes -2.
    if (const auto i = JsonRead::integer(v))
        return i;
    return JsonRead::truncatedInt64(v.toDouble());
}

} // namespace

std::optional<PositionSnapshot> PositionSnapshot::fromJson(const QJsonValue& value, QString* why) {
    JsonRead::Tolerant read(value, why);
    const auto whole = [&read](const char* k) {
        return wholeNumber(read.object().value(QLatin1StringView(k)));
    };
    PositionSnapshot s;
    read(s.nowUtc, "nowUtc");
    s.cPos = whole("cPos");
    read(s.price, "price");
    read(s.priceAtUtc, "priceAtUtc");
    read(s.priceSource, "priceSource");
    read(s.openPnl, "openPnl");
    read(s.portfolioAtUtc, "portfolioAtUtc");
    s.volume = whole("volume");
    read(s.avgPrice, "avgPrice");
    read(s.positionAtUtc, "positionAtUtc");
    s.lastHbAgeSec = whole("lastHbAgeSec");
    read(s.lastHbUtc, "lastHbUtc");
    read(s.ghost, "ghost");
    read(s.beOn, "beOn");
    read(s.be, "be");
    read(s.trailOn, "trailOn");
    read(s.trailActive, "trailActive");
    s.trailMoves = whole("trailMoves");
    read(s.trailActivatePts, "trailActivatePts");
    read(s.trailAtrMult, "trailAtrMult");
    read(s.slInit, "slInit");
    read(s.slMovedAt, "slMovedAt");
    read(s.account, "account");
    read(s.dir, "dir");
    s.qty = whole("qty");
    read(s.entry, "entry");
    read(s.sl, "sl");
    read(s.tp, "tp");
    read(s.filled, "filled");
    read(s.openTk, "openTk");
    read(s.openEt, "openEt");
    read(s.tag, "tag");
    return read.result(std::move(s));
}
