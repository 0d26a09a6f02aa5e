#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One alarm of the bot (also the element of the lock, error and warning lists).
struct Alarm {
    std::optional<QString> kind;  // "lock", "error" or another kind (a warning)
    std::optional<QString> level; // exactly "red" marks a severe alarm
    std::optional<qint64> ms;     // epoch milliseconds
    std::optional<QString> text;  // as the bot writes it, mostly English

    // Strict: one present value of the wrong form rejects the whole record.
    static std::optional<Alarm> fromJson(const QJsonValue& value, QString* why = nullptr);

    // The row identity: kind|ms|text (the level is not part of it).
    QString id() const;

    friend bool operator==(const Alarm&, const Alarm&) = default;
};
