/*
 * Reads the block's state texts and its rows through one strict reader, whose result() gives
 * either the complete block or nothing.
 */
#include "model/backgroundblock.h"

#include "model/jsonread.h"

std::optional<BackgroundBlock> BackgroundBlock::fromJson(const QJsonValue& value, QString* why) {
    BackgroundBlock r;
    JsonRead::Strict read(value, why);
    read(r.status, "status");
    read(r.statusText, "statusText");
    read(r.note, "note");
    read(r.items, "items");
    return read.result(std::move(r));
}
