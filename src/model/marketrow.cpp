/*
 * Reads a session row strictly and gives it an identity for use in lists.
 */
#include "model/marketrow.h"

#include "model/jsonread.h"
#include "model/randomid.h"

std::optional<MarketRow> MarketRow::fromJson(const QJsonValue& value, QString* why) {
    MarketRow r;
    JsonRead::Strict read(value, why);
    read(r.key, "key");
    read(r.name, "name");
    read(r.sub, "sub");
    read(r.color, "color");
    read(r.open, "open");
    read(r.nextMs, "nextMs");
    read(r.nextAction, "nextAction");
    read(r.segments, "segments");
    return read.result(std::move(r));
}

QString MarketRow::id() const {
    // A key that is present but empty is still returned; only a missing one leads to the name.
    if (key)
        return *key;
    if (name)
        return *name;
    return RandomId::next();
}
