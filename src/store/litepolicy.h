#pragma once

#include <QDateTime>

#include <optional>

// The narrow/full state of a day-data request: while the narrow form's last failure is less
// than 600 s old, the full form is used.
struct LitePolicy {
    static constexpr double fullFormSeconds = 600;

    std::optional<QDateTime> fellBackAt;

    bool operator==(const LitePolicy&) const = default;
};
