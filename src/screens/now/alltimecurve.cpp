/*
 * Maps a curve of running totals onto a canvas and a finger position back to a point. layout fixes
 * the scale once from the curve and the canvas size; the drawing coordinates and the finger lookup
 * both use that Layout, so they agree on where each point lies. After the curve or the size
 * changes, a new Layout is needed.
 */
#include "screens/now/alltimecurve.h"

#include <algorithm>
#include <cmath>

namespace AllTimeCurve {

// Points are spaced evenly by index, not by time: 5 points over a width of 400 lie 100 apart. A
// single point sits in the middle, which also avoids dividing by zero.
double Layout::x(std::size_t index) const {
    if (count <= 1)
        return left + width / 2;
    return left + width * double(index) / double(count - 1);
}

double Layout::y(double value) const {
    return top + plotH * (hi - value) / span;
}

// Unlike y, this uses a plot height of at least 1, so on a canvas 70 high, where plotH is -6, the
// marker's scale does not turn upside down.
double Layout::markerY(double value) const {
    return top + std::max(plotH, 1.0) * (hi - value) / span;
}

Layout layout(const AllTime::Curve& curve, double width, double height) {
    Layout l;
    l.width = width - 8;
    l.plotH = height - 76;
    l.count = curve.points.size();
    // Both start at 0, so the zero level is always in range: totals of 5 and 12 give a span of 12,
    // -3 and 4 give 7.
    double hi = 0;
    double lo = 0;
    for (const AllTime::Point& point : curve.points) {
        hi = std::max(hi, point.cum);
        lo = std::min(lo, point.cum);
    }
    l.hi = hi;
    // The span never drops below 1, so a flat or empty curve does not divide by zero.
    l.span = hi - lo <= 1 ? 1 : hi - lo;
    return l;
}

std::optional<std::size_t> maxIndex(const std::vector<double>& values) {
    if (values.empty())
        return std::nullopt;
    std::size_t best = 0;
    // The strict comparison keeps the first of equal values.
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i] > values[best])
            best = i;
    return best;
}

std::optional<std::size_t> minIndex(const std::vector<double>& values) {
    if (values.empty())
        return std::nullopt;
    std::size_t best = 0;
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i] < values[best])
            best = i;
    return best;
}

std::vector<double> cums(const AllTime::Curve& curve) {
    std::vector<double> values;
    values.reserve(curve.points.size());
    for (const AllTime::Point& point : curve.points)
        values.push_back(point.cum);
    return values;
}

// A point already flagged as the peak wins; the largest total is only the fallback, and an empty
// curve gives nothing.
std::optional<std::size_t> peakIndex(const AllTime::Curve& curve) {
    for (std::size_t i = 0; i < curve.points.size(); ++i)
        if (curve.points[i].isPeak)
            return i;
    return maxIndex(cums(curve));
}

// Matches by id rather than position, so a point kept from an earlier curve can be found at its
// new index.
std::optional<std::size_t> scrubIndex(const AllTime::Curve& curve, const AllTime::Point& point) {
    const QString id = point.id();
    for (std::size_t i = 0; i < curve.points.size(); ++i)
        if (curve.points[i].id() == id)
            return i;
    return std::nullopt;
}

std::optional<std::size_t> nearestPoint(const Layout& layout, double fingerX) {
    if (layout.count == 0 || layout.width <= 0)
        return std::nullopt;
    std::size_t best = 0;
    double bestDistance = std::abs(layout.x(0) - fingerX);
    for (std::size_t i = 1; i < layout.count; ++i) {
        const double distance = std::abs(layout.x(i) - fingerX);
        // On a tie the earlier point stays: with two points, a finger exactly midway picks index
        // 0.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

QLineF scrubLine(double x, const Layout& layout) {
    return QLineF(x, 0, x, layout.top + layout.plotH);
}

double dayLabelCenter(double halfWidth, double x, double canvasWidth) {
    // Keeps a label 4 inside both edges: with a half width of 20 on a canvas of 100, the centre
    // stays within 24 to 76. If the canvas is too narrow for both margins, the left one wins.
    return std::min(std::max(halfWidth + 4, canvasWidth - 4 - halfWidth),
                    std::max(halfWidth + 4, x));
}

} // namespace AllTimeCurve
