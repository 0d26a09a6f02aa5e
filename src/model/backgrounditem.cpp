/*
 * Copies one instrument's background figures from JSON into optional fields. An absent figure has
 * to stay distinct from a real 0, such as a gap of 0 points, so no defaults are filled in here.
 */
#include "model/backgrounditem.h"

#include "model/jsonread.h"

std::optional<BackgroundItem> BackgroundItem::fromJson(const QJsonValue& value, QString* why) {
    BackgroundItem r;
    JsonRead::Strict read(value, why);
    read(r.root, "root");
    read(r.symbol, "symbol");
    read(r.day, "day");
    read(r.untilCt, "untilCt");
    read(r.prevDay, "prevDay");
    read(r.nightRange, "nightRange");
    read(r.nightRatio, "nightRatio");
    read(r.gap, "gap");
    read(r.gapPct, "gapPct");
    read(r.open830, "open830");
    read(r.prev1500, "prev1500");
    read(r.volume, "volume");
    read(r.volumeRatio, "volumeRatio");
    read(r.daysInMean, "daysInMean");
    return read.result(std::move(r));
}
