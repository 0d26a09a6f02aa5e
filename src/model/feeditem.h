#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One line of the journal's event feed.
struct FeedItem {
    std::optional<QString> tk; // Tashkent time
    std::optional<QString> et; // New York time
    std::optional<QString> kind;
    std::optional<QString> msg;
    std::optional<QString> cat; // the feed filter category
    std::optional<bool> hist;   // a history line
    std::optional<qint64> idx;  // journal row; a signal with the same index refers to this line
    std::optional<double> slOld;
    std::optional<double> slNew;

    // Strict: one present value of the wrong form rejects the whole record.
    static std::optional<FeedItem> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const FeedItem&, const FeedItem&) = default;
};
