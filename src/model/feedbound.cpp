#include "model/feedbound.h"

#include "model/jsonread.h"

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

// The rows met in display order, each kept while its group has room.
class Tally {
public:
    explicit Tally(std::size_t perGroup) : m_perGroup(perGroup) {}

    // Counts the next row; true when it is kept.
    bool keep(const FeedItem& item) {
        const std::size_t g = group(item);
        ++m_whole.rows[g];
        if (std::size_t(m_kept[g]) < m_perGroup) {
            ++m_kept[g];
            return true;
        }
        // The group's newest dropped row: every kept row so far comes before it.
        if (!m_whole.keptBefore[g])
            m_whole.keptBefore[g] = m_kept;
        m_dropped = true;
        return false;
    }

    // What the whole feed held; none when every row was kept.
    std::optional<Whole> whole() const {
        if (!m_dropped)
            return std::nullopt;
        return m_whole;
    }

private:
    std::size_t m_perGroup;
    std::array<qint64, groupCount> m_kept{};
    Whole m_whole;
    bool m_dropped = false;
};

// The feed read newest first and cut on the way; none when a row is rejected or the rows are
// not strictly oldest first (the caller then reads the whole list).
std::optional<Bounded> readNewestFirst(const QJsonArray& array, std::size_t perGroup) {
    Tally tally(perGroup);
    std::vector<FeedItem> kept;
    FeedItem newer; // the place of the row read before
    for (qsizetype i = array.size() - 1; i >= 0; --i) {
        JsonRead::Strict read(array.at(i), nullptr);
        FeedItem row;
        FeedItem::readPlace(read, row);
        if (!read.ok() || (i + 1 < array.size() && !newerFirst(newer, row)))
            return std::nullopt;
        const bool keep = tally.keep(row);
        if (!keep)
            read.checkOnly();
        FeedItem::readRest(read, row);
        if (!read.ok())
            return std::nullopt;
        newer.tk = row.tk;
        newer.idx = row.idx;
        if (keep)
            kept.push_back(std::move(row));
    }
    std::reverse(kept.begin(), kept.end());
    return Bounded{std::move(kept), tally.whole()};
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
    Tally tally(perGroup);
    std::vector<bool> keep(feed.size(), false);
    for (const std::size_t i : order)
        keep[i] = tally.keep(feed[i]);
    std::optional<Whole> whole = tally.whole();
    if (!whole)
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

std::optional<Bounded> Bounded::fromJson(const QJsonValue& value, QString* why) {
    return fromJson(value, why, keptPerGroup);
}

std::optional<Bounded> Bounded::fromJson(const QJsonValue& value, QString* why,
                                         std::size_t perGroup) {
    if (value.isArray() && std::size_t(value.toArray().size()) > perGroup) {
        if (auto bounded = readNewestFirst(value.toArray(), perGroup))
            return bounded;
    }
    // A short feed, one in another order or one with a rejected row: read whole, then cut.
    Bounded bounded;
    if (JsonRead::read(value, bounded.rows, why) == JsonRead::Status::Rejected)
        return std::nullopt;
    bounded.whole = cut(bounded.rows, perGroup);
    return bounded;
}

} // namespace FeedBound
