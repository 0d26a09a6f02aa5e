#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One journal CSV file.
struct LogFile {
    std::optional<QString> name;
    std::optional<qint64> size; // bytes
    std::optional<QString> modifiedUtc;
    std::optional<QString> label;

    // Strict: one present value of the wrong form rejects the whole record.
    static std::optional<LogFile> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const LogFile&, const LogFile&) = default;
};

// Hash over all four fields, each with a marker of presence.
size_t qHash(const LogFile& file, size_t seed = 0);
