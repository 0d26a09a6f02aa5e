/*
 * Builds one-minute candles out of single live prices and blends them with candles fetched from a
 * bars feed. Each accepted price enters through tick, which extends cur or, once the minute moves
 * on, files it in fin and starts another. barsForDisplay appends these to a fetched list without
 * changing state, while merge folds a fetched answer into the held candles and then drops the fin
 * entries it covers. Candle times are minute starts in epoch seconds, and that number is the key
 * on which live and fetched candles meet.
 */
#include "interpret/chartlive.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// A live price further than this from the last fetched close is taken for a bad tick.
constexpr double maxJumpFromClose = 0.05;
// A price older than this at the server's clock updates the price but builds no candle.
constexpr double maxCandleAgeSec = 20.0;
// Live candles of earlier minutes are kept this long while the bars feed catches up.
constexpr double finKeepSec = 300.0;
constexpr qint64 firstFetchDelayMs = 1500;
constexpr qint64 liveDrawMs = 60000;

// Negative when `to` precedes `from`, so callers clamp the result at zero.
double seconds(const QDateTime& from, const QDateTime& to) {
    return static_cast<double>(from.msecsTo(to)) / 1000.0;
}

} // namespace

void ChartLive::tick(std::optional<double> p, const std::optional<QDateTime>& at,
                     const std::optional<QDateTime>& serverNow, const QDateTime& now, bool reset,
                     const std::optional<Bar>& ref) {
    if (!p || !std::isfinite(*p) || *p <= 0 || !at)
        return;
    // Runs before any field is written, so a rejected price leaves no trace: with a close of 2000,
    // a price of 2101 is dropped.
    if (ref && std::abs(*p - ref->c) > maxJumpFromClose * ref->c)
        return;

    price = p;
    priceAt = at;
    gotAt = now;
    // The age the price already had on arrival, by the server's clock alone. priceAge adds device
    // time to it, so the two clocks are not subtracted from each other.
    hbAge =
        serverNow ? std::optional<double>(std::max(0.0, seconds(*at, *serverNow))) : std::nullopt;

    if (reset) {
        cur.reset();
        return;
    }
    // An unknown age passes, so a missing server time does not stop candles.
    if (hbAge && *hbAge > maxCandleAgeSec)
        return;

    // 125500 ms lies in the third minute: floor(2.09) is 2, giving 120 seconds.
    const double minute = std::floor(static_cast<double>(at->toMSecsSinceEpoch()) / 60000.0) * 60;
    if (cur) {
        if (minute == cur->t) {
            cur->h = std::max(cur->h, *p);
            cur->l = std::min(cur->l, *p);
            cur->c = *p;
            return;
        }
        // A late price cannot reopen a minute that has already gone to fin.
        if (minute < cur->t)
            return;
        fin.push_back(*cur);
    }

    std::erase_if(fin, [&](const Bar& b) { return b.t < minute - finKeepSec; });
    Bar live;
    live.t = minute;
    live.o = live.h = live.l = live.c = *p;
    live.v = 0;
    live.vKnown = false;
    live.src = QStringLiteral("live");
    cur = live;
    needBarsAt = now.addMSecs(firstFetchDelayMs);
    retry = 0;
}

std::optional<double> ChartLive::priceAge(const QDateTime& now) const {
    if (!gotAt)
        return std::nullopt;
    // A price that was 3 s old on arrival and came 10 s ago is 13 s old.
    const double a = std::max(0.0, seconds(*gotAt, now));
    if (hbAge)
        return a + *hbAge;
    if (priceAt)
        return std::max(0.0, seconds(*priceAt, now));
    return a;
}

std::vector<Bar> ChartLive::barsForDisplay(const std::vector<Bar>& fetched,
                                           const QDateTime& now) const {
    std::vector<Bar> out = fetched;
    // Rises with each appended candle, so a minute already present is not drawn twice.
    double last = fetched.empty() ? 0 : fetched.back().t;
    for (const Bar& b : fin) {
        if (b.t > last) {
            out.push_back(b);
            last = b.t;
        }
    }
    if (cur && cur->t > last && gotAt && gotAt->msecsTo(now) < liveDrawMs)
        out.push_back(*cur);
    return out;
}

std::vector<Bar> ChartLive::merge(const std::vector<Bar>& old, const std::vector<Bar>& fresh,
                                  int limit) {
    std::map<double, Bar> live;
    for (const Bar& b : fin)
        live.insert_or_assign(b.t, b);
    // Inserted after fin, so the current candle wins if both hold the same minute.
    if (cur)
        live.insert_or_assign(cur->t, *cur);

    std::map<double, Bar> held;
    for (const Bar& b : old)
        held.insert_or_assign(b.t, b);

    for (const Bar& n : fresh) {
        // A minute widened once is widened again from the held candle, so a later answer for
        // it cannot undo live extremes after the live candle is gone.
        const Bar* source = nullptr;
        if (auto it = live.find(n.t); it != live.end())
            source = &it->second;
        else if (smoothed.contains(n.t)) {
            if (auto h = held.find(n.t); h != held.end())
                source = &h->second;
        }
        if (source) {
            Bar widened = n;
            // The open comes from the live or held candle, the extremes can only spread, and close
            // and volume stay as fetched. A fetched 2001–2005 with a live 2002–2007 becomes
            // 2001–2007.
            widened.o = source->o;
            widened.h = std::max(n.h, source->h);
            widened.l = std::min(n.l, source->l);
            smoothed.insert(n.t);
            held.insert_or_assign(n.t, widened);
        } else {
            held.insert_or_assign(n.t, n);
        }
    }

    const auto keep = static_cast<std::size_t>(std::max(0, limit));
    auto from = held.begin();
    // The map is in time order, so this skips the oldest: 500 held with a limit of 300 skips 200.
    if (held.size() > keep)
        std::advance(from, held.size() - keep);
    std::vector<Bar> result;
    result.reserve(std::min(held.size(), keep));
    for (auto it = from; it != held.end(); ++it)
        result.push_back(std::move(it->second));

    std::set<double> times;
    for (const Bar& b : result)
        times.insert(b.t);
    std::erase_if(fin, [&](const Bar& b) { return times.contains(b.t); });

    const double first = result.empty() ? 0 : result.front().t;
    // Minutes that fell out of the limit are forgotten, which keeps the set from growing; an empty
    // result gives 0 and removes no positive time.
    std::erase_if(smoothed, [&](double t) { return t < first; });
    return result;
}
