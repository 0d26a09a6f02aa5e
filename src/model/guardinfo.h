#pragma once

#include "model/refusal.h"

#include <QJsonValue>
#include <QString>

#include <optional>
#include <vector>

// The bot's order guard: its account check and its recent refusals.
struct GuardInfo {
    std::optional<QString> state; // "ok" is one of its values
    std::optional<QString> text;
    std::optional<QString> raw;
    std::optional<QString> account;
    std::optional<std::vector<Refusal>> recentRefusals; // grouped by message

    // Strict: one present value of the wrong form rejects the whole record.
    static std::optional<GuardInfo> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const GuardInfo&, const GuardInfo&) = default;
};
