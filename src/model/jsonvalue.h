#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// Any JSON value, for answers without a fixed shape (the notifier status, the session
// settings). It shares the parsed tree instead of copying it, so holding one is cheap.
// Every number is a 64-bit float; object key order is not kept.
class JSONValue {
public:
    enum class Kind { String, Number, Bool, Object, Array, Null };

    JSONValue() = default;
    explicit JSONValue(const QJsonValue& value);

    // Never rejects a well-formed value (JSON null gives the null case).
    static std::optional<JSONValue> fromJson(const QJsonValue& value, QString* why = nullptr);

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }

    std::optional<QString> string() const;
    std::optional<double> number() const;
    std::optional<bool> boolean() const;

    // Object access: the value under key, none when absent or when this is no object.
    std::optional<JSONValue> member(QStringView key) const;
    QStringList keys() const;
    // Array access: the elements in order, empty when this is no array.
    std::vector<JSONValue> elements() const;
    // Number of elements or entries; 0 for scalars.
    qsizetype size() const;

    // The underlying value, for readers that work on Qt's JSON types directly.
    const QJsonValue& json() const { return m_value; }

    friend bool operator==(const JSONValue& a, const JSONValue& b);

private:
    QJsonValue m_value;
};
