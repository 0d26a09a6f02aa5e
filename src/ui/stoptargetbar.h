#pragma once

// The trade scale of the position cards and trade views: it measures its width, feeds the
// layout of the previous pass back so labels keep their rows, and turns the layout into the
// placed parts that the view draws (labels, captions, stretches, marks, exit box or arrow).

#include "interpret/tradebarlayout.h"
#include "ui/themeid.h"

#include <QColor>

#include <QString>

#include <optional>
#include <vector>

class StopTargetBar {
public:
    // The width assumed until the view has measured itself.
    static constexpr double initialWidth = 329;
    // Base size of the labels' font, before the user's text size is applied.
    static constexpr double labelFontBase = 12.5;

    // The change key of a layout: the labels' kinds, rows and units and the price unit.
    static QString layoutKey(const TradeBarLayout& layout);

    // One pass of the view: lays `input` out at the current width with font size `fontSize`
    // against the remembered layout, and remembers this layout when its key changed since
    // the previous pass (the first pass only notes its key).
    TradeBarLayout pass(const TradeBarInput& input, double fontSize);

    // A measured width; 0 (the view not laid out yet) is ignored. True when it changed.
    bool measure(double width);

    double barWidth() const { return m_barWidth; }
    const std::optional<TradeBarLayout>& prior() const { return m_prior; }

private:
    double m_barWidth = initialWidth;
    std::optional<TradeBarLayout> m_prior;
    std::optional<QString> m_lastKey;
};

// Where each part of the scale lies, in points from the top-left corner of the view.
namespace TradeBarBody {

enum class Stretch { loss, profit, locked };

struct StretchRect {
    Stretch kind = Stretch::loss;
    QColor color;
    double x = 0;
    double width = 0;
    bool operator==(const StretchRect&) const = default;
};

struct Caption {
    QString text; // "до стопа" or "до цели"
    QColor color;
    double centerX = 0;
    double centerY = 0;
    double opacity = 0.85; // 0 when faded: kept in place, invisible, not spoken
    bool operator==(const Caption&) const = default;
};

struct PlacedLabel {
    TradeBarLabel label;
    bool above = false; // one line above the bar, else title over price under it
    QColor titleColor;
    double centerX = 0;
    double centerY = 0;
    bool operator==(const PlacedLabel&) const = default;
};

// A vertical mark 2 wide and 22 high (solid) or a dashed line of the same span, from y = 2
// in the marks' layer.
struct Mark {
    double x = 0; // centre line
    bool dashed = false;
    QColor color;
    bool operator==(const Mark&) const = default;
};

struct PriceArrow {
    QString symbol;
    double x = 0; // top-left corner of the symbol, in the marks' layer
    double y = 0;
    bool operator==(const PriceArrow&) const = default;
};

struct Geometry {
    double top = 0;    // where the captions' line begins
    double rowH = 0;   // height of one two-line label row
    double barY = 0;   // top of the 10-high bar
    double marksY = 0; // top of the marks' layer
    double height = 0; // the layout's height
    std::vector<PlacedLabel> labels;
    std::vector<Caption> captions;
    std::vector<StretchRect> stretches; // in drawing order
    std::optional<Mark> stopMoved;
    Mark entry;
    std::optional<Mark> breakEven;
    std::optional<Mark> trailArm;         // always dashed
    std::optional<double> exitBoxX;       // left edge of the 14 × 26 box, at the layer's top
    std::optional<PriceArrow> priceArrow; // never together with the exit box
    bool operator==(const Geometry&) const = default;
};

Geometry make(const TradeBarLayout& layout, double width, double fontSize, ThemeID theme);

// The colour of a label's title by its kind.
QColor titleColor(TradeBarKind kind, ThemeID theme);

// The caption's centre: at its mid when given, else at its own end, held 7 pt inside both
// ends with its half width `half`.
double captionCenter(std::optional<double> mid, bool stopSide, double half, double width);

} // namespace TradeBarBody
