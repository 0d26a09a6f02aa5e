/*
 * Builds a day's summary from one JSON object, mixing the tolerant reader with looser rules for
 * counts, flags and money.
 */
#include "model/journalday.h"

#include "model/journaldecimal.h"
#include "model/jsonread.h"
#include "model/lenient.h"
#include "model/randomid.h"

std::optional<JournalDay> JournalDay::fromJson(const QJsonValue& value, QString* why) {
    using JsonRead::key;
    JsonRead::Tolerant read(value, why);
    const QJsonObject& o = read.object();
    JournalDay r;
    read(r.date, "date");
    read(r.dateTk, "dateTk");
    r.signals_ = lenientInt(o, key("signals"));
    r.trades = lenientInt(o, key("trades"));
    r.wins = lenientInt(o, key("wins"));
    r.losses = lenientInt(o, key("losses"));
    // The text "12,5" becomes 12.5 here, while " 12.5" gives none because of its leading blank.
    r.pnl = journalDecimal(o.value(key("pnl")));
    r.drawdown = journalDecimal(o.value(key("drawdown")));
    read(r.file, "file");
    r.isLatest = lenientBool(o, key("isLatest"));
    read(r.runs, "runs");
    return read.result(std::move(r));
}

QString JournalDay::id() const {
    // Without a date, keep the returned value: a second call would not match it.
    return date ? *date : RandomId::next();
}
