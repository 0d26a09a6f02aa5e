/*
 * Answers colour and font-size requests by forwarding them to the palette, tone and scaling
 * helpers, keeping nothing itself but the text ratio. The plain colour getters look the current
 * theme up at the moment of the call, while the functions QML calls with a theme number first turn
 * that number into a valid theme. Switching the theme or the text ratio stores the new value and
 * then emits `changed`, the one notify signal shared by the properties, so bindings re-read them
 * together. The single instance is built on first use and handed to QML without giving up
 * ownership.
 */
#include "ui/theme.h"

#include "ui/insttag.h"
#include "ui/palette.h"
#include "ui/scaledfontsize.h"
#include "ui/tone.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QScreen>

#include <algorithm>
#include <cmath>

Theme* Theme::instance() {
    static Theme* theme = new Theme; // lives for the whole process, like the window
    return theme;
}

// Without the explicit C++ ownership the QML engine would delete the singleton along with itself,
// leaving `instance()` with a dangling pointer.
Theme* Theme::create(QQmlEngine*, QJSEngine*) {
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

int Theme::id() const {
    return int(currentTheme());
}

QString Theme::rawName() const {
    return raw(currentTheme());
}

bool Theme::light() const {
    return isLight(currentTheme());
}

// An unchanged ratio returns early, because `changed` makes every binding on these properties
// re-evaluate, colours included.
void Theme::setTextRatio(double ratio) {
    if (ratio == m_textRatio)
        return;
    m_textRatio = ratio;
    emit changed();
}

// The theme is stored before the signal, since bindings woken by `changed` read it back through
// `currentTheme()`. Only the in-process value is set here; the stored preference is not written.
void Theme::apply(ThemeID theme) {
    if (theme == currentTheme())
        return;
    setCurrentTheme(theme);
    emit changed();
}

double Theme::font(double base) const {
    return scaledFontSize(base, m_textRatio);
}

double Theme::callerFont(double size) const {
    return callerFontSize(size, m_textRatio);
}

double Theme::fontAt(double base, double ratio) const {
    return scaledFontSize(base, ratio);
}

double Theme::callerFontAt(double size, double ratio) const {
    return callerFontSize(size, ratio);
}

// A typographic point is 1/72 inch, so pixels become points by 72 / DPI: a size of 16 gives 12 at
// 96 DPI. With no screen, or a DPI that is not positive, 96 is used, which also avoids a division
// by zero.
double Theme::fixedPt(double size) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return size * 72.0 / (dpi > 0 ? dpi : 96.0);
}

namespace {

ThemeID themeOf(int theme) {
    return themeIDFromIndex(theme);
}

// QML hands a tone as a number; anything else reads as mute.
Tone toneOf(int tone) {
    // The range test relies on `pos` being the first enumerator and `accent` the last; a tone
    // added after `accent` would read as mute until this line follows.
    return tone >= int(Tone::pos) && tone <= int(Tone::accent) ? static_cast<Tone>(tone)
                                                               : Tone::mute;
}

} // namespace

QColor Theme::overlay(double opacity, int theme) const {
    return Palette::overlay(opacity, themeOf(theme));
}

QColor Theme::pnl(const QVariant& value, int theme) const {
    // QML hands undefined or null for a missing value.
    if (!value.isValid() || value.isNull())
        return Palette::pnl(std::nullopt, themeOf(theme));
    // Text that parses as a number counts as that number; a value that doesn't convert is coloured
    // like a missing one.
    bool ok = false;
    const double v = value.toDouble(&ok);
    return Palette::pnl(ok ? std::optional<double>(v) : std::nullopt, themeOf(theme));
}

QColor Theme::tone(int tone, int theme) const {
    return toneColor(toneOf(tone), themeOf(theme));
}

QColor Theme::toneTint(int tone, int theme) const {
    // The `::` is required: inside the class the member of the same name hides the free function,
    // and its int parameters don't accept the scoped enums.
    return ::toneTint(toneOf(tone), themeOf(theme));
}

double Theme::tintOpacity(int theme) const {
    return ::tintOpacity(themeOf(theme));
}

QColor Theme::serverColor(const QVariant& text, int fallbackTone, int theme) const {
    // A missing value is passed on as none rather than as an empty string, and the fallback tone
    // is resolved to a colour up front for `fromHex` to use.
    const std::optional<QString> hex =
        text.isValid() && !text.isNull() ? std::optional<QString>(text.toString()) : std::nullopt;
    return Palette::fromHex(hex, toneColor(toneOf(fallbackTone), themeOf(theme)), themeOf(theme));
}

QColor Theme::instrument(const QString& code, int theme) const {
    return InstTag::color(code, themeOf(theme));
}

QColor Theme::alpha(const QColor& color, double opacity) const {
    QColor c = color;
    // The finite check comes first because clamping can't bring NaN into range; such an opacity
    // becomes 1. Others are clamped, so 1.4 gives 1 and −0.2 gives 0. The colour's own alpha is
    // replaced, not multiplied: half-transparent at 0.5 stays 0.5.
    c.setAlphaF(static_cast<float>(std::clamp(std::isfinite(opacity) ? opacity : 1.0, 0.0, 1.0)));
    return c;
}

// clang-format off
QColor Theme::blue() const { return Palette::blue(currentTheme()); }
QColor Theme::accent() const { return Palette::accent(currentTheme()); }
QColor Theme::positive() const { return Palette::positive(currentTheme()); }
QColor Theme::negative() const { return Palette::negative(currentTheme()); }
QColor Theme::textSecondary() const { return Palette::textSecondary(currentTheme()); }
QColor Theme::textPrimary() const { return Palette::textPrimary(currentTheme()); }
QColor Theme::muted() const { return Palette::muted(currentTheme()); }
QColor Theme::background() const { return Palette::background(currentTheme()); }
QColor Theme::warning() const { return Palette::warning(currentTheme()); }
QColor Theme::onAccent() const { return Palette::onAccent(currentTheme()); }
QColor Theme::raised() const { return Palette::raised(currentTheme()); }
QColor Theme::card() const { return Palette::card(currentTheme()); }
QColor Theme::cardRaised() const { return Palette::cardRaised(currentTheme()); }
QColor Theme::highlight() const { return Palette::highlight(currentTheme()); }
QColor Theme::cyan() const { return Palette::cyan(currentTheme()); }
QColor Theme::barBackground() const { return Palette::barBackground(currentTheme()); }
QColor Theme::bodyText() const { return Palette::bodyText(currentTheme()); }
QColor Theme::sheetBackground() const { return Palette::sheetBackground(currentTheme()); }
QColor Theme::divider() const { return Palette::divider(currentTheme()); }
QColor Theme::cardStroke() const { return Palette::cardStroke(currentTheme()); }
QColor Theme::gridLine() const { return Palette::gridLine(currentTheme()); }
QColor Theme::track() const { return Palette::track(currentTheme()); }
QColor Theme::faintFill() const { return Palette::faintFill(currentTheme()); }
QColor Theme::muteFill() const { return Palette::muteFill(currentTheme()); }
QColor Theme::buttonFill() const { return Palette::buttonFill(currentTheme()); }
QColor Theme::gold() const { return Palette::gold(currentTheme()); }
QColor Theme::scrim() const { return Palette::scrim(currentTheme()); }
QColor Theme::focusRing() const { return Palette::focusRing(currentTheme()); }
QColor Theme::focusRingInner() const { return Palette::focusRingInner(currentTheme()); }
// clang-format on
