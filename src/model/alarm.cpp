/*
 * Decodes one alarm through the strict reader and builds its row identity from three of the four
 * fields read.
 */
#include "model/alarm.h"

#include "model/jsonread.h"
#include "model/recordid.h"

std::optional<Alarm> Alarm::fromJson(const QJsonValue& value, QString* why) {
    Alarm r;
    JsonRead::Strict read(value, why);
    read(r.kind, "kind");
    read(r.level, "level");
    read(r.ms, "ms");
    read(r.text, "text");
    return read.result(std::move(r));
}

// Two alarms that differ only in level share an id. A missing kind or text leaves its part empty.
QString Alarm::id() const {
    return kind.value_or(QString()) + u'|' + RecordId::time(ms) + u'|' + text.value_or(QString());
}
