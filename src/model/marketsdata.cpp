/*
 * Reads the markets answer through one strict reader, with the session rows and the overlap span
 * as nested records.
 */
#include "model/marketsdata.h"

#include "model/jsonread.h"

std::optional<MarketsData> MarketsData::fromJson(const QJsonValue& value, QString* why) {
    MarketsData r;
    JsonRead::Strict read(value, why);
    read(r.nowMs, "nowMs");
    read(r.winStartMs, "winStartMs");
    read(r.winEndMs, "winEndMs");
    read(r.ctOffsetH, "ctOffsetH");
    read(r.etOffsetH, "etOffsetH");
    read(r.globexOpen, "globexOpen");
    read(r.botSession, "botSession");
    read(r.rows, "rows");
    read(r.overlap, "overlap");
    read(r.note, "note");
    // The verdict covers all the reads above, so it must come last.
    return read.result(std::move(r));
}
