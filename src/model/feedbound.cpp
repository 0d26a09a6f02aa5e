#include "model/feedbound.h"

#include <algorithm>
#include <numeric>

namespace FeedBound {

namespace {

// The filter categories with a segment of their own; every other one counts as a fourth.
const std::array<QString, 3> cats{QStringLiteral("entries"), QStringLiteral("refusals"),
                                  QStringLiteral("errors")};

std::size_t category(const std::optional<QString>& cat) {
    if (!cat)
        return cats.size();
    return std::size_t(std::find(cats.begin(), cats.end(), *cat) - cats.begin());
}

std::size_t group(const FeedItem& item) {
    return category(item.cat) * 2 + (item.hist.value_or(false) ? 1 : 0);
}

bool in(unsigned groups, std::size_t g) {
    return (groups >> g) & 1u;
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

unsigned viewGroups(const std::optional<QString>& cat, bool withHistory) {
    const unsigned perCategory = withHistory ? 3u : 1u;
    if (!cat)
        return perCategory * 0x55u;
    const std::size_t c = category(cat);
    // A category without a segment of its own shares the fourth group with others: no view
    // lists it alone.
    if (c >= cats.size())
        return 0;
    return perCategory << (c * 2);
}

qint64 Whole::rowsIn(unsigned groups) const {
    qint64 n = 0;
    for (std::size_t g = 0; g < groupCount; ++g)
        if (in(groups, g))
            n += rows[g];
    return n;
}

qint64 Whole::historyRows() const {
    return rowsIn(0xAAu);
}

std::optional<qint64> Whole::exactRows(unsigned groups) const {
    std::optional<qint64> exact;
    for (std::size_t g = 0; g < groupCount; ++g) {
        if (!in(groups, g) || !keptBefore[g])
            continue;
        qint64 before = 0;
        for (std::size_t h = 0; h < groupCount; ++h)
            if (in(groups, h))
                before += (*keptBefore[g])[h];
        exact = std::min(exact.value_or(before), before);
    }
    return exact;
}

std::optional<Whole> cut(std::vector<FeedItem>& feed, std::size_t perGroup) {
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
    std::array<qint64, groupCount> kept{};
    std::vector<bool> keep(feed.size(), false);
    std::size_t keptCount = 0;
    Whole whole;
    for (const std::size_t i : order) {
        const std::size_t g = group(feed[i]);
        ++whole.rows[g];
        if (std::size_t(kept[g]) < perGroup) {
            ++kept[g];
            keep[i] = true;
            ++keptCount;
        } else if (!whole.keptBefore[g]) {
            // The group's newest dropped row: every kept row so far comes before it.
            whole.keptBefore[g] = kept;
        }
    }
    if (keptCount == feed.size())
        return std::nullopt;
    std::size_t at = 0;
    for (std::size_t i = 0; i < feed.size(); ++i) {
        if (!keep[i])
            continue;
        if (at != i)
            feed[at] = std::move(feed[i]);
        ++at;
    }
    feed.erase(feed.begin() + std::ptrdiff_t(at), feed.end());
    // The dropped rows' room is given back too: a long feed is what this bound is for.
    feed.shrink_to_fit();
    return whole;
}

} // namespace FeedBound
