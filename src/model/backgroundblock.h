#pragma once

#include "model/backgrounditem.h"

#include <QJsonValue>
#include <QString>

#include <optional>
#include <vector>

// The background block of the info answer: one row per instrument.
struct BackgroundBlock {
    std::optional<QString> status; // the server's state word
    std::optional<QString> statusText;
    std::optional<QString> note;
    std::optional<std::vector<BackgroundItem>> items;

    // Strict: one wrong value, in any row too, rejects the whole block.
    static std::optional<BackgroundBlock> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const BackgroundBlock&, const BackgroundBlock&) = default;
};
