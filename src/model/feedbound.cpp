#include "model/feedbound.h"

#include <QString>

#include <algorithm>
#include <array>
#include <numeric>

namespace FeedBound {

namespace {

// The filter categories with a segment of their own; every other one counts as a fourth.
std::size_t group(const FeedItem& item) {
    static const std::array<QString, 3> cats{QStringLiteral("entries"), QStringLiteral("refusals"),
                                             QStringLiteral("errors")};
    std::size_t cat = cats.size();
    if (item.cat) {
        const auto it = std::find(cats.begin(), cats.end(), *item.cat);
        cat = std::size_t(it - cats.begin());
    }
    return cat * 2 + (item.hist.value_or(false) ? 1 : 0);
}

} // namespace

bool newerFirst(const FeedItem& a, const FeedItem& b) {
    // Compared in place: the sort calls this some 10 times per row.
    static const QString none;
    const QString& ta = a.tk ? *a.tk : none;
    const QString& tb = b.tk ? *b.tk : none;
    if (const int order = ta.compare(tb); order != 0)
        return order > 0;
    return a.idx.value_or(0) > b.idx.value_or(0);
}

std::optional<Counts> cut(std::vector<FeedItem>& feed, std::size_t perGroup) {
    // No group can hold more rows than the whole feed.
    if (feed.size() <= perGroup)
        return std::nullopt;
    std::vector<std::size_t> order(feed.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // A journal is written oldest first: a feed in strictly that order is the display order
    // reversed, found in one pass instead of a sort.
    bool oldestFirst = true;
    for (std::size_t i = 1; i < feed.size() && oldestFirst; ++i)
        oldestFirst = newerFirst(feed[i], feed[i - 1]);
    if (oldestFirst)
        std::reverse(order.begin(), order.end());
    else
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return newerFirst(feed[a], feed[b]);
        });
    std::array<std::size_t, 8> taken{};
    std::vector<bool> keep(feed.size(), false);
    std::size_t keptCount = 0;
    Counts counts;
    for (const std::size_t i : order) {
        const FeedItem& item = feed[i];
        if (item.hist.value_or(false))
            ++counts.historyRows;
        std::size_t& n = taken[group(item)];
        if (n < perGroup) {
            ++n;
            keep[i] = true;
            ++keptCount;
        }
    }
    if (keptCount == feed.size())
        return std::nullopt;
    counts.rows = qint64(feed.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < feed.size(); ++i) {
        if (!keep[i])
            continue;
        if (kept != i)
            feed[kept] = std::move(feed[i]);
        ++kept;
    }
    feed.erase(feed.begin() + std::ptrdiff_t(kept), feed.end());
    // The dropped rows' room is given back too: a long feed is what this bound is for.
    feed.shrink_to_fit();
    return counts;
}

} // namespace FeedBound
