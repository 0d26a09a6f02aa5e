/*
 * Wraps one JSON value and answers typed questions about it without converting between types: a
 * mismatch gives no value, an empty list or zero. Undefined is folded into null on construction,
 * so what is stored is always a proper JSON value. Children are handed out as wrappers of their
 * own, which lets a caller walk a tree step by step. Equality descends recursively through arrays
 * and objects.
 */
#include "model/jsonvalue.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Numbers compare as doubles (1 equals 1.0); objects by their keys and values, whatever the
// order the keys came in.
bool sameValue(const QJsonValue& a, const QJsonValue& b) {
    const bool aNull = a.isNull() || a.isUndefined();
    const bool bNull = b.isNull() || b.isUndefined();
    // Null and undefined count as the same value here. Past this point neither side is null, so
    // the last two cases only complete the switch.
    if (aNull || bNull)
        return aNull && bNull;
    // No coercion across types: true differs from 1, and "1" differs from 1.
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case QJsonValue::Bool:
        return a.toBool() == b.toBool();
    case QJsonValue::Double:
        return a.toDouble() == b.toDouble();
    case QJsonValue::String:
        return a.toString() == b.toString();
    case QJsonValue::Array: {
        const QJsonArray x = a.toArray();
        const QJsonArray y = b.toArray();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (!sameValue(x.at(i), y.at(i)))
                return false;
        }
        return true;
    }
    case QJsonValue::Object: {
        const QJsonObject x = a.toObject();
        const QJsonObject y = b.toObject();
        // Equal sizes are also what lets the loop below test only the end of x while stepping both
        // iterators.
        if (x.size() != y.size())
            return false;
        // Both objects iterate in key order, so walking them side by side pairs equal keys.
        // Looking keys up instead fails for keys that Qt stores differently from how it finds
        // them (a key that starts with the bytes of a byte-order mark).
        for (auto i = x.constBegin(), j = y.constBegin(); i != x.constEnd(); ++i, ++j) {
            if (i.key() != j.key() || !sameValue(i.value(), j.value()))
                return false;
        }
        return true;
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return true;
}

} // namespace

JSONValue::JSONValue(const QJsonValue& value)
    : m_value(value.isUndefined() ? QJsonValue(QJsonValue::Null) : value) {}

// This signature satisfies JsonRead's Record concept, so lists and maps of JSONValue can be
// decoded. A null list element stays as a null value, whereas JsonRead::field() reports a null
// field as missing.
std::optional<JSONValue> JSONValue::fromJson(const QJsonValue& value, QString*) {
    return JSONValue(value);
}

JSONValue::Kind JSONValue::kind() const {
    switch (m_value.type()) {
    case QJsonValue::Bool:
        return Kind::Bool;
    case QJsonValue::Double:
        return Kind::Number;
    case QJsonValue::String:
        return Kind::String;
    case QJsonValue::Array:
        return Kind::Array;
    case QJsonValue::Object:
        return Kind::Object;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return Kind::Null;
}

// The type is tested first because toString() returns an empty text for other types, which would
// look like a real empty string.
std::optional<QString> JSONValue::string() const {
    if (!m_value.isString())
        return std::nullopt;
    return m_value.toString();
}

std::optional<double> JSONValue::number() const {
    if (!m_value.isDouble())
        return std::nullopt;
    return m_value.toDouble();
}

std::optional<bool> JSONValue::boolean() const {
    if (!m_value.isBool())
        return std::nullopt;
    return m_value.toBool();
}

// A key present with null gives a JSONValue of kind Null; an absent key gives no value.
std::optional<JSONValue> JSONValue::member(QStringView key) const {
    if (!m_value.isObject())
        return std::nullopt;
    const QJsonObject object = m_value.toObject();
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        return std::nullopt;
    return JSONValue(it.value());
}

QStringList JSONValue::keys() const {
    return m_value.isObject() ? m_value.toObject().keys() : QStringList();
}

std::vector<JSONValue> JSONValue::elements() const {
    std::vector<JSONValue> out;
    if (!m_value.isArray())
        return out;
    const QJsonArray array = m_value.toArray();
    out.reserve(std::size_t(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i)
        out.emplace_back(array.at(i));
    return out;
}

qsizetype JSONValue::size() const {
    if (m_value.isArray())
        return m_value.toArray().size();
    if (m_value.isObject())
        return m_value.toObject().size();
    return 0;
}

bool operator==(const JSONValue& a, const JSONValue& b) {
    return sameValue(a.m_value, b.m_value);
}
