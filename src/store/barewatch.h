#pragma once

#include <QDateTime>

#include <optional>

// How long the position has looked bare (open without its open time); the position feed
// treats it as closed after six seconds.
struct BareWatch {
    static constexpr double graceSeconds = 6;

    std::optional<QDateTime> since;

    // True once the bare spell has lasted six seconds; a single non-bare call restarts it.
    bool update(bool bare, const QDateTime& now);

    bool operator==(const BareWatch&) const = default;
};
