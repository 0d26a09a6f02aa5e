pragma Singleton
import QtQuick
import Quillowmarsten

// The current theme's colours and the font-size rule as every view reads them. Bindings that
// read a colour or call one of the rules depend on the theme and the text ratio, and so
// re-colour or resize in place when either changes.
QtObject {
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

    // Each rule below is a property holding a function of the current theme (or text ratio),
    // so `Theme.tone(t)` reads a property that changes with the theme and the binding follows.
    // The font-size rule: base sizes in points to shown sizes in half points.
    readonly property var font: {
        const ratio = textRatio
        return base => ThemeCore.fontAt(base, ratio)
    }
    // A size a caller passes as a number: 24 and up stays as it is.
    readonly property var callerFont: {
        const ratio = textRatio
        return size => ThemeCore.callerFontAt(size, ratio)
    }
    // The font-size rule, as a QML point size: `font.pointSize: Theme.scaledPt(13)`.
    readonly property var scaledPt: {
        const ratio = textRatio
        return base => ThemeCore.fixedPt(ThemeCore.fontAt(base, ratio))
    }
    // A tone (`Tone.Pos` …, as gadgets carry it) as a colour and as a background tint.
    readonly property var tone: {
        const theme = current
        return t => ThemeCore.tone(t, theme)
    }
    readonly property var toneTint: {
        const theme = current
        return t => ThemeCore.toneTint(t, theme)
    }
    readonly property var tintOpacity: {
        const theme = current
        return () => ThemeCore.tintOpacity(theme)
    }
    // Translucent ink: white on the dark themes, dark on day.
    readonly property var overlay: {
        const theme = current
        return opacity => ThemeCore.overlay(opacity, theme)
    }
    // Positive above zero, negative below, primary text otherwise (undefined or null too).
    readonly property var pnl: {
        const theme = current
        return value => ThemeCore.pnl(value, theme)
    }
    // A colour text the server sends, or the fallback tone's colour.
    readonly property var serverColor: {
        const theme = current
        return (text, fallbackTone) => ThemeCore.serverColor(text, fallbackTone, theme)
    }
    // "MGC" blue, every other instrument code the accent.
    readonly property var instrument: {
        const theme = current
        return code => ThemeCore.instrument(code, theme)
    }

    // Layout units to the typographic points QML fonts take.
    function fixedPt(size) { return ThemeCore.fixedPt(size) }
    // A colour at another opacity.
    function alpha(c, opacity) { return ThemeCore.alpha(c, opacity) }
}
