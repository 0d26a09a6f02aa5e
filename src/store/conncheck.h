#pragma once

#include "client/apierror.h"

#include <QString>

#include <optional>

struct DashboardData;

// The outcome of a connection check; an absent value means the outcome does not tell.
struct ConnCheck {
    std::optional<bool> server; // the dashboard answered
    std::optional<bool> token;  // the token was accepted (false: refused)
    std::optional<QString> bot; // instrument and masked account, or "журнал не найден"
    std::optional<QString> error;

    // A day-data answer: server and token true, and who answered.
    static ConnCheck answered(const DashboardData& data);
    // A failed check request.
    static ConnCheck failed(const APIError& error);
    // No connection configured.
    static ConnCheck notConfigured();

    // "GC · ••1234": the bot's instrument, then the last four characters of its account (the
    // live block's, else the guard's) when it names one; "—" for a blank account.
    static QString botText(const DashboardData& data);

    bool operator==(const ConnCheck&) const = default;
};
