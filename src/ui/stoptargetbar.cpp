/*
 * Turns a trade's input into drawable positions in two steps. StopTargetBar::pass() lays the trade
 * out for the last width measure() accepted and feeds m_prior back into TradeBarLayout::make(), so
 * measure() has to run before the pass that should use a new width. TradeBarBody::make() keeps no
 * state: it multiplies the layout's units by the width and takes its colours from the theme.
 */
#include "ui/stoptargetbar.h"

#include "ui/palette.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// The shortest text that reads back as the same double, whole numbers keeping ".0".
QString shortestText(double value) {
    // The shortest form of a double takes at most 24 characters, so the buffer suffices and no
    // error code is checked.
    std::array<char, 32> buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), value).ptr;
    QString text = QString::fromLatin1(buf.data(), int(end - buf.data()));
    // 1 counts as plain and becomes 1.0; 0.25 and exponent forms are left as they are.
    const bool plain = std::all_of(text.cbegin(), text.cend(),
                                   [](QChar c) { return c.isDigit() || c == QLatin1Char('-'); });
    if (plain)
        text += QStringLiteral(".0");
    return text;
}

QString fixed4(double value) {
    std::array<char, 64> buf{};
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 4);
    // A huge double in fixed notation can need over 300 digits; when 64 characters are too few,
    // the result is empty.
    if (res.ec != std::errc())
        return QString();
    return QString::fromLatin1(buf.data(), int(res.ptr - buf.data()));
}

constexpr double kCaptionBase = 11;
constexpr double kCaptionInset = 7;

} // namespace

// A label of raw kind K in row 0 at unit 0.25, with the price at 0.5, gives K:0:0.25|p0.5000. Only
// these values make two layouts count as different; stretches and captions do not enter. A price
// move too small to show in four decimals leaves the key unchanged.
QString StopTargetBar::layoutKey(const TradeBarLayout& layout) {
    QStringList parts;
    parts.reserve(int(layout.labels.size()));
    for (const TradeBarLabel& label : layout.labels)
        parts << raw(label.kind) + QLatin1Char(':') + QString::number(label.row) +
                     QLatin1Char(':') + shortestText(label.unit);
    QString key = parts.join(QLatin1Char(','));
    if (layout.priceUnit)
        key += QStringLiteral("|p") + fixed4(*layout.priceUnit);
    return key;
}

TradeBarLayout StopTargetBar::pass(const TradeBarInput& input, double fontSize) {
    TradeBarLayout::Input in;
    static_cast<TradeBarInput&>(in) = input;
    in.barWidth = m_barWidth;
    in.fontSize = fontSize;
    TradeBarLayout layout = TradeBarLayout::make(in, m_prior);
    QString key = layoutKey(layout);
    // The first pass only records its key. After that m_prior is replaced when the key differs
    // from the previous pass and stays put while it repeats. This must follow make(), which needs
    // the old m_prior.
    if (m_lastKey && *m_lastKey != key)
        m_prior = layout;
    m_lastKey = std::move(key);
    return layout;
}

bool StopTargetBar::measure(double width) {
    // The negation refuses NaN along with zero and negative widths. True means a new width was
    // stored for the next pass.
    if (!(width > 0) || width == m_barWidth)
        return false;
    m_barWidth = width;
    return true;
}

namespace TradeBarBody {

double captionCenter(std::optional<double> mid, bool stopSide, double half, double width) {
    double x =
        mid ? *mid * width : (stopSide ? half + kCaptionInset : width - kCaptionInset - half);
    // With half 20 and width 300 the centre stays within 27 … 273, so a mid of 0.02 (x = 6) moves
    // to 27. In a bar too narrow for the caption the limits cross and the right one wins;
    // std::clamp would be undefined there.
    return std::min(width - kCaptionInset - half, std::max(x, half + kCaptionInset));
}

QColor titleColor(TradeBarKind kind, ThemeID theme) {
    switch (kind) {
    case TradeBarKind::stop:
        return Palette::negative(theme);
    case TradeBarKind::originStop:
        return Palette::muted(theme);
    case TradeBarKind::entry:
    case TradeBarKind::exit:
        return Palette::textSecondary(theme);
    case TradeBarKind::be:
    case TradeBarKind::target:
        return Palette::positive(theme);
    case TradeBarKind::trail:
        return Palette::accent(theme);
    }
    return Palette::textSecondary(theme);
}

Geometry make(const TradeBarLayout& layout, double width, double fontSize, ThemeID theme) {
    Geometry g;
    const bool anyAbove = std::any_of(layout.labels.cbegin(), layout.labels.cend(),
                                      [](const TradeBarLabel& l) { return l.row < 0; });
    // At font size 11 with a label above, top is 18, rowH 25, barY 44 and marksY 36. The height
    // comes from the layout, so changing an offset here does not change it.
    g.top = anyAbove ? fontSize + 7 : 8;
    g.rowH = 2 * fontSize + 3;
    g.barY = g.top + 26;
    g.marksY = g.top + 18;
    g.height = layout.height;

    for (const TradeBarLabel& label : layout.labels) {
        PlacedLabel placed{label, label.row < 0, titleColor(label.kind, theme), label.center, 0};
        // At font size 11 a label above is centred at 7, row 0 at 18 + 50 + 12.5 = 80.5 and row 1,
        // 29 lower, at 109.5.
        placed.centerY =
            placed.above ? (fontSize + 3) / 2 : g.top + 50 + g.rowH / 2 + (g.rowH + 4) * label.row;
        g.labels.push_back(std::move(placed));
    }

    const auto addCaption = [&](const QString& text, const QColor& color, std::optional<double> mid,
                                bool stopSide, bool fade) {
        const double half = (estimateTextWidth(text, true, kCaptionBase) + 1) / 2;
        // A fading caption stays in the list at 0.0 instead of being left out.
        g.captions.push_back(
            {text, color, captionCenter(mid, stopSide, half, width), g.top + 7, fade ? 0.0 : 0.85});
    };
    if (layout.showToStop)
        addCaption(QStringLiteral("до стопа"), Palette::negative(theme), layout.toStopMid, true,
                   layout.fadeToStop);
    if (layout.showToTarget)
        addCaption(QStringLiteral("до цели"), Palette::positive(theme), layout.toTargetMid, false,
                   layout.fadeToTarget);

    // A stretch shorter than 2 pt is still drawn 2 wide, so it never vanishes.
    const auto addStretch = [&](Stretch kind, const QColor& color,
                                const std::optional<TradeBarLayout::Stretch>& s) {
        // At width 300 a stretch from 0.5 to 0.504 measures 1.2 and becomes 2, its start
        // unchanged.
        if (s)
            g.stretches.push_back(
                {kind, color, s->first * width, std::max((s->second - s->first) * width, 2.0)});
    };
    addStretch(Stretch::loss, Palette::negative(theme), layout.red);
    addStretch(Stretch::profit, Palette::positive(theme), layout.green);
    addStretch(Stretch::locked, Palette::gold(theme), layout.locked);

    if (layout.stopMovedUnit)
        g.stopMoved = Mark{*layout.stopMovedUnit * width, false, Palette::negative(theme)};
    g.entry = Mark{layout.entryUnit * width, false, Palette::textPrimary(theme)};
    if (layout.beUnit)
        g.breakEven = Mark{*layout.beUnit * width, layout.beDashed, Palette::positive(theme)};
    if (layout.trailArmUnit)
        g.trailArm = Mark{*layout.trailArmUnit * width, true, Palette::accent(theme)};
    // An exit takes precedence: the price arrow is built only without one. At width 300 an exit at
    // 1.0 gives 293, pulled back to 286. The inner max keeps the clamp's bounds in order when the
    // width is below 14.
    if (layout.exitUnit) {
        // Centred on the exit, but kept inside the view, which clips what it paints: an exit at
        // either end of the bar would lose half its box.
        g.exitBoxX = std::clamp(*layout.exitUnit * width - 7, 0.0, std::max(0.0, width - 14));
    } else if (layout.priceUnit) {
        const double x = *layout.priceUnit * width;
        switch (layout.priceClamped) {
        case TradeBarPriceOff::none:
            g.priceArrow = PriceArrow{QStringLiteral("arrowtriangle.down.fill"), x - 6, -4};
            break;
        case TradeBarPriceOff::pastStop:
            g.priceArrow = PriceArrow{QStringLiteral("arrowtriangle.left.fill"), x - 2, 8};
            break;
        case TradeBarPriceOff::pastTarget:
            g.priceArrow = PriceArrow{QStringLiteral("arrowtriangle.right.fill"), x - 10, 8};
            break;
        }
    }
    return g;
}

} // namespace TradeBarBody
