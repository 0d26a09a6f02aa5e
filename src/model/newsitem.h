#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One regulators' news entry.
struct NewsItem {
    std::optional<qint64> ms; // publication time, epoch ms
    std::optional<QString> src;
    std::optional<QString> title;
    std::optional<QString> link; // opened only when its scheme is https

    // Strict: one present value of the wrong form rejects the whole entry.
    static std::optional<NewsItem> fromJson(const QJsonValue& value, QString* why = nullptr);

    // The list identity: ms|src|title ("0" and "" for missing values); not made unique.
    QString id() const;

    friend bool operator==(const NewsItem&, const NewsItem&) = default;
};
