/*
 * Reads a news entry strictly and builds its list identity.
 */
#include "model/newsitem.h"

#include "model/jsonread.h"
#include "model/recordid.h"

std::optional<NewsItem> NewsItem::fromJson(const QJsonValue& value, QString* why) {
    NewsItem r;
    JsonRead::Strict read(value, why);
    read(r.ms, "ms");
    read(r.src, "src");
    read(r.title, "title");
    read(r.link, "link");
    return read.result(std::move(r));
}

QString NewsItem::id() const {
    // The link takes no part: entries that differ only there share an id.
    return RecordId::time(ms) + u'|' + src.value_or(QString()) + u'|' + title.value_or(QString());
}
