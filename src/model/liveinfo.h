#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The live block of the day data: price, position, P&L, lock, break-even and
// trailing state. Prices in points, money in dollars.
struct LiveInfo {
    std::optional<double> price;
    std::optional<QString> instrument;
    std::optional<QString> account;
    std::optional<qint64> cPos; // contracts as the platform reports them; 0 when flat
    std::optional<double> entry;
    std::optional<double> sl;
    std::optional<double> tp;
    std::optional<double> unreal;
    std::optional<double> realized;
    std::optional<double> net;
    std::optional<qint64> trades;
    std::optional<qint64> losses;
    std::optional<bool> locked;
    std::optional<QString> lockReason;
    std::optional<bool> enabled;
    std::optional<bool> fallback;
    std::optional<bool> beOn; // the break-even rule is on
    std::optional<bool> be;   // the stop sits at break-even
    std::optional<bool> trailOn;
    std::optional<bool> trailActive;
    std::optional<qint64> trailMoves;
    std::optional<double> trailActivatePts;
    std::optional<double> trailAtrMult;
    std::optional<double> slInit;
    std::optional<QString> slMovedAt;
    std::optional<qint64> acctVol; // position volume as the account reports it
    std::optional<bool> ghost;

    // Strict: one present value of the wrong form rejects the whole record.
    static std::optional<LiveInfo> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const LiveInfo&, const LiveInfo&) = default;
};
