#include "model/signal.h"

#include "model/jsonread.h"
#include "model/recordid.h"

std::optional<Signal> Signal::fromJson(const QJsonValue& value, QString* why) {
    Signal r;
    JsonRead::Strict read(value, why);
    read(r.idx, "idx");
    read(r.ms, "ms");
    read(r.lastMs, "lastMs");
    read(r.dir, "dir");
    read(r.session, "session");
    read(r.tag, "tag");
    read(r.outcome, "outcome");
    read(r.outcomeText, "outcomeText");
    read(r.reason, "reason");
    read(r.raw, "raw");
    read(r.entry, "entry");
    read(r.entryApprox, "entryApprox");
    read(r.sl, "sl");
    read(r.tp, "tp");
    read(r.rr, "rr");
    read(r.level, "level");
    read(r.levelPx, "levelPx");
    read(r.net, "net");
    read(r.r, "r");
    read(r.count, "count");
    read(r.slTicks, "slTicks");
    read(r.instTag, "instTag");
    return read.result(std::move(r));
}

QString Signal::id() const {
    return RecordId::instPrefix(instTag) + RecordId::index(idx) + u'|' + RecordId::time(ms) + u'|' +
           outcome.value_or(QString()) + u'|' + dir.value_or(QString()) + u'|' +
           RecordId::price(entry);
}
