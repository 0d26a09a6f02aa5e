/*
 * Reads a feed row strictly, either in one pass or in two halves around the decision to keep it.
 */
#include "model/feeditem.h"

#include "model/jsonread.h"

std::optional<FeedItem> FeedItem::fromJson(const QJsonValue& value, QString* why) {
    FeedItem r;
    JsonRead::Strict read(value, why);
    read(r.tk, "tk");
    read(r.et, "et");
    read(r.kind, "kind");
    read(r.msg, "msg");
    read(r.cat, "cat");
    read(r.hist, "hist");
    read(r.idx, "idx");
    read(r.slOld, "slOld");
    read(r.slNew, "slNew");
    return read.result(std::move(r));
}

// newerFirst and Tally need these four values before the reader may be switched to checkOnly.
void FeedItem::readPlace(JsonRead::Strict& read, FeedItem& r) {
    read(r.tk, "tk");
    read(r.cat, "cat");
    read(r.hist, "hist");
    read(r.idx, "idx");
}

// A key added to fromJson belongs in one half too.
void FeedItem::readRest(JsonRead::Strict& read, FeedItem& r) {
    read(r.et, "et");
    read(r.kind, "kind");
    read(r.msg, "msg");
    read(r.slOld, "slOld");
    read(r.slNew, "slNew");
}
