#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One bot run of a journal day: one journal CSV file.
struct JournalRun {
    std::optional<QString> name; // "decisions_yyyyMMdd_HHmmss.csv"
    std::optional<QString> label;
    std::optional<bool> isLatest; // the bot's current run
    std::optional<QString> file;

    // Read key by key; rejects only a value that is not an object.
    static std::optional<JournalRun> fromJson(const QJsonValue& value, QString* why = nullptr);

    // name|file, each empty when missing.
    QString id() const;

    friend bool operator==(const JournalRun&, const JournalRun&) = default;
};
