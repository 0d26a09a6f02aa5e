#include "model/trade.h"

#include "model/jsonread.h"
#include "model/recordid.h"

std::optional<Trade> Trade::fromJson(const QJsonValue& value, QString* why) {
    Trade r;
    JsonRead::Strict read(value, why);
    read(r.idx, "idx");
    read(r.dir, "dir");
    read(r.qty, "qty");
    read(r.entry, "entry");
    read(r.exit, "exit");
    read(r.sl, "sl");
    read(r.tp, "tp");
    read(r.net, "net");
    read(r.dayNet, "dayNet");
    read(r.result, "result");
    read(r.openUtc, "openUtc");
    read(r.openTk, "openTk");
    read(r.openEt, "openEt");
    read(r.closeUtc, "closeUtc");
    read(r.closeTk, "closeTk");
    read(r.closeEt, "closeEt");
    read(r.tag, "tag");
    read(r.reason, "reason");
    read(r.via, "via");
    read(r.exitReason, "exitReason");
    read(r.est, "est");
    read(r.corrected, "corrected");
    read(r.gross, "gross");
    read(r.feesUsd, "feesUsd");
    read(r.note, "note");
    read(r.instTag, "instTag");
    read(r.pointVal, "pointVal");
    return read.result(std::move(r));
}

// An example is "MGC|4|2025-03-14T09:30:05Z|SHORT|2650.0|-12.5". The net result is part of the
// identity, so a changed net gives the trade a new id, while a changed note or fee alone does not.
// A missing net and a net of 0 both write "0.0".
QString Trade::id() const {
    return RecordId::instPrefix(instTag) + RecordId::index(idx) + u'|' +
           closeUtc.value_or(QString()) + u'|' + dir.value_or(QString()) + u'|' +
           RecordId::price(entry) + u'|' + RecordId::price(net);
}
