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
    const QString ta = a.tk.value_or(QString());
    const QString tb = b.tk.value_or(QString());
    if (ta != tb)
        return ta > tb;
    return a.idx.value_or(0) > b.idx.value_or(0);
}

std::optional<Cut> cut(const std::vector<FeedItem>& feed, std::size_t perGroup) {
    // No group can hold more rows than the whole feed.
    if (feed.size() <= perGroup)
        return std::nullopt;
    std::vector<std::size_t> order(feed.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return newerFirst(feed[a], feed[b]); });
    std::array<std::size_t, 8> taken{};
    std::vector<bool> keep(feed.size(), false);
    std::size_t keptCount = 0;
    Cut out;
    for (const std::size_t i : order) {
        const FeedItem& item = feed[i];
        if (item.hist.value_or(false))
            ++out.historyRows;
        std::size_t& n = taken[group(item)];
        if (n < perGroup) {
            ++n;
            keep[i] = true;
            ++keptCount;
        }
    }
    if (keptCount == feed.size())
        return std::nullopt;
    out.rows = qint64(feed.size());
    out.kept.reserve(keptCount);
    for (std::size_t i = 0; i < feed.size(); ++i)
        if (keep[i])
            out.kept.push_back(feed[i]);
    return out;
}

} // namespace FeedBound
