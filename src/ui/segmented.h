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

// How the segments stand in the control.
struct Arrangement {
    Q_GADGET
    Q_PROPERTY(int columns MEMBER columns)
    Q_PROPERTY(bool stacked MEMBER stacked)

public:
    int columns = 1;      // segments per row; more segments than that make more rows
    bool stacked = false; // each count under its title instead of beside it
    bool operator==(const Arrangement&) const = default;
};

inline constexpr double segmentSpacing = 2; // between segments and around them
inline constexpr double labelPadding = 8;   // a segment's room beside its label, both sides
inline constexpr double countSpacing = 3;   // between a title and its count on one line
inline constexpr double lineHeight = 30;    // a segment with a one-line label
inline constexpr double stackedHeight = 46; // with the count under the title

// The arrangement for labels this wide (`counts` 0 where a segment has none) in a control
// `width` wide: all segments in one row with title and count on one line when every one fits
// its equal share; else still in one row with every count under its title, when each fits
// that way; else in as many columns as keep every label whole on one line, in full rows (2 × 2,
// never 3 + 1). So a large text size never cuts a title down to a few letters.
Arrangement arrange(const std::vector<double>& titles, const std::vector<double>& counts,
                    double width);
// The control's height for `count` segments so arranged.
double height(const Arrangement& arrangement, int count);

// One segment per item; a selection outside the items selects none.
std::vector<Segment> segments(const std::vector<Item>& items, int selection);

} // namespace Segmented
