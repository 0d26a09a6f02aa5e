/*
 * Reads the guard's keys through one strict reader, so a rejected recentRefusals list discards the
 * state and texts as well.
 */
#include "model/guardinfo.h"

#include "model/jsonread.h"

std::optional<GuardInfo> GuardInfo::fromJson(const QJsonValue& value, QString* why) {
    GuardInfo r;
    JsonRead::Strict read(value, why);
    read(r.state, "state");
    read(r.text, "text");
    read(r.raw, "raw");
    read(r.account, "account");
    read(r.recentRefusals, "recentRefusals");
    return read.result(std::move(r));
}
