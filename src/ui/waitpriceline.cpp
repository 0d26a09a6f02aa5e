/*
 * Decides what the wait line shows and where the small track's parts stand. form() picks the
 * layout from which of the line and the two prices are present, and singleRow() and full() ask it
 * first, so they read a price only after it is known to exist and never both return content for
 * one state. The track's geometry uses the same tone mapping as the chip, which keeps their
 * colours in step.
 */
#include "ui/waitpriceline.h"

#include "interpret/formatters.h"
#include "ui/palette.h"

#include <algorithm>
#include <cmath>

namespace WaitPriceLine {

Form form(const WaitLevel::State& state) {
    // The line text decides first: without it the form is hidden even when both prices are known.
    if (!state.line)
        return Form::hidden;
    if (state.wait && state.now)
        return Form::full;
    if (state.now)
        return Form::nowOnly;
    if (state.wait)
        return Form::waitOnly;
    return Form::hidden;
}

QString priceText(double value) {
    // formatNumber writes "−" before a negative value and "—" for a non-finite one.
    return Insights::formatNumber(1, value);
}

std::optional<SingleRow> singleRow(const WaitLevel::State& state) {
    switch (form(state)) {
    case Form::nowOnly:
        return SingleRow{QStringLiteral("Сейчас ") + priceText(*state.now),
                         state.stale ? Tone::muted : Tone::mute, state.stale};
    case Form::waitOnly:
        return SingleRow{QStringLiteral("Ждём ") + priceText(*state.wait), Tone::mute, false};
    case Form::hidden:
    case Form::full:
        break;
    }
    return std::nullopt;
}

Tone deltaTone(std::optional<WaitLevel::DeltaTone> tone) {
    switch (tone.value_or(WaitLevel::DeltaTone::muted)) {
    case WaitLevel::DeltaTone::near:
        return Tone::pos;
    case WaitLevel::DeltaTone::gold:
        return Tone::accent;
    case WaitLevel::DeltaTone::muted:
        break;
    }
    return Tone::muted;
}

std::optional<Full> full(const WaitLevel::State& state) {
    if (form(state) != Form::full)
        return std::nullopt;
    Full f;
    f.waitText = priceText(*state.wait);
    // The tone stays empty without a distance, while chipTone is then muted.
    f.tone = WaitLevel::deltaTone(state.delta);
    if (state.delta)
        f.chip = WaitLevel::deltaChip(*state.delta);
    f.chipTone = deltaTone(f.tone);
    f.nowText = priceText(*state.now);
    f.nowTone = state.stale ? Tone::muted : Tone::primary;
    f.staleNote = state.stale;
    return f;
}

} // namespace WaitPriceLine

WaitMiniTrack::Geometry WaitMiniTrack::geometry(double wait, double now,
                                                std::optional<WaitLevel::DeltaTone> tone,
                                                bool stale, ThemeID theme) const {
    const double w = m_barWidth;
    const WaitLevel::Track t = WaitLevel::track(wait, now);
    const double a = t.waitPosition;
    const double b = t.nowPosition;
    Geometry g;
    g.spanX = std::min(a, b) * w;
    // Example: positions 0.2 and 0.8 on a 300 wide bar give a span from 60, 180 wide, the tick's
    // left edge at 59 and the dot's at 236.
    g.spanWidth = std::max(std::fabs(a - b) * w, 2.0);
    g.spanColor = toneColor(WaitPriceLine::deltaTone(tone), theme);
    // A stale price dims the span more.
    g.spanColor.setAlphaF(float(stale ? 0.22 : 0.38));
    g.tickX = a * w - tickW / 2;
    g.dotX = b * w - dot / 2;
    g.dotColor = stale ? Palette::muted(theme) : Palette::textPrimary(theme);
    return g;
}

bool WaitMiniTrack::measure(double width) {
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // widths.
    if (!(width > 0) || width == m_barWidth)
        return false;
    m_barWidth = width;
    return true;
}
