#pragma once

#include "model/newsitem.h"

#include <QJsonValue>
#include <QString>

#include <optional>
#include <vector>

// The regulators' news block of the info answer.
struct NewsBlock {
    std::optional<QString> status; // the server's state word
    std::optional<QString> statusText;
    std::optional<QString> note;
    std::optional<std::vector<QString>> errors; // the server's error texts for the block
    std::optional<std::vector<NewsItem>> items;

    // Strict: one wrong value, in any entry or error text too, rejects the whole block.
    static std::optional<NewsBlock> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const NewsBlock&, const NewsBlock&) = default;
};
