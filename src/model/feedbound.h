#pragma once

#include "model/feeditem.h"

#include <QJsonValue>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

// A journal feed is kept in memory only as deep as a screen can show it: a feed of 100,000 rows
// held about 600 MB. Rows are kept per filter category ("entries", "refusals", "errors", any
// other) and history flag, the newest `keptPerGroup` of each. A view over one group lists its
// newest rows exactly; a view over several stops where a group it shows lost its older rows, so
// that no older row of another group is listed past rows that were dropped.
namespace FeedBound {

inline constexpr std::size_t keptPerGroup = 500;
// Four categories, each with and without the history flag.
inline constexpr std::size_t groupCount = 8;

// The feed's display order: `tk` descending (missing as empty), then `idx` descending
// (missing as 0); use it with a stable sort so equal rows keep the server's order.
bool newerFirst(const FeedItem& a, const FeedItem& b);

// The groups a view lists, one bit per group: the rows of `cat` (every category when none),
// with the history rows or without them.
unsigned viewGroups(const std::optional<QString>& cat, bool withHistory);

// What the whole feed held, where only its newest rows are kept.
struct Whole {
    std::array<qint64, groupCount> rows{}; // per group
    // Per group that lost rows: how many kept rows of each group come before its newest dropped
    // row in the display order.
    std::array<std::optional<std::array<qint64, groupCount>>, groupCount> keptBefore{};

    qint64 rowsIn(unsigned groups) const;
    qint64 historyRows() const;
    // How many of the view's first rows are its own newest rows; none when it lost no row.
    std::optional<qint64> exactRows(unsigned groups) const;

    friend bool operator==(const Whole&, const Whole&) = default;
};

// Leaves in `feed` only the rows to keep, in the server's order (moved, never copied), and
// returns what the whole feed held; none, with `feed` untouched, when every row is kept.
std::optional<Whole> cut(std::vector<FeedItem>& feed, std::size_t perGroup = keptPerGroup);

// A feed read from its JSON list already cut: the same rows and totals as reading the whole
// list (a list of strict records) and then `cut`, but the rows to drop of a feed sent oldest
// first, as a journal is written, are only checked, never read out.
struct Bounded {
    std::vector<FeedItem> rows;
    std::optional<Whole> whole;

    static std::optional<Bounded> fromJson(const QJsonValue& value, QString* why = nullptr);
    static std::optional<Bounded> fromJson(const QJsonValue& value, QString* why,
                                           std::size_t perGroup);
};

} // namespace FeedBound
