#pragma once

// The all-time curve's geometry, shared by its drawing, its scrub marker and its gesture:
// where each trade's step sits, the scale that always includes zero, the extremes that get
// their tags, and the point under a finger.

#include "interpret/alltime.h"

#include <QLineF>

#include <optional>
#include <vector>

namespace AllTimeCurve {

struct Layout {
    double left = 4;
    double width = 0; // the canvas width less 8
    double top = 30;
    double plotH = 0; // the canvas height less 76 (30 above, 46 for labels and tags below)
    std::size_t count = 0;
    double hi = 0;   // the scale's top value, never below 0
    double span = 1; // hi − lo, 1 when that is 1 or less

    double x(std::size_t index) const;
    double y(double value) const;
    // The marker's height for a value: as y(), with the plot at least 1 high.
    double markerY(double value) const;
    bool operator==(const Layout&) const = default;
};

Layout layout(const AllTime::Curve& curve, double width, double height);

// The first index of the largest (smallest) value; none for no values.
std::optional<std::size_t> maxIndex(const std::vector<double>& values);
std::optional<std::size_t> minIndex(const std::vector<double>& values);
std::vector<double> cums(const AllTime::Curve& curve);
// The first point flagged as the peak, else the largest cumulative value.
std::optional<std::size_t> peakIndex(const AllTime::Curve& curve);
// The index of the first point with the same identity.
std::optional<std::size_t> scrubIndex(const AllTime::Curve& curve, const AllTime::Point& point);
// The point nearest the finger's x (the first on ties); none without points or plot width.
std::optional<std::size_t> nearestPoint(const Layout& layout, double fingerX);
// The marker's vertical line from the top edge to the plot's bottom.
QLineF scrubLine(double x, const Layout& layout);
// A day label's centre: follows its day's first point, kept 4 inside both edges.
double dayLabelCenter(double halfWidth, double x, double canvasWidth);

} // namespace AllTimeCurve
