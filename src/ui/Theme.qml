pragma Singleton
import QtQuick
import Quillowmarsten

// The current theme's colours and the font-size rule as every view reads them. Bindings that
// read a colour or call one of the rules depend on the theme and the text ratio, and so
// re-colour or resize in place when either changes.
QtObject {
    id: theme
    // The current theme as a number (a ThemeID), for what C++ draws or derives in a theme.
    readonly property int current: ThemeCore.current
    readonly property string raw: ThemeCore.raw
    readonly property bool light: ThemeCore.light
    readonly property real textRatio: ThemeCore.textRatio

    readonly property color blue: ThemeCore.blue
    readonly property color accent: ThemeCore.accent
    readonly property color positive: ThemeCore.positive
    readonly property color negative: ThemeCore.negative
    readonly property color textSecondary: ThemeCore.textSecondary
    readonly property color textPrimary: ThemeCore.textPrimary
    readonly property color muted: ThemeCore.muted
    readonly property color background: ThemeCore.background
    readonly property color warning: ThemeCore.warning
    // Not `onAccent`: QML reads a name of "on" and a capital as a signal handler.
    readonly property color textOnAccent: ThemeCore.onAccent
    readonly property color raised: ThemeCore.raised
    readonly property color card: ThemeCore.card
    readonly property color cardRaised: ThemeCore.cardRaised
    readonly property color highlight: ThemeCore.highlight
    readonly property color cyan: ThemeCore.cyan
    readonly property color barBackground: ThemeCore.barBackground
    readonly property color bodyText: ThemeCore.bodyText
    readonly property color sheetBackground: ThemeCore.sheetBackground
    readonly property color divider: ThemeCore.divider
    readonly property color cardStroke: ThemeCore.cardStroke
    readonly property color gridLine: ThemeCore.gridLine
    readonly property color track: ThemeCore.track
    readonly property color faintFill: ThemeCore.faintFill
    readonly property color muteFill: ThemeCore.muteFill
    readonly property color buttonFill: ThemeCore.buttonFill
    readonly property color gold: ThemeCore.gold
    readonly property color scrim: ThemeCore.scrim
    // The keyboard's focus ring: the outer stroke and the inner one (FocusFrame).
    readonly property color focusRing: ThemeCore.focusRing
    readonly property color focusRingInner: ThemeCore.focusRingInner

    // Each rule below reads `theme.current` (or `theme.textRatio`) inside, so a binding that
    // calls it depends on that property and follows a theme or text-size change.
    // The font-size rule: base sizes in points to shown sizes in half points.
    function font(base) { return ThemeCore.fontAt(base, theme.textRatio) }
    // A size a caller passes as a number: 24 and up stays as it is.
    function callerFont(size) { return ThemeCore.callerFontAt(size, theme.textRatio) }
    // The font-size rule, as a QML point size: `font.pointSize: Theme.scaledPt(13)`.
    function scaledPt(base) { return ThemeCore.fixedPt(ThemeCore.fontAt(base, theme.textRatio)) }
    // A tone (`Tone.Pos` …, as gadgets carry it) as a colour and as a background tint.
    function tone(t) { return ThemeCore.tone(t, theme.current) }
    function toneTint(t) { return ThemeCore.toneTint(t, theme.current) }
    function tintOpacity() { return ThemeCore.tintOpacity(theme.current) }
    // Translucent ink: white on the dark themes, dark on day.
    function overlay(opacity) { return ThemeCore.overlay(opacity, theme.current) }
    // Positive above zero, negative below, primary text otherwise (undefined or null too).
    function pnl(value) { return ThemeCore.pnl(value, theme.current) }
    // A colour text the server sends, or the fallback tone's colour.
    function serverColor(text, fallbackTone) {
        return ThemeCore.serverColor(text, fallbackTone, theme.current)
    }
    // "MGC" blue, every other instrument code the accent.
    function instrument(code) { return ThemeCore.instrument(code, theme.current) }

    // Layout units to the typographic points QML fonts take.
    function fixedPt(size) { return ThemeCore.fixedPt(size) }
    // A colour at another opacity.
    function alpha(c, opacity) { return ThemeCore.alpha(c, opacity) }
}
