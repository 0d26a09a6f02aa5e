/*
 * Derives the bot's status card and the shorter in-trade line from the dashboard data and a given
 * time. The bot's health is read first; the market phase then refines the tone and icon where
 * health alone does not settle them. The phase text also becomes a market chip, next to chips for
 * the ATAS and reconciliation checks. When offline, the title, subtitle, tone and icon are
 * replaced, but the chips are still built from the data at hand.
 */
#include "screens/now/statuscards.h"

#include "interpret/formatters.h"

#include <variant>

namespace StatusCards {

namespace {

enum class Phase { weekend, closed, outside, waiting };

// Reduces the variant to the four cases the tone and icon need; whatever is neither closed nor
// outside counts as waiting.
Phase phaseOf(const FlatState& flat) {
    if (const auto* closed = std::get_if<FlatState::Closed>(&flat.value))
        return closed->weekend ? Phase::weekend : Phase::closed;
    if (std::holds_alternative<FlatState::Outside>(flat.value))
        return Phase::outside;
    return Phase::waiting;
}

} // namespace

// The phase matters just for a running bot and a closed market; stale, stopped and missing data
// have fixed tones, so a weekend cannot hide a stopped bot.
Tone statusTone(Insights::Health health, const FlatState& flat) {
    using Insights::Health;
    const Phase phase = phaseOf(flat);
    switch (health) {
    case Health::running:
        return phase == Phase::outside ? Tone::info : Tone::pos;
    case Health::stale:
        return Tone::warn;
    case Health::stopped:
    case Health::noData:
        return Tone::neg;
    case Health::marketClosed:
        switch (phase) {
        case Phase::weekend:
            return Tone::be;
        case Phase::closed:
            return Tone::gold;
        // Covers outside and waiting.
        default:
            return Tone::mute;
        }
    }
    // Reached only if health holds a value that none of the cases above name.
    return Tone::mute;
}

QString statusIcon(Insights::Health health, const FlatState& flat) {
    using Insights::Health;
    // These states show the warning triangle whatever the phase.
    if (health != Health::running && health != Health::marketClosed)
        return QStringLiteral("exclamationmark.triangle.fill");
    switch (phaseOf(flat)) {
    case Phase::weekend:
        return QStringLiteral("moon.zzz.fill");
    case Phase::closed:
        return QStringLiteral("cup.and.saucer.fill");
    case Phase::outside:
        return QStringLiteral("clock.fill");
    case Phase::waiting:
        break;
    }
    return QStringLiteral("waveform.path.ecg");
}

// Picks the icon by matching the badge's wording, so rewording a badge can drop it to the globe.
// The prefixes are tested first: a text that begins with "Рынок закрыт" gets the moon even if it
// also contains "не торгует".
QString phaseIcon(const QString& phase) {
    if (phase.startsWith(QStringLiteral("Рынок закрыт")))
        return QStringLiteral("moon.zzz.fill");
    if (phase.startsWith(QStringLiteral("Перерыв")))
        return QStringLiteral("cup.and.saucer.fill");
    if (phase.contains(QStringLiteral("не торгует")))
        return QStringLiteral("clock.fill");
    return QStringLiteral("globe");
}

QString shortPhase(const QString& phase) {
    // A text such as "X · не торгует" shrinks to "не торгует"; one without that ending, separator
    // included, is returned whole.
    return phase.endsWith(QStringLiteral(" · не торгует")) ? QStringLiteral("не торгует") : phase;
}

std::vector<Chip> marketChips(const DashboardData& data, const std::optional<QString>& phase) {
    std::vector<Chip> chips;
    // An unknown check adds no chip, which keeps it distinct from a failed one.
    if (data.atasRunning) {
        const QString text =
            *data.atasRunning ? QStringLiteral("ATAS ✓") : QStringLiteral("ATAS ✗");
        chips.push_back({text, text, int(*data.atasRunning ? Tone::pos : Tone::neg), {}});
    }
    if (data.recon && data.recon->ok) {
        const QString text =
            *data.recon->ok ? QStringLiteral("Сверка ✓") : QStringLiteral("Сверка ✗");
        // A failed reconciliation is a warning, whereas ATAS not running is negative.
        chips.push_back({text, text, int(*data.recon->ok ? Tone::pos : Tone::warn), {}});
    }
    if (phase && !phase->isEmpty())
        chips.push_back({*phase, shortPhase(*phase), int(Tone::mute), phaseIcon(*phase)});
    return chips;
}

StatusView statusCard(const DashboardData& data, bool offline,
                      const std::optional<MarketsData>& markets, const QDateTime& now) {
    // inTradeCard passes the same 90; with different values the two cards could disagree about the
    // bot's state.
    const Insights::BotState state = Insights::botState(data, 90, now);
    const FlatState flat = FlatState::current(data, now);
    const std::optional<QString> phase =
        FlatState::badge(flat, markets ? markets->botSession : std::nullopt);
    StatusView v;
    if (offline) {
        v.title = QStringLiteral("Бот работал");
        // An unknown permission reads the same as a refused one: a dash.
        v.subtitle = (state.tradingAllowed.value_or(false) ? QStringLiteral("Торговля разрешена")
                                                           : QStringLiteral("Торговля —")) +
                     QStringLiteral(" · последний пульс ") + Insights::clockHHMMSS(data.lastHbTk);
        v.tone = int(Tone::mute);
        v.icon = QStringLiteral("wifi.slash");
    } else {
        v.title = state.title;
        v.subtitle = state.subtitle;
        v.tone = int(statusTone(state.health, flat));
        v.icon = statusIcon(state.health, flat);
    }
    // The spoken text follows the order title, subtitle, chips, and uses each chip's full wording,
    // not the short one.
    QStringList spoken{v.title};
    if (!v.subtitle.isEmpty())
        spoken << v.subtitle;
    for (const Chip& chip : marketChips(data, phase)) {
        v.chips.append(QVariant::fromValue(chip));
        spoken << chip.text;
    }
    v.accessibility = spoken.join(QStringLiteral(". "));
    return v;
}

// Unlike statusTone, this ignores the market phase: a running bot is positive even outside its
// session, and a closed market is mute.
InTradeView inTradeCard(const DashboardData& data, const QDateTime& now) {
    using Insights::Health;
    const Insights::BotState state = Insights::botState(data, 90, now);
    Tone tone = Tone::pos;
    switch (state.health) {
    case Health::running:
        tone = Tone::pos;
        break;
    case Health::stale:
        tone = Tone::warn;
        break;
    case Health::stopped:
    case Health::noData:
        tone = Tone::neg;
        break;
    case Health::marketClosed:
        tone = Tone::mute;
        break;
    }
    return {state.title + QStringLiteral(" · в сделке"), int(tone)};
}

} // namespace StatusCards
