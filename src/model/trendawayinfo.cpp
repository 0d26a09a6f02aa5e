/*
 * Reads trend-away settings sent under varying key names and value types. Each field is resolved
 * on its own, so one unreadable value does not cost the others.
 */
#include "model/trendawayinfo.h"

#include "model/jsonread.h"
#include "model/lenient.h"

#include <QJsonObject>

#include <initializer_list>

namespace {

std::optional<bool> switchValue(const QJsonValue& v) {
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    // A text always decides the switch: "ON" is true, and any other word, even an empty one, is
    // false rather than missing.
    if (v.isString()) {
        const QString lower = v.toString().toLower();
        return lower == u"1" || lower == u"true" || lower == u"yes" || lower == u"on";
    }
    return std::nullopt;
}

std::optional<double> firstNumber(const QJsonObject& object,
                                  std::initializer_list<QLatin1StringView> keys) {
    for (const QLatin1StringView key : keys) {
        // A key whose value gives no number is passed over like an absent one, so the order of the
        // list is the priority.
        if (const auto n = jsonNumber(object.value(key)))
            return n;
    }
    return std::nullopt;
}

} // namespace

std::optional<TrendAwayInfo> TrendAwayInfo::parse(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    using JsonRead::key;
    const QJsonObject o = value.toObject();
    TrendAwayInfo t;
    t.on = switchValue(o.value(key("on")));
    // Consulted only when "on" gave no value at all; an "on" of false or 0 stands, whatever
    // "enabled" says.
    if (!t.on)
        t.on = switchValue(o.value(key("enabled")));
    t.up = firstNumber(o, {key("up"), key("long"), key("longLine")});
    t.down = firstNumber(o, {key("down"), key("short"), key("shortLine")});
    t.thr = firstNumber(o, {key("thr"), key("threshold")});
    t.atr = firstNumber(o, {key("atr"), key("atr14")});
    t.minPts = firstNumber(o, {key("minPts"), key("floor")});
    t.atrK = firstNumber(o, {key("atrK"), key("k"), key("atrMult")});
    return t;
}
