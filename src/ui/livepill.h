#pragma once

#include "ui/tone.h"

#include <QString>

#include <cstdint>
#include <optional>

class DashboardStore;

// How fresh the dashboard data are: a tone, a short text and the spoken label.
struct LivePill {
    struct Inputs {
        bool offline = false;            // the last data request failed (not a refusal)
        bool hasData = false;            // the store holds day data
        bool dataStateRecorded = false;  // the data endpoint has any recorded state
        std::optional<std::int64_t> age; // seconds since the data endpoint's last success
        bool unreadable = false;         // the failure was an answer that could not be read
    };

    Tone tone = Tone::neg;
    QString text;
    QString accessibilityLabel;

    static LivePill make(const Inputs& inputs);
    static LivePill make(const DashboardStore& store);

    bool operator==(const LivePill&) const = default;
};
