/*
 * Works out the spotlight, card and arrow from anchor frames and the visible area, keeping no
 * state. The step's main anchors are tried first, then its alternatives; without a usable target
 * the card is centred and has no arrow. Otherwise the padded spot decides the card's place: below
 * it, else above it, else near the lower limit.
 */
#include "tutorial/tutorialplacement.h"

#include <algorithm>
#include <cmath>

namespace {
// An element smaller than this on either side cannot be pointed at.
constexpr double minSide = 4;
// Of an element at least twice this high, this much must be visible.
constexpr double minVisible = 24;
// Room around the spot, between spot and card, and above the lower limit.
constexpr double spotPad = 6;
constexpr double cardGap = 12;
constexpr double bottomGap = 8;
constexpr double minCardHeight = 60;
// The arrow's half width plus the card's corner.
constexpr double arrowInset = 24;

bool finite(const TRect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}
} // namespace

std::optional<TRect> TutorialPlacement::anchorUnion(const QStringList& ids,
                                                    const TutorialRects& rects, const TRect& area) {
    if (ids.isEmpty() || rects.isEmpty())
        return std::nullopt;
    std::optional<TRect> out;
    for (const QString& id : ids) {
        const auto it = rects.constFind(id);
        if (it == rects.constEnd())
            continue;
        const TRect& r = *it;
        // The finite test has to be explicit, because a NaN side compares false with minSide and
        // would pass the size checks.
        if (!finite(r) || r.w < minSide || r.h < minSide)
            continue;
        const double x0 = std::max(r.x, area.x);
        const double x1 = std::min(r.maxX(), area.maxX());
        const double y0 = std::max(r.y, area.y);
        const double y1 = std::min(r.maxY(), area.maxY());
        if (!(x0 < x1 && y0 < y1))
            continue;
        const double vw = x1 - x0;
        const double vh = y1 - y0;
        // A tall element counts with a readable strip of itself; a low one with half of it.
        const double needH = r.h / 2 >= minVisible ? minVisible : r.h / 2;
        // An element 100 high needs 24 visible, one 30 high needs 15. The width needs only
        // minSide, however wide the element is.
        if (vw < minSide || vh < needH)
            continue;
        if (!out) {
            out = TRect{x0, y0, vw, vh};
        } else {
            const double ux0 = std::min(out->x, x0);
            const double uy0 = std::min(out->y, y0);
            const double ux1 = std::max(out->maxX(), x1);
            const double uy1 = std::max(out->maxY(), y1);
            // The box also covers any gap between the anchors.
            out = TRect{ux0, uy0, ux1 - ux0, uy1 - uy0};
        }
    }
    return out;
}

TutorialPlacement TutorialPlacement::make(const TutorialStep& step, const TutorialRects& rects,
                                          std::optional<double> bottom, const TRect& area,
                                          double tipHeight, double margin) {
    const double t = std::max(tipHeight, minCardHeight);
    // The limit can only extend the area downwards: with the area ending at 700, a bottom of 740
    // gives 740 and one of 650 gives 700.
    const double limit = std::max(area.maxY(), bottom.value_or(area.maxY()));

    std::optional<TRect> target = anchorUnion(step.anchors, rects, area);
    if (!target)
        target = anchorUnion(step.alt, rects, area);

    TutorialPlacement out;
    if (!target) {
        double centred = (area.h - t) / 2;
        // A NaN would pass through the std::max below, so it is replaced first. A card higher than
        // the area starts at the area's top.
        if (std::isnan(centred))
            centred = 0;
        out.tipY = area.y + std::max(centred, 0.0);
        out.arrow = Arrow::none;
        out.arrowX = area.x + area.w / 2;
        return out;
    }

    const TRect& g = *target;
    const double x0 = std::max(g.x - spotPad, area.x);
    const double y0 = std::max(g.y - spotPad, area.y);
    const double x1 = std::min(g.maxX() + spotPad, area.maxX());
    const double y1 = std::min(g.maxY() + spotPad, area.maxY());
    const TRect spot = (x1 > x0 && y1 > y0) ? TRect{x0, y0, x1 - x0, y1 - y0} : g;
    out.spot = spot;
    // Keeps the arrow off the card's corners: for an area from 0 to 400 and a margin of 16, the
    // centre stays between 40 and 360.
    out.arrowX = std::min(area.maxX() - margin - arrowInset,
                          std::max(spot.x + spot.w / 2, area.x + margin + arrowInset));

    // With a limit of 700 and a card of 200, a spot ending at 150 puts the card at 162. A spot
    // from 550 to 600 would need 812, so the card goes above, at 338.
    if (spot.maxY() + cardGap + t <= limit) {
        out.tipY = spot.maxY() + cardGap;
        out.arrow = Arrow::up;
    } else if (spot.y - cardGap - t >= area.y) {
        out.tipY = spot.y - cardGap - t;
        out.arrow = Arrow::down;
    } else {
        // Neither side has room, so the card may cover the spot and gets no arrow; its top never
        // rises above the area.
        out.tipY = std::max(limit - t - bottomGap, area.y);
        out.arrow = Arrow::none;
    }
    return out;
}
