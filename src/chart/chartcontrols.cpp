#include "chart/chartcontrols.h"

#include "chart/chartframe.h"
#include "ui/palette.h"

#include <algorithm>

namespace ChartControls {

namespace {

// The fitting estimates every text at this size, whatever the text-size setting.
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

double stackedHeight(bool showTradesToggle, bool tradesInRow) {
    return showTradesToggle && !tradesInRow ? 136 : 88;
}

Fit fit(int count, double width) {
    Fit out;
    out.rowWidth = std::max(std::max(width, 0.0) - sideRoom, 0.0);
    out.windowSegmentWidth = (out.rowWidth - 4) / std::max(count, 1);
    out.autoWidth = autoButton;

    const auto attempt = [&](const QString& title, double pad) {
        std::array<double, 3> segments{};
        double panel = 4;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            segments[i] = ChartLayout::textWidth(panelTitles()[i], estimateSize) + 2 * pad;
            panel += segments[i];
        }
        const double levels = ChartLayout::textWidth(title, estimateSize) + 2 * pad;
        if (out.rowWidth - 1 < panel + autoButton + levels + gaps)
            return false;
        out.panelSegmentWidths = segments;
        out.levelsWidth = levels;
        out.levelsTitle = title;
        out.levelsPad = pad;
        // The trades button at its own padding of 9, with room to spare for the real text.
        const double trades = ChartLayout::textWidth(QStringLiteral("Сделки"), estimateSize) + 26;
        out.tradesInRow = out.rowWidth - 1 >= panel + autoButton + levels + gaps + 8 + trades;
        return true;
    };
    for (const QString& title : {QStringLiteral("Все уровни"), QStringLiteral("Уровни")})
        for (double pad : {12.0, 11.0, 10.0})
            if (attempt(title, pad))
                return out;

    // Nothing fits: the narrowest segments, and the levels button takes what is left.
    double panel = 4;
    for (std::size_t i = 0; i < out.panelSegmentWidths.size(); ++i) {
        out.panelSegmentWidths[i] = ChartLayout::textWidth(panelTitles()[i], estimateSize) + 20;
        panel += out.panelSegmentWidths[i];
    }
    out.levelsTitle = QStringLiteral("Уровни");
    out.levelsPad = 10;
    out.levelsWidth = std::max(out.rowWidth - panel - autoButton - gaps, 0.0);
    return out;
}

double autoIconOnlyWidth() {
    return autoButton;
}

LandscapeRow landscapeRow(double room, double rowWidth, double tradesWidth) {
    constexpr double spacing = 8;
    LandscapeRow out;
    if (rowWidth <= room)
        return out;
    out.tradesInHeader = false;
    const double withoutTrades = rowWidth - tradesWidth - spacing;
    out.autoIconOnly = withoutTrades > room;
    return out;
}

double panelDefaultSegmentWidth(const QString& title) {
    return ChartLayout::textWidth(title, estimateSize) + 24;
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
