#pragma once

// Why the bot holds no position right now, and the short texts the screens show for it.

#include "interpret/markethours.h"
#include "model/dashboarddata.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>

struct FlatState {
    // The market is closed: the weekend, the daily break, or a closure the day data report.
    struct Closed {
        bool weekend = false;
        std::optional<QDateTime> reopen;
        std::optional<QString> note; // only for closures the day data report
        bool operator==(const Closed&) const = default;
    };
    // The market trades in a session the bot does not trade.
    struct Outside {
        BotSession current = BotSession::asia;
        std::optional<BotSession> next;
        std::optional<QDateTime> nextAt;
        bool operator==(const Outside&) const = default;
    };
    // The market trades in one of the bot's sessions; it waits for a signal.
    struct Waiting {
        bool operator==(const Waiting&) const = default;
    };

    std::variant<Closed, Outside, Waiting> value;
    bool operator==(const FlatState&) const = default;

    static FlatState current(const DashboardData& data, const QDateTime& now);

    static QString title(const FlatState& state);
    static std::optional<QString> detail(const FlatState& state, const QDateTime& now);
    static std::optional<QString> subtitle(const FlatState& state, const QDateTime& now);
    // `session` is the markets answer's words for the session in progress.
    static std::optional<QString> badge(const FlatState& state,
                                        const std::optional<QString>& session);
};
