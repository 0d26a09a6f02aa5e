#pragma once

#include "ui/tone.h"

#include <QObject>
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
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool hasCount READ hasCount)
    Q_PROPERTY(QString countText READ countLabel)
    Q_PROPERTY(QString accessibleName READ accessibleName)
    Q_PROPERTY(bool selected MEMBER selected)
    Q_PROPERTY(int titleTone MEMBER titleTone)
    Q_PROPERTY(int countTone MEMBER countTone)

public:
    QString title;
    std::optional<QString> countText;
    bool selected = false;
    // Tones as numbers; the selected segment is raised (the theme's card-raised fill).
    int titleTone = int(Tone::mute);
    int countTone = int(Tone::muted);
    bool operator==(const Segment&) const = default;

    // For QML, which reads no optionals.
    bool hasCount() const { return countText.has_value(); }
    QString countLabel() const { return countText.value_or(QString()); }
    // What a screen reader says: the title and the count, as both are shown.
    QString accessibleName() const {
        return countText ? title + QLatin1Char(' ') + *countText : title;
    }
};

// One segment per item; a selection outside the items selects none.
std::vector<Segment> segments(const std::vector<Item>& items, int selection);

} // namespace Segmented
