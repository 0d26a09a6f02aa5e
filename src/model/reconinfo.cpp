/*
 * Reads a reconciliation record field by field through one strict reader, whose result() ends the
 * reading with the record or nothing.
 */
#include "model/reconinfo.h"

#include "model/jsonread.h"

std::optional<ReconInfo> ReconInfo::fromJson(const QJsonValue& value, QString* why) {
    ReconInfo r;
    JsonRead::Strict read(value, why);
    read(r.atasClosedPnl, "atasClosedPnl");
    read(r.logGross, "logGross");
    read(r.diff, "diff");
    read(r.ok, "ok");
    read(r.text, "text");
    return read.result(std::move(r));
}
