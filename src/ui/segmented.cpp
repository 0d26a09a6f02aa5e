/*
 * Chooses how segments share the control's width, turns that choice into a height and builds the
 * values QML shows. The caller passes label widths to arrange(), then hands the Arrangement it
 * gets back to height() with the same number of segments. Nothing here keeps state between calls.
 */
#include "ui/segmented.h"

#include <algorithm>
#include <cmath>

namespace Segmented {

namespace {

// The outer gaps and those between columns come off first: 200 wide in 3 columns is (200 - 4 - 4)
// / 3 = 64.
double share(double width, int columns) {
    return (width - 2 * segmentSpacing - segmentSpacing * (columns - 1)) / columns;
}

} // namespace

Arrangement arrange(const std::vector<double>& titles, const std::vector<double>& counts,
                    double width) {
    const int n = int(std::min(titles.size(), counts.size()));
    if (n == 0)
        return {};
    const auto oneLine = [&](int columns) {
        const double room = share(width, columns) - labelPadding;
        for (int i = 0; i < n; ++i) {
            if (titles[i] + (counts[i] > 0 ? countSpacing + counts[i] : 0) > room)
                return false;
        }
        return true;
    };
    if (oneLine(n))
        return {n, false};
    // Stacked, a title and its count each have the whole room, so they are compared separately and
    // countSpacing drops out.
    const double room = share(width, n) - labelPadding;
    if (std::all_of(titles.begin(), titles.begin() + n, [&](double w) { return w <= room; }) &&
        std::all_of(counts.begin(), counts.begin() + n, [&](double w) { return w <= room; }))
        return {n, true};
    // Only full rows: a lone segment on a last row reads as a control of its own.
    for (int columns = n - 1; columns > 1; --columns) {
        // Six segments try 3 columns and then 2; five have no divisor here and end in one column.
        if (n % columns == 0 && oneLine(columns))
            return {columns, false};
    }
    return {1, false};
}

double height(const Arrangement& arrangement, int count) {
    const int columns = std::max(arrangement.columns, 1);
    const int rows = std::max(1, (count + columns - 1) / columns);
    const double segment = arrangement.stacked ? stackedHeight : lineHeight;
    // Four one-line segments in 2 columns: 2 × 30 + 2 + 4 = 66.
    return rows * segment + (rows - 1) * segmentSpacing + 2 * segmentSpacing;
}

std::vector<Segment> segments(const std::vector<Item>& items, int selection) {
    std::vector<Segment> out;
    out.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        Segment s;
        s.title = items[i].title;
        if (items[i].count)
            s.countText = QString::number(*items[i].count); // never grouped or localised
        s.selected = selection >= 0 && static_cast<std::size_t>(selection) == i;
        s.titleTone = int(s.selected ? Tone::primary : Tone::mute);
        s.countTone = int(Tone::muted);
        out.push_back(s);
    }
    return out;
}

} // namespace Segmented
