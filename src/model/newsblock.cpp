/*
 * Reads the news block strictly, with its error texts and news entries as nested lists under the
 * same verdict.
 */
#include "model/newsblock.h"

#include "model/jsonread.h"

std::optional<NewsBlock> NewsBlock::fromJson(const QJsonValue& value, QString* why) {
    NewsBlock r;
    JsonRead::Strict read(value, why);
    read(r.status, "status");
    read(r.statusText, "statusText");
    read(r.note, "note");
    read(r.errors, "errors");
    read(r.items, "items");
    return read.result(std::move(r));
}
