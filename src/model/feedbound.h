#pragma once

#include "model/feeditem.h"

#include <cstddef>
#include <optional>
#include <vector>

// A journal feed is kept in memory only as deep as a screen can show it: a feed of 100,000 rows
// held about 600 MB. Rows are kept per filter category ("entries", "refusals", "errors", any
// other) and history flag, the newest `keptPerGroup` of each, so every filter and history choice
// still lists its own newest rows exactly, and the history rule sees the same groups filled.
namespace FeedBound {

inline constexpr std::size_t keptPerGroup = 500;

// The feed's display order: `tk` descending (missing as empty), then `idx` descending
// (missing as 0); use it with a stable sort so equal rows keep the server's order.
bool newerFirst(const FeedItem& a, const FeedItem& b);

struct Counts {
    qint64 rows = 0;        // of the whole feed
    qint64 historyRows = 0; // of the whole feed
};

// Leaves in `feed` only the rows to keep, in the server's order (moved, never copied), and
// returns the whole feed's counts; none, with `feed` untouched, when every row is kept.
std::optional<Counts> cut(std::vector<FeedItem>& feed, std::size_t perGroup = keptPerGroup);

} // namespace FeedBound
