#pragma once

#include "ui/themeid.h"

#include <QColor>
#include <QString>

#include <optional>

// Every colour a screen draws: a named row with one opaque colour per theme, a colour derived
// from the theme, or a colour text from the server adapted to the theme. Every lookup names its
// theme, so what paints one follows its own theme input; nothing is cached.
namespace Palette {

enum class Row {
    blue,
    accent,
    positive,
    negative,
    textSecondary,
    textPrimary,
    muted,
    background,
    warning,
    onAccent,
    raised,
    card,
    cardRaised,
    highlight,
    cyan,
    barBackground,
    bodyText,
    sheetBackground,
};

// The row's 0xRRGGBB value in the theme's column.
unsigned rgb(Row row, ThemeID theme);
QColor color(Row row, ThemeID theme);

QColor blue(ThemeID theme);
QColor accent(ThemeID theme);
QColor positive(ThemeID theme);
QColor negative(ThemeID theme);
QColor textSecondary(ThemeID theme);
QColor textPrimary(ThemeID theme);
QColor muted(ThemeID theme);
QColor background(ThemeID theme);
QColor warning(ThemeID theme);
QColor onAccent(ThemeID theme);
// Fills sitting on a card: segmented-control tracks, stat tiles, grouped rows.
QColor raised(ThemeID theme);
QColor card(ThemeID theme);
// The selected segment and the chart's read-out boxes.
QColor cardRaised(ThemeID theme);
QColor highlight(ThemeID theme);
QColor cyan(ThemeID theme);
QColor barBackground(ThemeID theme);
QColor bodyText(ThemeID theme);
QColor sheetBackground(ThemeID theme);

// Translucent ink: white on the dark themes, #1A1408 on day, at `opacity`.
QColor overlay(double opacity, ThemeID theme);
QColor divider(ThemeID theme);
QColor cardStroke(ThemeID theme);
QColor gridLine(ThemeID theme);
QColor track(ThemeID theme);
QColor faintFill(ThemeID theme);
QColor muteFill(ThemeID theme);
QColor buttonFill(ThemeID theme);
// The backdrop behind a sheet: black, so it dims the page in every theme (a light ink would
// wash a dark page out instead).
QColor scrim(ThemeID theme);
// The gold accents of the trade scale bar.
QColor gold(ThemeID theme);

// The keyboard's focus ring is two strokes side by side: the outer one in the highlight stands
// out from the page, the inner one in the page's colour from a filled control (the gold accent
// buttons, on which a gold ring would vanish), and the two from each other.
QColor focusRing(ThemeID theme);
QColor focusRingInner(ThemeID theme);

// The relative luminance of an opaque colour, as the accessibility guidelines define it, and
// the contrast ratio of two opaque colours (1 to 21).
double luminance(const QColor& color);
double contrast(const QColor& a, const QColor& b);
// `top` (translucent, or not) drawn over the opaque `below`: the opaque colour shown.
QColor over(const QColor& top, const QColor& below);
// True when a ring of the two strokes stands out from `against` (a control's fill, the page
// around it) at 3:1: the strokes stand apart from each other, and one of them from `against`.
bool ringStandsOut(const QColor& outer, const QColor& inner, const QColor& against);

// Positive above zero, negative below, primary text for zero, missing or non-finite values.
QColor pnl(std::optional<double> value, ThemeID theme);

// A server colour text "#RRGGBB" (blanks and tabs around it allowed), darkened to 0.62 of each
// channel on day; the fallback when the text is missing or not six hexadecimal digits.
QColor fromHex(const std::optional<QString>& text, const QColor& fallback, ThemeID theme);

} // namespace Palette
