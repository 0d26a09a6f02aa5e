#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One closed trade of the day. Times are server texts (Utc, Tk, Et), money in
// dollars, prices in points.
struct Trade {
    std::optional<qint64> idx;
    std::optional<QString> dir; // "LONG" or "SHORT"
    std::optional<qint64> qty;
    std::optional<double> entry;
    std::optional<double> exit;
    std::optional<double> sl;
    std::optional<double> tp;
    std::optional<double> net; // after fees
    std::optional<double> dayNet;
    std::optional<QString> result;
    std::optional<QString> openUtc;
    std::optional<QString> openTk;
    std::optional<QString> openEt;
    std::optional<QString> closeUtc;
    std::optional<QString> closeTk;
    std::optional<QString> closeEt;
    std::optional<QString> tag;
    std::optional<QString> reason;
    std::optional<QString> via; // the bot's exit code; read before exitReason
    std::optional<QString> exitReason;
    std::optional<bool> est; // the result is an estimate
    std::optional<bool> corrected;
    std::optional<double> gross; // before fees
    std::optional<double> feesUsd;
    std::optional<QString> note;
    std::optional<QString> instTag; // "GC" or "MGC"
    std::optional<double> pointVal; // dollars per point per contract

    // Strict: one present value of the wrong form rejects the whole record.
    static std::optional<Trade> fromJson(const QJsonValue& value, QString* why = nullptr);

    // The list identity: [instTag|]idx|closeUtc|dir|entry|net; not made unique.
    QString id() const;

    friend bool operator==(const Trade&, const Trade&) = default;
};
