#pragma once

#include "interpret/waitlevel.h"
#include "ui/themeid.h"

#include <QColor>
#include <QString>

#include <optional>

// Every colour a screen draws: a named row with one opaque colour per theme, a colour derived
// from the theme, or a colour text from the server adapted to the theme. Lookups read the
// current theme unless a theme is passed; nothing is cached.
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
QColor color(Row row, ThemeID theme = currentTheme());

QColor blue(ThemeID theme = currentTheme());
QColor accent(ThemeID theme = currentTheme());
QColor positive(ThemeID theme = currentTheme());
QColor negative(ThemeID theme = currentTheme());
QColor textSecondary(ThemeID theme = currentTheme());
QColor textPrimary(ThemeID theme = currentTheme());
QColor muted(ThemeID theme = currentTheme());
QColor background(ThemeID theme = currentTheme());
QColor warning(ThemeID theme = currentTheme());
QColor onAccent(ThemeID theme = currentTheme());
// Fills sitting on a card: segmented-control tracks, stat tiles, grouped rows.
QColor raised(ThemeID theme = currentTheme());
QColor card(ThemeID theme = currentTheme());
// The selected segment and the chart's read-out boxes.
QColor cardRaised(ThemeID theme = currentTheme());
QColor highlight(ThemeID theme = currentTheme());
QColor cyan(ThemeID theme = currentTheme());
QColor barBackground(ThemeID theme = currentTheme());
QColor bodyText(ThemeID theme = currentTheme());
QColor sheetBackground(ThemeID theme = currentTheme());

// Translucent ink: white on the dark themes, #1A1408 on day, at `opacity`.
QColor overlay(double opacity, ThemeID theme = currentTheme());
QColor divider(ThemeID theme = currentTheme());
QColor cardStroke(ThemeID theme = currentTheme());
QColor gridLine(ThemeID theme = currentTheme());
QColor track(ThemeID theme = currentTheme());
QColor faintFill(ThemeID theme = currentTheme());
QColor muteFill(ThemeID theme = currentTheme());
QColor buttonFill(ThemeID theme = currentTheme());
// The backdrop behind a sheet: black, so it dims the page in every theme (a light ink would
// wash a dark page out instead).
QColor scrim(ThemeID theme = currentTheme());
// The gold accents of the trade scale bar.
QColor gold(ThemeID theme = currentTheme());

// Positive above zero, negative below, primary text for zero, missing or non-finite values.
QColor pnl(std::optional<double> value, ThemeID theme = currentTheme());

// The colour of a waiting distance: near → positive, gold → accent, muted or none → muted.
QColor deltaToneColor(std::optional<WaitLevel::DeltaTone> tone, ThemeID theme = currentTheme());

// A server colour text "#RRGGBB" (blanks and tabs around it allowed), darkened to 0.62 of each
// channel on day; the fallback when the text is missing or not six hexadecimal digits.
QColor fromHex(const std::optional<QString>& text, const QColor& fallback,
               ThemeID theme = currentTheme());

} // namespace Palette
