#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One signal of the day with its outcome.
struct Signal {
    std::optional<qint64> idx;
    std::optional<qint64> ms; // epoch milliseconds
    std::optional<qint64> lastMs;
    std::optional<QString> dir;
    std::optional<QString> session;
    std::optional<QString> tag;
    std::optional<QString>
        outcome; // "trade", "open", "pending", "rejected", "notraded" or another word
    std::optional<QString> outcomeText;
    std::optional<QString> reason; // the bot's English refusal reason
    std::optional<QString> raw;
    std::optional<double> entry;
    std::optional<bool> entryApprox;
    std::optional<double> sl;
    std::optional<double> tp;
    std::optional<double> rr;
    std::optional<QString> level;
    std::optional<double> levelPx;
    std::optional<double> net;
    std::optional<double> r;
    std::optional<qint64> count;
    std::optional<qint64> slTicks;
    std::optional<QString> instTag;

    // Strict: one present value of the wrong form rejects the whole record.
    static std::optional<Signal> fromJson(const QJsonValue& value, QString* why = nullptr);

    // The list identity: [instTag|]idx|ms|outcome|dir|entry; not made unique.
    QString id() const;

    friend bool operator==(const Signal&, const Signal&) = default;
};
