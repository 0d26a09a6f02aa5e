/*
 * Turns a level or order kind and a theme into a colour, keeping no state; except for VAH's two
 * fixed colours, every result comes from Palette, so changes there carry through.
 */
#include "chart/chartcolors.h"

#include "ui/palette.h"

QColor vahColor(ThemeID theme) {
    return theme == ThemeID::day ? QColor(0x7B, 0x4F, 0xD6) : QColor(0xC3, 0x9B, 0xFF);
}

QColor color(ChartLevelKind kind, ThemeID theme) {
    switch (kind) {
    case ChartLevelKind::vah:
        return vahColor(theme);
    case ChartLevelKind::poc:
        return Palette::highlight(theme);
    case ChartLevelKind::val:
        return Palette::cyan(theme);
    case ChartLevelKind::long_:
        return Palette::positive(theme);
    case ChartLevelKind::short_:
        return Palette::negative(theme);
    }
    // Reached only by a kind outside the cases above; without it the function would end with no
    // return value.
    return Palette::muted(theme);
}

QColor color(ChartOrderKind kind, ThemeID theme) {
    switch (kind) {
    case ChartOrderKind::entry:
        return Palette::blue(theme);
    case ChartOrderKind::stop:
        return Palette::negative(theme);
    case ChartOrderKind::target:
        return Palette::positive(theme);
    case ChartOrderKind::trail:
        return Palette::warning(theme);
    case ChartOrderKind::stopInit:
        return Palette::muted(theme);
    }
    // An unlisted kind looks the same as stopInit.
    return Palette::muted(theme);
}
