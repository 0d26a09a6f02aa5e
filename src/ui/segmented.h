#pragma once

#include "ui/themeid.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

// The application's own segmented control: equal segments, the selected one raised.
namespace Segmented {

struct Item {
    QString title;
    std::optional<int> count; // shown after the title when present, 0 included
    bool operator==(const Item&) const = default;
};

struct Segment {
    QString title;
    std::optional<QString> countText;
    bool selected = false;
    QColor titleColor;
    QColor countColor;
    std::optional<QColor> background; // none: clear
    bool operator==(const Segment&) const = default;
};

// One segment per item; a selection outside the items selects none.
std::vector<Segment> segments(const std::vector<Item>& items, int selection,
                              ThemeID theme = currentTheme());

} // namespace Segmented
