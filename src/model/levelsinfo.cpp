/*
 * Fills the levels record key by key, so an unreadable number costs only its own field.
 */
#include "model/levelsinfo.h"

#include "model/jsonread.h"
#include "model/lenient.h"

#include <cmath>

std::optional<LevelsInfo> LevelsInfo::fromJson(const QJsonValue& value, QString* why) {
    JsonRead::Tolerant read(value, why);
    if (!read.ok())
        return std::nullopt;
    LevelsInfo l;
    read(l.ok, "ok");
    read(l.source, "source");
    l.val = jsonNumber(read.value("val"));
    l.poc = jsonNumber(read.value("poc"));
    l.vah = jsonNumber(read.value("vah"));
    // The bound is exclusive on both sides: 999999999 is kept, while 1e9 leaves bars empty.
    if (const auto n = jsonNumber(read.value("bars")); n && std::fabs(*n) < 1e9)
        l.bars = JsonRead::truncatedInt64(*n);
    read(l.note, "note");
    read(l.atTk, "atTk");
    read(l.atEt, "atEt");
    l.trendAway = TrendAwayInfo::parse(read.value("trendAway"));
    l.long_ = jsonNumber(read.value("long"));
    l.short_ = jsonNumber(read.value("short"));
    l.atr = jsonNumber(read.value("atr"));
    // An "atr" that is present but unreadable also falls back to "atr14", since either case leaves
    // the field empty.
    if (!l.atr)
        l.atr = jsonNumber(read.value("atr14"));
    return l;
}
