/*
 * Turns one candle, sent as an object or an array, into a normalised bar. Both forms are first
 * read into the same loose record of optional values. Bar::parse then checks that record once,
 * rounds the time, widens the price range and copies the rest. The order-flow figures are kept as
 * sent, and delta() chooses between them on each call.
 */
#include "model/bar.h"

#include "model/jsonread.h"
#include "model/lenient.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

using JsonRead::key;

// The first key present decides, even when its value does not read.
QJsonValue firstPresent(const QJsonObject& object, std::initializer_list<QLatin1StringView> keys) {
    // A null under "t" is therefore returned even if "time" holds a good value. Undefined comes
    // back when no key is present.
    for (const QLatin1StringView k : keys) {
        const auto it = object.constFind(k);
        if (it != object.constEnd())
            return *it;
    }
    return QJsonValue(QJsonValue::Undefined);
}

struct Raw {
    std::optional<double> time, open, high, low, close, volume;
    std::optional<double> bv, av, dRaw;
    std::optional<QString> src;
};

Raw readObject(const QJsonObject& o) {
    Raw r;
    r.time = jsonTime(firstPresent(o, {key("t"), key("time"), key("ts"), key("timestamp"),
                                       key("ms"), key("utc"), key("openUtc"), key("start")}));
    r.open = jsonNumber(firstPresent(o, {key("o"), key("open")}));
    r.high = jsonNumber(firstPresent(o, {key("h"), key("high")}));
    r.low = jsonNumber(firstPresent(o, {key("l"), key("low")}));
    r.close = jsonNumber(firstPresent(o, {key("c"), key("close")}));
    r.volume = jsonNumber(firstPresent(o, {key("v"), key("volume"), key("vol")}));
    r.bv = jsonNumber(o.value(key("bv")));
    r.av = jsonNumber(o.value(key("av")));
    r.dRaw = jsonNumber(o.value(key("d")));
    const QJsonValue src = o.value(key("src"));
    if (src.isString() && !src.toString().isEmpty())
        r.src = src.toString();
    return r;
}

// Needs at least five elements, which parse() checks. The order-flow fields stay empty, so such a
// bar has no delta.
Raw readArray(const QJsonArray& a) {
    Raw r;
    r.time = jsonTime(a.at(0));
    r.open = jsonNumber(a.at(1));
    r.high = jsonNumber(a.at(2));
    r.low = jsonNumber(a.at(3));
    r.close = jsonNumber(a.at(4));
    if (a.size() > 5)
        r.volume = jsonNumber(a.at(5));
    return r;
}

bool positiveField(const std::optional<double>& x) {
    return x && *x > 0;
}

bool finite(const std::optional<double>& x) {
    return x && std::isfinite(*x);
}

} // namespace

std::optional<Bar> Bar::parse(const QJsonValue& value) {
    Raw r;
    if (value.isObject())
        r = readObject(value.toObject());
    else if (value.isArray() && value.toArray().size() >= 5)
        r = readArray(value.toArray());
    else
        return std::nullopt;
    // A NaN fails here too, since it does not compare above 0.
    if (!positiveField(r.time) || !positiveField(r.open) || !positiveField(r.high) ||
        !positiveField(r.low) || !positiveField(r.close))
        return std::nullopt;

    Bar b;
    // Rounds down to the minute: 125 s becomes 120. BarsPayload::normalize compares these times
    // for equality, so they must be whole minutes.
    b.t = std::floor(*r.time / 60) * 60;
    b.o = *r.open;
    b.c = *r.close;
    // With open 10, high 9 and close 11 the high becomes 11.
    b.h = std::max({*r.high, *r.open, *r.close});
    b.l = std::min({*r.low, *r.open, *r.close});
    b.vKnown = r.volume.has_value();
    // A negative volume counts as 0 but leaves vKnown true.
    b.v = r.volume && *r.volume >= 0 ? *r.volume : 0;
    b.bv = r.bv;
    b.av = r.av;
    b.dRaw = r.dRaw;
    b.src = r.src;
    return b;
}

std::optional<double> Bar::delta() const {
    if (src) {
        const QString kind = src->toLower();
        if (kind == u"hb" || kind == u"heartbeat")
            return std::nullopt;
    }
    if (finite(dRaw))
        return dRaw;
    // Both sides are needed: ask 30 and bid 12 give 18, one alone gives no delta.
    if (finite(av) && finite(bv))
        return *av - *bv;
    return std::nullopt;
}
