/*
 * Reads four independent keys through a tolerant reader, which writes to why only for a
 * non-object.
 */
#include "model/infodata.h"

#include "model/jsonread.h"

std::optional<InfoData> InfoData::fromJson(const QJsonValue& value, QString* why) {
    JsonRead::Tolerant read(value, why);
    InfoData r;
    read(r.nowMs, "nowMs");
    read(r.calendar, "calendar");
    read(r.news, "news");
    read(r.background, "background");
    return read.result(std::move(r));
}
