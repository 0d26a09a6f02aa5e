/*
 * Reads one run of a day and derives its id from the name and file.
 */
#include "model/journalrun.h"

#include "model/jsonread.h"
#include "model/lenient.h"

std::optional<JournalRun> JournalRun::fromJson(const QJsonValue& value, QString* why) {
    JsonRead::Tolerant read(value, why);
    JournalRun r;
    read(r.name, "name");
    read(r.label, "label");
    r.isLatest = lenientBool(read.object(), JsonRead::key("isLatest"));
    read(r.file, "file");
    return read.result(std::move(r));
}

// With both fields missing the id is "|", so such runs share one id.
QString JournalRun::id() const {
    return name.value_or(QString()) + u'|' + file.value_or(QString());
}
