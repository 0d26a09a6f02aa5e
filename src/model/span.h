#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QString>

#include <optional>

// One time span of a market session within the markets window.
struct Span {
    std::optional<qint64> a; // start, epoch ms
    std::optional<qint64> b; // end, epoch ms
    std::optional<bool> today;

    // Strict: one present value of the wrong form rejects the whole span.
    static std::optional<Span> fromJson(const QJsonValue& value, QString* why = nullptr);

    friend bool operator==(const Span&, const Span&) = default;
};

// Over all three fields, a missing value hashing apart from every present one.
size_t qHash(const Span& span, size_t seed = 0) noexcept;
