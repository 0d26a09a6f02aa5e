#pragma once

#include <QObject>

// Capsule labels: `Pill` and its smaller form `ChipS` share one construction (icon, bold
// text, tone colour on the tone tint) and differ only in these numbers.
struct Pill {
    Q_GADGET
    Q_PROPERTY(double spacing MEMBER spacing)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(double textSize MEMBER textSize)
    Q_PROPERTY(double padding MEMBER padding)
    Q_PROPERTY(double height MEMBER height)

public:
    enum class Size { pill, chip };

    double spacing = 0;  // between icon and text
    double iconSize = 0; // base size of the icon
    double textSize = 0; // base size of the text
    double padding = 0;  // leading and trailing
    double height = 0;   // fixed

    static Pill metrics(Size size);

    bool operator==(const Pill&) const = default;
};
