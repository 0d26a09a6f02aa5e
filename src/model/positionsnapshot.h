#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The answer of /api/position: the bot's open position, stop, target, break-even and
// trailing state, last price, account figures and heartbeat, each group dated with the
// server time at which the server learned it. Read key by key, with no numbers from texts.
// Times: *Utc server UTC texts, *Tk Tashkent, *Et New York.
struct PositionSnapshot {
    std::optional<QString> nowUtc; // the server's time of the answer
    std::optional<qint64> cPos;    // contracts, signed; 0 when flat
    std::optional<double> price;
    std::optional<QString> priceAtUtc;
    std::optional<QString> priceSource;
    std::optional<double> openPnl;
    std::optional<QString> portfolioAtUtc; // dates openPnl
    std::optional<qint64> volume;          // the account's position volume, 0 when none
    std::optional<double> avgPrice;
    std::optional<QString> positionAtUtc; // dates volume and avgPrice
    std::optional<qint64> lastHbAgeSec;   // the heartbeat's age at nowUtc
    std::optional<QString> lastHbUtc;
    std::optional<bool> ghost; // true counts the position as flat
    std::optional<bool> beOn;
    std::optional<bool> be;
    std::optional<bool> trailOn;
    std::optional<bool> trailActive;
    std::optional<qint64> trailMoves;
    std::optional<double> trailActivatePts;
    std::optional<double> trailAtrMult;
    std::optional<double> slInit;
    std::optional<QString> slMovedAt;
    std::optional<QString> account;
    std::optional<QString> dir; // "LONG"/"SHORT", compared upper-cased
    std::optional<qint64> qty;
    std::optional<double> entry;
    std::optional<double> sl;
    std::optional<double> tp;
    std::optional<bool> filled;
    std::optional<QString> openTk;
    std::optional<QString> openEt;
    std::optional<QString> tag;
    // Never on the wire: set only by the store once it has concluded the position is over.
    bool inferredFlat = false;

    // Rejects only a value that is not an object. Whole numbers also come from fractional
    // JSON numbers, cut toward zero; out of the 64-bit range they stay empty.
    static std::optional<PositionSnapshot> fromJson(const QJsonValue& value,
                                                    QString* why = nullptr);

    friend bool operator==(const PositionSnapshot&, const PositionSnapshot&) = default;
};
