#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace JsonRead {
class Strict;
}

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
    // The same reading in two steps, for a feed that keeps only some lines: first what places
    // the line (tk, cat, hist, idx), then the rest, on a reader that may only check it. Between
    // them they accept and reject what fromJson does.
    static void readPlace(JsonRead::Strict& read, FeedItem& r);
    static void readRest(JsonRead::Strict& read, FeedItem& r);

    friend bool operator==(const FeedItem&, const FeedItem&) = default;
};
