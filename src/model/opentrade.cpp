/*
 * Reads the bot's current trade strictly into optional fields.
 */
#include "model/opentrade.h"

#include "model/jsonread.h"

std::optional<OpenTrade> OpenTrade::fromJson(const QJsonValue& value, QString* why) {
    OpenTrade r;
    JsonRead::Strict read(value, why);
    read(r.dir, "dir");
    read(r.qty, "qty");
    read(r.entry, "entry");
    read(r.sl, "sl");
    read(r.tp, "tp");
    read(r.tag, "tag");
    // A missing flag is not turned into false, but positionIsBare tests for "not true" and so
    // treats both alike.
    read(r.filled, "filled");
    read(r.openTk, "openTk");
    read(r.openEt, "openEt");
    read(r.unreal, "unreal");
    read(r.reason, "reason");
    return read.result(std::move(r));
}
