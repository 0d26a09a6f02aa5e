/*
 * Works out why no position is open and words that reason for the screens. FlatState::current
 * picks one alternative of the variant: it asks the clock first, then the closure the day data
 * report, and last whether the bot trades the session in progress. The text functions only read
 * the finished state, and detail and subtitle take their halves from one helper that builds both.
 * Nothing is kept between calls; texts that name a time need `now` again to word it.
 */
#include "interpret/flatstate.h"

#include "model/servertime.h"

namespace {

using MarketHours::sessionName;
using MarketHours::tashkentTime;

struct Texts {
    std::optional<QString> detail;
    std::optional<QString> subtitle;
};

// detail and subtitle differ only in the zone suffix and in the words for "no session".
Texts texts(const FlatState& state, const QDateTime& now) {
    if (const auto* c = std::get_if<FlatState::Closed>(&state.value)) {
        if (c->reopen) {
            const QString at = QStringLiteral("откроется ") + tashkentTime(*c->reopen, now);
            return {at + QStringLiteral(" (Ташкент)"), at};
        }
        // Without a reopening time the reported note is all that is left to show; when that is
        // missing too, both texts are absent.
        return {c->note, c->note};
    }
    if (const auto* o = std::get_if<FlatState::Outside>(&state.value)) {
        if (o->next && o->nextAt) {
            const QString name = sessionName(*o->next);
            const QString at = tashkentTime(*o->nextAt, now);
            return {QStringLiteral("сессия ") + name + QStringLiteral(" с ") + at +
                        QStringLiteral(" (Ташкент)"),
                    name + QStringLiteral(" с ") + at};
        }
        return {QStringLiteral("бот сейчас не торгует"), QStringLiteral("бот не торгует")};
    }
    return {};
}

} // namespace

FlatState FlatState::current(const DashboardData& data, const QDateTime& now) {
    const MarketHours::Phase phase = MarketHours::phase(now);
    if (const auto* b = std::get_if<MarketHours::Phase::DailyBreak>(&phase.value))
        return {Closed{false, b->reopen, std::nullopt}};
    if (const auto* w = std::get_if<MarketHours::Phase::Weekend>(&phase.value))
        return {Closed{true, w->reopen, std::nullopt}};

    // The break and the weekend have returned above, so Open is the alternative expected here;
    // std::get throws if the phase holds another one.
    const BotSession session = std::get<MarketHours::Phase::Open>(phase.value).session;
    // Reached only while the clock says open, so a reported closure overrides an open clock but
    // never replaces the break or weekend found above. A missing flag reads as not closed.
    if (data.marketClosed.value_or(false)) {
        const bool weekend = data.marketKind == QStringLiteral("weekend");
        std::optional<QDateTime> reopen;
        if (data.marketReopenTk)
            reopen = parseShortStamp(data.marketReopenTk, data.tradingDay);
        return {Closed{weekend, reopen, data.marketNote}};
    }
    const std::set<BotSession> enabled = MarketHours::enabledSessions(data.sessions);
    if (enabled.count(session))
        return {Waiting{}};
    const auto next = MarketHours::nextSession(now, enabled);
    // With no next session both fields stay empty, and texts() then says only that the bot is not
    // trading.
    if (!next)
        return {Outside{session, std::nullopt, std::nullopt}};
    return {Outside{session, next->first, next->second}};
}

QString FlatState::title(const FlatState& state) {
    if (const auto* c = std::get_if<Closed>(&state.value))
        return c->weekend ? QStringLiteral("Рынок закрыт · выходные")
                          : QStringLiteral("Перерыв CME");
    if (std::holds_alternative<Outside>(state.value))
        return QStringLiteral("Вне торговой сессии");
    return QStringLiteral("Бот ждёт сигнал");
}

std::optional<QString> FlatState::detail(const FlatState& state, const QDateTime& now) {
    return texts(state, now).detail;
}

std::optional<QString> FlatState::subtitle(const FlatState& state, const QDateTime& now) {
    return texts(state, now).subtitle;
}

std::optional<QString> FlatState::badge(const FlatState& state,
                                        const std::optional<QString>& session) {
    if (const auto* c = std::get_if<Closed>(&state.value))
        return c->weekend ? QStringLiteral("Рынок закрыт") : QStringLiteral("Перерыв");
    if (const auto* o = std::get_if<Outside>(&state.value))
        return sessionName(o->current) + QStringLiteral(" · не торгует");
    if (!session || session->isEmpty())
        return std::nullopt;
    // Wording that begins with the word for a break is cut to that word: "Перерыв CME" gives
    // "Перерыв".
    if (session->startsWith(QStringLiteral("Перерыв")))
        return QStringLiteral("Перерыв");
    return session;
}
