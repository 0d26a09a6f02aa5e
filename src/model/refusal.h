#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One refusal of the order guard, grouped by message.
struct Refusal {
    std::optional<QString> msg;
    std::optional<qint64> count;
    std::optional<QString> lastTk; // latest occurrence, short Tashkent stamp

    // Strict: one present value of the wrong form rejects the whole record.
    static std::optional<Refusal> fromJson(const QJsonValue& value, QString* why = nullptr);

    // The row identity: msg|lastTk, so a growing count keeps it.
    QString id() const;

    friend bool operator==(const Refusal&, const Refusal&) = default;
};
