/*
 * Reads a refusal through the strict reader and derives its row identity from two of the fields.
 */
#include "model/refusal.h"

#include "model/jsonread.h"
#include "model/recordid.h"

std::optional<Refusal> Refusal::fromJson(const QJsonValue& value, QString* why) {
    Refusal r;
    JsonRead::Strict read(value, why);
    read(r.msg, "msg");
    read(r.count, "count");
    read(r.lastTk, "lastTk");
    return read.result(std::move(r));
}

// A missing part becomes an empty text but the separator stays, so a message without a time ends
// in "|".
QString Refusal::id() const {
    return msg.value_or(QString()) + u'|' + lastTk.value_or(QString());
}
