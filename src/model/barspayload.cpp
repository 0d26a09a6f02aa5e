/*
 * Turns the bars answer into a payload in three steps: find the list, parse its elements, then
 * normalise them. Values shared by the whole answer are read only when it is an object, and the
 * shared source is given to the bars before they are sorted and thinned.
 */
#include "model/barspayload.h"

#include "model/jsonread.h"
#include "model/lenient.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace {

using JsonRead::key;

QJsonArray rawList(const QJsonValue& value) {
    if (value.isArray())
        return value.toArray();
    if (!value.isObject())
        return {};
    const QJsonObject o = value.toObject();
    // A key whose value is not an array is passed over, so {"bars": null, "data": [...]} reads
    // "data".
    for (const QLatin1StringView k : {key("bars"), key("candles"), key("data"), key("items")}) {
        const QJsonValue list = o.value(k);
        if (list.isArray())
            return list.toArray();
    }
    return {};
}

} // namespace

BarsPayload BarsPayload::parse(const QJsonValue& value) {
    const QJsonArray list = rawList(value);
    std::vector<Bar> bars;
    bars.reserve(std::size_t(list.size()));
    // An element that is not a usable bar is dropped alone; the others stay.
    for (const QJsonValue element : list) {
        if (auto bar = Bar::parse(element))
            bars.push_back(std::move(*bar));
    }

    BarsPayload p;
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        const QJsonValue src = o.value(key("src"));
        if (src.isString() && !src.toString().isEmpty()) {
            const QString shared = src.toString();
            // A bar's own source wins over the shared one. The source matters later: Bar::delta()
            // gives nothing for heartbeat bars.
            for (Bar& bar : bars) {
                if (!bar.src)
                    bar.src = shared;
            }
        }
        const auto trend = o.constFind(key("trendAway"));
        if (trend != o.constEnd())
            p.trendAway = TrendAwayInfo::parse(*trend);
        p.atr = jsonNumber(o.value(key("atr")));
        // Also tried when "atr" is present but does not read as a number.
        if (!p.atr)
            p.atr = jsonNumber(o.value(key("atr14")));
    }
    p.bars = normalize(std::move(bars));
    return p;
}

std::vector<Bar> BarsPayload::normalize(std::vector<Bar> bars) {
    // A stable sort keeps list order within a minute, so the last of each run is the one
    // the server sent last. Everything happens in place: a full answer is large enough for a
    // second buffer to cost more than the sort.
    const auto earlier = [](const Bar& a, const Bar& b) { return a.t < b.t; };
    if (!std::is_sorted(bars.begin(), bars.end(), earlier))
        std::stable_sort(bars.begin(), bars.end(), earlier);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // Skips a bar whose successor has the same minute. For times 60, 60, 120 the second and
        // third bars move to slots 0 and 1, and kept ends at 2. Since kept never exceeds i, no
        // unread bar is overwritten.
        if (i + 1 < bars.size() && bars[i + 1].t == bars[i].t)
            continue;
        if (kept != i)
            bars[kept] = std::move(bars[i]);
        ++kept;
    }
    bars.resize(kept);
    // Must follow the sort, so that the front holds the oldest bars: of 1500 the first 60 go.
    if (bars.size() > maxBars)
        bars.erase(bars.begin(), bars.end() - std::ptrdiff_t(maxBars));
    return bars;
}

std::optional<BarsPayload> BarsPayload::fromJson(const QJsonValue& value, QString*) {
    return parse(value);
}
