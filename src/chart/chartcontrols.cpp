#include "chart/chartcontrols.h"

#include "chart/chartframe.h"
#include "ui/palette.h"
#include "ui/scaledfontsize.h"

#include <algorithm>
#include <cmath>

namespace ChartControls {

namespace {

// The chips' text size before the text-size setting: the fitting estimates every text at it.
constexpr double estimateSize = 12.5;
constexpr double autoButton = 40;
constexpr double gaps = 16; // two gaps of 8 in the second row
constexpr double sideRoom = 28;

const std::array<QString, 3>& panelTitles() {
    static const std::array<QString, 3> titles{QStringLiteral("Объём"), QStringLiteral("Дельта"),
                                               QStringLiteral("Выкл")};
    return titles;
}

} // namespace

const std::array<WindowChoice, 6>& windows() {
    static const std::array<WindowChoice, 6> table{{
        {15, QStringLiteral("15м")},
        {30, QStringLiteral("30м")},
        {60, QStringLiteral("1ч")},
        {240, QStringLiteral("4ч")},
        {720, QStringLiteral("12ч")},
        {1440, QStringLiteral("24ч")},
    }};
    return table;
}

std::optional<int> windowIndex(int effectiveWindow) {
    const auto& table = windows();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].bars == effectiveWindow)
            return int(i);
    return std::nullopt;
}

QString windowAccessibleName(int index) {
    const auto& table = windows();
    if (index < 0 || std::size_t(index) >= table.size())
        return {};
    return QStringLiteral("Окно ") + table[std::size_t(index)].label;
}

QString panelAccessibleName(const QString& title) {
    return QStringLiteral("Панель: ") + title;
}

double stackedHeight(bool showTradesToggle, bool tradesInRow, bool levelsBelow) {
    constexpr double row = 40;
    constexpr double spacing = 8;
    const int rows = 2 + (levelsBelow ? 1 : 0) + (showTradesToggle && !tradesInRow ? 1 : 0);
    return rows * row + (rows - 1) * spacing;
}

Fit fit(int count, double width, double textRatio) {
    const double size = scaledFontSize(estimateSize, textRatio);
    Fit out;
    out.rowWidth = std::max(std::max(width, 0.0) - sideRoom, 0.0);
    out.windowSegmentWidth =
        (out.rowWidth - 4 - windowSpacing * std::max(count - 1, 0)) / std::max(count, 1);
    out.autoWidth = autoButton;

    const auto attempt = [&](const QString& title, double pad) {
        std::array<double, 3> segments{};
        double panel = 4;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            segments[i] = ChartLayout::textWidth(panelTitles()[i], size) + 2 * pad;
            panel += segments[i];
        }
        const double levels = ChartLayout::textWidth(title, size) + 2 * pad;
        if (out.rowWidth - 1 < panel + autoButton + levels + gaps)
            return false;
        out.panelSegmentWidths = segments;
        out.levelsWidth = levels;
        out.levelsTitle = title;
        out.levelsPad = pad;
        // The trades button at its own padding of 9, with room to spare for the real text.
        const double trades = ChartLayout::textWidth(QStringLiteral("Сделки"), size) + 26;
        out.tradesInRow = out.rowWidth - 1 >= panel + autoButton + levels + gaps + 8 + trades;
        return true;
    };
    for (const QString& title : {QStringLiteral("Все уровни"), QStringLiteral("Уровни")})
        for (double pad : {12.0, 11.0, 10.0})
            if (attempt(title, pad))
                return out;

    // The levels button would not be whole beside the picker: it goes to a row of its own with
    // its full title, and Auto with it when the picker leaves no room for Auto either.
    out.levelsBelow = true;
    const auto panelWidth = [&](double pad) {
        double panel = 4;
        for (std::size_t i = 0; i < out.panelSegmentWidths.size(); ++i) {
            out.panelSegmentWidths[i] = ChartLayout::textWidth(panelTitles()[i], size) + 2 * pad;
            panel += out.panelSegmentWidths[i];
        }
        return panel;
    };
    const auto pickerFits = [&](double pad, bool withAuto) {
        return out.rowWidth - 1 >= panelWidth(pad) + (withAuto ? autoButton + 8 : 0);
    };
    out.autoBelow = !pickerFits(10, true);
    for (double pad : {12.0, 11.0, 10.0})
        if (pickerFits(pad, !out.autoBelow))
            break;
    out.levelsPad = 12;
    out.levelsTitle = QStringLiteral("Все уровни");
    const double autoPart = out.autoBelow ? autoButton + 8 : 0;
    if (out.rowWidth - 1 < autoPart + ChartLayout::textWidth(out.levelsTitle, size) + 24)
        out.levelsTitle = QStringLiteral("Уровни");
    out.levelsWidth = ChartLayout::textWidth(out.levelsTitle, size) + 24;
    const double trades = ChartLayout::textWidth(QStringLiteral("Сделки"), size) + 26;
    out.tradesInRow = out.rowWidth - 1 >= autoPart + out.levelsWidth + 8 + trades;
    return out;
}

double autoIconOnlyWidth() {
    return autoButton;
}

namespace {

// What the landscape header shaped as `row` lacks for the name. The header's layout gives each
// of its parts its width rounded up to a whole point (the back button, the controls as a whole)
// and the name a text item's whole points; the rest is the name's.
double lackFor(const LandscapeRow& row, const LandscapeWidths& w) {
    constexpr double spacing = 8;
    const double count = double(windows().size());
    const double segment = windowSegment(row.windowSegmentWidth, w.widestWindowLabel).width;
    const double picker = 4 + count * segment + (count - 1) * windowSpacing;
    const double controls = picker + spacing + (row.autoIconOnly ? autoButton : w.autoWidth) +
                            spacing + w.levelsWidth +
                            (row.tradesInHeader ? spacing + w.tradesWidth : 0);
    return std::ceil(row.backIconOnly ? w.backIconWidth : w.backWidth) + std::ceil(w.title) +
           row.gap + std::ceil(controls) - w.room;
}

// The gap before the one-row controls, then their window segments, give what the name lacks;
// what is still lacking.
double narrowRow(LandscapeRow& row, const LandscapeWidths& w) {
    row.gap = landscapeGap;
    row.windowSegmentWidth = rowWindowSegment;
    double lack = lackFor(row, w);
    if (lack <= 0)
        return lack;
    row.gap = landscapeGap - std::min(std::ceil(lack), landscapeGap);
    lack = lackFor(row, w);
    const double natural = windowSegment(rowWindowSegment, w.widestWindowLabel).width;
    const double least = windowSegment(0, w.widestWindowLabel).width;
    if (lack <= 0 || least >= natural)
        return lack;
    // Alike, by whole points.
    row.windowSegmentWidth = std::max(least, std::floor(natural - lack / double(windows().size())));
    return lackFor(row, w);
}

} // namespace

LandscapeRow landscapeRow(const LandscapeWidths& w) {
    LandscapeRow out;
    if (lackFor(out, w) <= 0)
        return out;
    out.tradesInHeader = false;
    if (lackFor(out, w) <= 0)
        return out;
    out.autoIconOnly = true;
    // Where the gap and the segments cannot make room, the back button's title goes, and they
    // give only what the name still lacks.
    if (narrowRow(out, w) > 0) {
        out.backIconOnly = true;
        narrowRow(out, w);
    }
    return out;
}

double panelDefaultSegmentWidth(const QString& title) {
    return ChartLayout::textWidth(title, estimateSize) + 24;
}

WindowSegment windowSegment(double given, double widestLabel) {
    WindowSegment out;
    out.width = std::max({given, widestLabel * windowLabelShrink + windowLabelGap, 0.0});
    out.labelWidth = std::max(out.width - windowLabelGap, 0.0);
    out.spacing = windowSpacing;
    return out;
}

ChipLook chipLook(bool on, ThemeID theme) {
    ChipLook look;
    look.foreground = on ? Palette::highlight(theme) : Palette::textSecondary(theme);
    if (on) {
        look.background = Palette::accent(theme);
        look.background.setAlphaF(theme == ThemeID::day ? 0.13f : 0.15f);
    } else {
        look.background = Palette::raised(theme);
    }
    return look;
}

double chipPadding(std::optional<double> width, bool iconOnly, double pad) {
    if (!width)
        return 9;
    return iconOnly ? 0 : pad;
}

} // namespace ChartControls
