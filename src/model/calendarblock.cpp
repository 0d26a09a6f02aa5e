/*
 * Reads the calendar's state, its refresh time and its events through one strict reader; result()
 * then hands over the whole block or nothing.
 */
#include "model/calendarblock.h"

#include "model/jsonread.h"

std::optional<CalendarBlock> CalendarBlock::fromJson(const QJsonValue& value, QString* why) {
    CalendarBlock r;
    JsonRead::Strict read(value, why);
    read(r.status, "status");
    read(r.statusText, "statusText");
    read(r.note, "note");
    read(r.refreshedMs, "refreshedMs");
    read(r.impRule, "impRule");
    read(r.items, "items");
    return read.result(std::move(r));
}
