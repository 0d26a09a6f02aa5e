#include "ui/segmented.h"

namespace Segmented {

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
