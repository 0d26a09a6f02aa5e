#pragma once

#include "ui/themeid.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

// The chart's buttons: the window table, how the stacked controls share a width, and the look
// of a chip. They act only on the chart's own view state and the pane preference.
namespace ChartControls {

struct WindowChoice {
    int bars;
    QString label;
};

// The six windows, in segment order.
const std::array<WindowChoice, 6>& windows();

// The segment of an effective window; none when the window is not one of the six.
std::optional<int> windowIndex(int effectiveWindow);

// "Окно 15м" and "Панель: Объём": what assistive technologies read for a segment.
QString windowAccessibleName(int index);
QString panelAccessibleName(const QString& title);

// How high the stacked controls are: two rows, a third for the levels button below the pane
// picker, and one more for the trades button on its own.
double stackedHeight(bool showTradesToggle, bool tradesInRow = false, bool levelsBelow = false);

// Widths of the stacked form for `count` windows in `width` offered points, its texts at the
// text-size `textRatio`: the pane picker, Auto and levels share the second row; where the levels
// button would not be whole there, it moves to a row of its own below (and Auto with it when
// Auto does not fit beside the picker either), so every button stays whole.
struct Fit {
    Q_GADGET
    Q_PROPERTY(double rowWidth MEMBER rowWidth)
    Q_PROPERTY(double windowSegmentWidth MEMBER windowSegmentWidth)
    Q_PROPERTY(double volumeWidth READ volumeWidth)
    Q_PROPERTY(double deltaWidth READ deltaWidth)
    Q_PROPERTY(double offWidth READ offWidth)
    Q_PROPERTY(double autoWidth MEMBER autoWidth)
    Q_PROPERTY(double levelsWidth MEMBER levelsWidth)
    Q_PROPERTY(QString levelsTitle MEMBER levelsTitle)
    Q_PROPERTY(double levelsPad MEMBER levelsPad)
    Q_PROPERTY(bool tradesInRow MEMBER tradesInRow)
    Q_PROPERTY(bool levelsBelow MEMBER levelsBelow)
    Q_PROPERTY(bool autoBelow MEMBER autoBelow)

public:
    double rowWidth = 0;
    // Negative below 52 offered points: callers draw such a width as zero.
    double windowSegmentWidth = 0;
    std::array<double, 3> panelSegmentWidths{}; // "Объём", "Дельта", "Выкл"
    double autoWidth = 40;
    double levelsWidth = 0;
    QString levelsTitle;
    double levelsPad = 0;
    // The trades button fits at the end of the levels button's row: no row of its own.
    bool tradesInRow = false;
    bool levelsBelow = false;
    bool autoBelow = false;

    double volumeWidth() const { return panelSegmentWidths[0]; }
    double deltaWidth() const { return panelSegmentWidths[1]; }
    double offWidth() const { return panelSegmentWidths[2]; }
    // The whole form's height, with or without the trades button.
    Q_INVOKABLE double height(bool showTradesToggle) const {
        return stackedHeight(showTradesToggle, tradesInRow, levelsBelow);
    }
    bool operator==(const Fit&) const = default;
};

Fit fit(int count, double width, double textRatio = 1);

// The one-row controls' window segments as given, before they give way.
inline constexpr double rowWindowSegment = 34;
// In the full-screen chart's landscape header, beyond its spacing: the spacer before the one-row
// controls and the spacing after it.
inline constexpr double landscapeGap = 16;

// What the full-screen chart's landscape header shares out, at natural widths: its room (less
// its margins and spacings), the back button with its title and with its chevron alone, the
// instrument's name, the Auto, levels and trades buttons each with its title, and the widest
// window label at full size.
struct LandscapeWidths {
    double room = 0;
    double backWidth = 0;
    double backIconWidth = 0;
    double title = 0;
    double autoWidth = 0;
    double levelsWidth = 0;
    double tradesWidth = 0;
    double widestWindowLabel = 0;
};

// How the landscape header holds the instrument's name whole beside the back button and the
// one-row controls: they give way first, one step at a time and each only when the steps before
// leave too little: the trades button moves down to the strip row; the Auto button shows only
// its icon; the gap before the controls narrows, to none; the window segments narrow alike, to
// the least that keeps their labels apart; where those two cannot make room, the back button
// shows only its chevron and they give only what the name still lacks. Each part is counted in
// the whole points the header lays it out in. Only a name wider than all of that leaves ends in
// an ellipsis. (The subtitle gives way before any of them: it is not counted.) Large text on a
// small phone turned would otherwise push the plot past the window's edge, or cut «MGC» to «M…».
struct LandscapeRow {
    Q_GADGET
    Q_PROPERTY(bool tradesInHeader MEMBER tradesInHeader)
    Q_PROPERTY(bool autoIconOnly MEMBER autoIconOnly)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double windowSegmentWidth MEMBER windowSegmentWidth)
    Q_PROPERTY(bool backIconOnly MEMBER backIconOnly)

public:
    bool tradesInHeader = true;
    bool autoIconOnly = false;
    double gap = landscapeGap;
    // Given to each window segment (see windowSegment).
    double windowSegmentWidth = rowWindowSegment;
    bool backIconOnly = false;
    bool operator==(const LandscapeRow&) const = default;
};

// The Auto button's width showing only its icon.
double autoIconOnlyWidth();
LandscapeRow landscapeRow(const LandscapeWidths& widths);

// The pane picker's own width of a segment when it is given none.
double panelDefaultSegmentWidth(const QString& title);

// A window segment as drawn: its width, its label's room, which keeps a gap to the next
// label, and the space between two segments. A label wider than its room shrinks (to 0.85 of
// its size); where even that would not keep the gap, the segment is wider than it was given, so
// labels never run together.
struct WindowSegment {
    Q_GADGET
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(double labelWidth MEMBER labelWidth)
    Q_PROPERTY(double spacing MEMBER spacing)

public:
    double width = 0;
    double labelWidth = 0;
    double spacing = 0;
    bool operator==(const WindowSegment&) const = default;
};

// The least room in a window segment beside its label (half on each side), and the smallest a
// label shrinks to.
inline constexpr double windowLabelGap = 6;
inline constexpr double windowLabelShrink = 0.85;
// Between two window segments: the keyboard's ring (two strokes of 2) lies there, outside its
// segment, clear of its own label as of the neighbour's; inside, it would touch its label.
inline constexpr double windowSpacing = 4;

// For a segment `given` points wide (none below zero) whose widest label is `widestLabel` wide
// at full size.
WindowSegment windowSegment(double given, double widestLabel);

// A chip's colours in a theme: highlighted or not.
struct ChipLook {
    Q_GADGET
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(QColor background MEMBER background)

public:
    QColor foreground;
    QColor background;
    bool operator==(const ChipLook&) const = default;
};

ChipLook chipLook(bool on, ThemeID theme);

// A chip's horizontal padding: 9 at its natural width, none for a fixed icon-only chip, else
// the caller's.
double chipPadding(std::optional<double> width, bool iconOnly, double pad);

} // namespace ChartControls
