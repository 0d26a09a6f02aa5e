#pragma once

#include <QtGlobal>

#include <optional>

// The last position count the position feed acted on.
struct CPosWatch {
    std::optional<qint64> last;

    bool operator==(const CPosWatch&) const = default;
};
