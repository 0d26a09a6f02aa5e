#pragma once

#include "tutorial/tutorialsection.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// A rectangle in window coordinates, y growing downwards.
struct TRect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    double maxX() const { return x + w; }
    double maxY() const { return y + h; }

    bool operator==(const TRect&) const = default;
};

using TutorialRects = QHash<QString, TRect>;

// Where the coach puts the spotlight, its card and the card's arrow for a step.
struct TutorialPlacement {
    enum class Arrow { up, down, none };

    // None when no anchor of the step is usable.
    std::optional<TRect> spot;
    // The card's top edge.
    double tipY = 0;
    Arrow arrow = Arrow::none;
    // The arrow's centre.
    double arrowX = 0;

    bool operator==(const TutorialPlacement&) const = default;

    // The bounding box of the named anchors' parts inside `area`, counting only anchors that
    // are big enough and mostly inside it; none when nothing counts.
    static std::optional<TRect> anchorUnion(const QStringList& ids, const TutorialRects& rects,
                                            const TRect& area);
    // `bottom`: the lowest y the card may reach (none: the area's bottom).
    static TutorialPlacement make(const TutorialStep& step, const TutorialRects& rects,
                                  std::optional<double> bottom, const TRect& area, double tipHeight,
                                  double margin);
};
