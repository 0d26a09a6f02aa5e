/*
 * Decodes one calendar event strictly and forms its list identity from the time and the name.
 */
#include "model/calendaritem.h"

#include "model/jsonread.h"
#include "model/recordid.h"

std::optional<CalendarItem> CalendarItem::fromJson(const QJsonValue& value, QString* why) {
    CalendarItem r;
    JsonRead::Strict read(value, why);
    read(r.ms, "ms");
    read(r.eventName, "eventName");
    read(r.markets, "markets");
    read(r.source, "source");
    read(r.url, "url");
    read(r.note, "note");
    read(r.imp, "imp");
    read(r.gold, "gold");
    return read.result(std::move(r));
}

// Events with equal time and name get equal ids, whatever their markets or source, so a caller
// needing unique keys must add something.
QString CalendarItem::id() const {
    return RecordId::time(ms) + u'|' + eventName.value_or(QString());
}
