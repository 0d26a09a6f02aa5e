/*
 * Turns a role and a theme into a colour. The named lookups read one table by row and column,
 * while the tinted fills and strokes go through overlay, whose ink and opacity depend on whether
 * the theme is light. The measuring functions build on each other: luminance feeds contrast, and
 * contrast feeds ringStandsOut. A colour text passes through trimming, parseHex6 and, on a light
 * theme, dayChannel. No function keeps state, so a result depends on its arguments alone.
 */
#include "ui/palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Palette {

namespace {

using Columns = std::array<unsigned, 4>;

// One row per role, columns in ThemeID order: gold, night, day, graphite.
constexpr std::array<Columns, 18> rows{{
    {0x7FA8FF, 0x7FA8FF, 0x2650AD, 0x8FB4FF}, // blue
    {0xE2B14A, 0xE2B14A, 0x8A6410, 0xC9CED8}, // accent
    {0x3ED598, 0x3ED598, 0x0A6B48, 0x4FD8A0}, // positive
    {0xFF6B6B, 0xFF6B6B, 0xB52626, 0xFF7A7A}, // negative
    {0xAAB4C8, 0xB3B6C0, 0x4F4838, 0xBFC3CB}, // textSecondary
    {0xF3F5FA, 0xF5F5F7, 0x201C14, 0xF2F3F5}, // textPrimary
    {0x7C88A1, 0x80848F, 0x6F6753, 0x9097A2}, // muted
    {0x050D1E, 0x000000, 0xF5EFE3, 0x16171A}, // background
    {0xFF9F0A, 0xFF9F0A, 0x9A5200, 0xFFA733}, // warning
    {0x050D1E, 0x000000, 0xFFFFFF, 0x16171A}, // onAccent
    {0x142443, 0x181A1F, 0xEEE6D5, 0x2B2E34}, // raised
    {0x0D1A33, 0x0E0F12, 0xFFFCF6, 0x212328}, // card
    {0x2B3D63, 0x2E3139, 0xFFFCF6, 0x40444C}, // cardRaised
    {0xF3CF7A, 0xF3CF7A, 0x6B4C06, 0xE6E9EF}, // highlight
    {0x64D2FF, 0x64D2FF, 0x06607F, 0x6FD3FF}, // cyan
    {0x091226, 0x000000, 0xFAF6EC, 0x131417}, // barBackground
    {0xD8DEEA, 0xDADDE4, 0x3A3326, 0xDDE0E6}, // bodyText
    {0x0F1C37, 0x0C0D10, 0xFAF6EC, 0x1D1F23}, // sheetBackground
}};

// One byte per channel, red highest: 0xE2B14A gives 226, 177 and 74. Bits above the 24th are
// masked away and the alpha is full.
QColor opaque(unsigned value) {
    return QColor::fromRgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

// Opacity of an overlay that differs between day and the dark themes.
QColor ink(ThemeID theme, double dark, double day) {
    // The dark opacity comes first in the parameters: divider passes 0.08 and 0.12, so a light
    // theme gets 0.12.
    return overlay(isLight(theme) ? day : dark, theme);
}

bool isBlank(QChar c) {
    // Separator_Space covers the no-break space too, but not line breaks: "#112233" with a newline
    // behind it stays seven characters long after the "#" and ends in fromHex's fallback.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// Takes ASCII characters only, so digits of other scripts give no value.
std::optional<unsigned> hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return std::nullopt;
}

// Radix-16 reading of the six characters as the platform's integer parser does it: one
// leading "+" allowed, a leading "-" only before digits that are all zero.
std::optional<unsigned> parseHex6(QStringView text) {
    bool negative = false;
    if (text.startsWith(u'+') || text.startsWith(u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
        // Without this a lone sign would skip the loop and read as 0.
        if (text.isEmpty())
            return std::nullopt;
    }
    unsigned value = 0;
    for (const QChar c : text) {
        const auto digit = hexDigit(c);
        if (!digit)
            return std::nullopt;
        // Six digits stay within 24 bits, so the caller's length check also keeps this from
        // wrapping.
        value = value * 16 + *digit;
    }
    // The sign uses up one of the six places: "+12345" reads as 0x012345, "-00000" as 0, and
    // "-00001" is refused.
    if (negative && value != 0)
        return std::nullopt;
    return value;
}

int dayChannel(unsigned channel) {
    // 255 becomes 158 and 100 becomes 62; a channel within 0 to 255 cannot leave that range.
    return static_cast<int>(std::round(channel * 0.62));
}

} // namespace

// Both enums serve as plain indexes, without a range check. The table's rows must therefore keep
// the order of Row and its columns that of ThemeID; a role added in the middle of one list only
// would shift the colours of those after it.
unsigned rgb(Row row, ThemeID theme) {
    return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(theme)];
}

QColor color(Row row, ThemeID theme) {
    return opaque(rgb(row, theme));
}

QColor blue(ThemeID theme) {
    return color(Row::blue, theme);
}
QColor accent(ThemeID theme) {
    return color(Row::accent, theme);
}
QColor positive(ThemeID theme) {
    return color(Row::positive, theme);
}
QColor negative(ThemeID theme) {
    return color(Row::negative, theme);
}
QColor textSecondary(ThemeID theme) {
    return color(Row::textSecondary, theme);
}
QColor textPrimary(ThemeID theme) {
    return color(Row::textPrimary, theme);
}
QColor muted(ThemeID theme) {
    return color(Row::muted, theme);
}
QColor background(ThemeID theme) {
    return color(Row::background, theme);
}
QColor warning(ThemeID theme) {
    return color(Row::warning, theme);
}
QColor onAccent(ThemeID theme) {
    return color(Row::onAccent, theme);
}
QColor raised(ThemeID theme) {
    return color(Row::raised, theme);
}
QColor card(ThemeID theme) {
    return color(Row::card, theme);
}
QColor cardRaised(ThemeID theme) {
    return color(Row::cardRaised, theme);
}
QColor highlight(ThemeID theme) {
    return color(Row::highlight, theme);
}
QColor cyan(ThemeID theme) {
    return color(Row::cyan, theme);
}
QColor barBackground(ThemeID theme) {
    return color(Row::barBackground, theme);
}
QColor bodyText(ThemeID theme) {
    return color(Row::bodyText, theme);
}
QColor sheetBackground(ThemeID theme) {
    return color(Row::sheetBackground, theme);
}

// The opacity is a fraction from 0 to 1.
QColor overlay(double opacity, ThemeID theme) {
    QColor c = isLight(theme) ? opaque(0x1A1408) : opaque(0xFFFFFF);
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

QColor divider(ThemeID theme) {
    return ink(theme, 0.08, 0.12);
}
QColor cardStroke(ThemeID theme) {
    return ink(theme, 0.06, 0.10);
}
QColor gridLine(ThemeID theme) {
    return ink(theme, 0.06, 0.08);
}
QColor track(ThemeID theme) {
    return ink(theme, 0.08, 0.10);
}
QColor faintFill(ThemeID theme) {
    return ink(theme, 0.04, 0.05);
}
// This fill and the next use one opacity for every theme, so they skip ink.
QColor muteFill(ThemeID theme) {
    return overlay(0.07, theme);
}
QColor buttonFill(ThemeID theme) {
    return overlay(0.10, theme);
}

QColor scrim(ThemeID theme) {
    QColor c = Qt::black;
    // A dark page needs more of it to read as dimmed.
    c.setAlphaF(isLight(theme) ? 0.3f : 0.5f);
    return c;
}

// Differs from accent, whose graphite column is 0xC9CED8: here every theme that is not light gets
// 0xE2B14A.
QColor gold(ThemeID theme) {
    return opaque(isLight(theme) ? 0xC4921A : 0xE2B14A);
}

QColor focusRing(ThemeID theme) {
    return highlight(theme);
}
QColor focusRingInner(ThemeID theme) {
    return background(theme);
}

double luminance(const QColor& color) {
    // Undoes the sRGB curve, which is a straight line near black and a power above it. The weights
    // below add up to 1, so white gives 1 and black 0.
    const auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // Colours held in another model, such as HSV, are converted first. Alpha plays no part, so a
    // translucent colour has to go through over before it is measured.
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White and
    // black give 1.05 / 0.05 = 21, equal colours 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor over(const QColor& top, const QColor& below) {
    const QColor t = top.toRgb();
    const QColor b = below.toRgb();
    // The top's alpha is its share of the mix: white at 0.25 over black gives 0.25 in each
    // channel.
    const double a = t.alphaF();
    return QColor::fromRgbF(static_cast<float>(t.redF() * a + b.redF() * (1 - a)),
                            static_cast<float>(t.greenF() * a + b.greenF() * (1 - a)),
                            static_cast<float>(t.blueF() * a + b.blueF() * (1 - a)));
}

bool ringStandsOut(const QColor& outer, const QColor& inner, const QColor& against) {
    constexpr double least = 3.0;
    // One stroke may vanish into the surface if the other shows. White and black strokes on white
    // score 21 between them and 1 and 21 against it, which passes.
    return contrast(outer, inner) >= least &&
           std::max(contrast(outer, against), contrast(inner, against)) >= least;
}

QColor pnl(std::optional<double> value, ThemeID theme) {
    // NaN is unequal to zero and not above it, so without isfinite it would show as a loss.
    if (value && std::isfinite(*value) && *value != 0)
        return *value > 0 ? positive(theme) : negative(theme);
    return textPrimary(theme);
}

QColor fromHex(const std::optional<QString>& text, const QColor& fallback, ThemeID theme) {
    if (!text)
        return fallback;
    QStringView view(*text);
    while (!view.isEmpty() && isBlank(view.front()))
        view = view.mid(1);
    while (!view.isEmpty() && isBlank(view.back()))
        view.chop(1);
    // One "#" goes, and only after the trimming; a second one, or a blank behind it, fails later
    // as a digit.
    if (view.startsWith(u'#'))
        view = view.mid(1);
    if (view.size() != 6)
        return fallback;
    const auto value = parseHex6(view);
    if (!value)
        return fallback;
    const unsigned r = (*value >> 16) & 0xFF;
    const unsigned g = (*value >> 8) & 0xFF;
    const unsigned b = *value & 0xFF;
    // Only a parsed colour is darkened, the fallback is returned as given. "#FF8000" becomes 158,
    // 79, 0 here.
    if (isLight(theme))
        return QColor::fromRgb(dayChannel(r), dayChannel(g), dayChannel(b));
    return QColor::fromRgb(r, g, b);
}

} // namespace Palette
