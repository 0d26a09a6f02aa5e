#pragma once

#include <QObject>

// The rounded container of almost every block.
namespace Card {

inline constexpr double verticalPadding = 14;
inline constexpr double cornerRadius = 20;

// The outline drawn inside the card's rounded shape.
struct Stroke {
    Q_GADGET
    Q_PROPERTY(bool hairline MEMBER hairline)
    Q_PROPERTY(double width MEMBER width)

public:
    bool hairline = true; // the theme's card stroke; otherwise the given border colour
    double width = 0;
    bool operator==(const Stroke&) const = default;
};

// A given border is drawn 1 wide; without one, the card-stroke hairline 0.5 wide.
Stroke stroke(bool hasBorder);

} // namespace Card
