#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>

#include <concepts>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// Plain reading of wire fields. Nothing is converted: a Boolean only from true/false, an
// integer only from a whole JSON number within 64 bits, a number from any JSON number, a
// text only from a string. Absent and null give no value; a present value of the wrong
// form is "rejected". Strict records give up on the first rejection, tolerant records lose
// only the one field. The optional `why` collects a readable path to the first rejection
// ("trades[2].qty: expected an integer") and is only written on failure.
namespace JsonRead {

enum class Status { Missing, Read, Rejected };

// The result of decoding a whole answer: a value, or the decoder's description of why not.
template <class T> struct Decoded {
    std::optional<T> value;
    QString error;
};

// A wire record decodes itself from one JSON value and yields no value when it rejects it.
template <class R>
concept Record = requires(const QJsonValue& v, QString* why) {
    { R::fromJson(v, why) } -> std::same_as<std::optional<R>>;
};

template <std::size_t N> constexpr QLatin1StringView key(const char (&k)[N]) {
    return QLatin1StringView(k, qsizetype(N - 1));
}

// A JSON value, or an entry of an object or array read in place (no copy of the value).
template <class V>
concept JsonEntry = std::same_as<V, QJsonValue> || std::same_as<V, QJsonValueConstRef>;

template <JsonEntry V> std::optional<bool> boolean(const V& v);
template <JsonEntry V> std::optional<qint64> integer(const V& v);
template <JsonEntry V> std::optional<double> number(const V& v);
template <JsonEntry V> std::optional<QString> text(const V& v);

// x truncated toward zero when finite and within [-2^63, 2^63); never undefined behaviour.
std::optional<qint64> truncatedInt64(double x);

// Reading one present value (null is rejected here: only fields treat null as missing).
template <JsonEntry V> Status read(const V& v, bool& out, QString* why);
template <JsonEntry V> Status read(const V& v, qint64& out, QString* why);
template <JsonEntry V> Status read(const V& v, double& out, QString* why);
template <JsonEntry V> Status read(const V& v, QString& out, QString* why);
template <Record R> Status read(const QJsonValue& v, R& out, QString* why);
template <class E> Status read(const QJsonValue& v, std::vector<E>& out, QString* why);
template <class V> Status read(const QJsonValue& v, std::map<QString, V>& out, QString* why);

// Reads object[key] into field: absent or null leaves it without value, a rejected value
// too (the status tells which). The second form takes the value already looked up.
template <class T>
Status field(const QJsonObject& object, QLatin1StringView key, std::optional<T>& out, QString* why);
template <JsonEntry V, class T>
Status field(const V& v, QLatin1StringView key, std::optional<T>& out, QString* why);

// The values read plainly, without a record's rules.
template <class T>
concept Plain = std::same_as<T, bool> || std::same_as<T, qint64> || std::same_as<T, double> ||
    std::same_as<T, QString>;

// Whether field() would take v without reading it out: no text is copied.
template <Plain T, JsonEntry V> bool accepts(const V& v);

// The top-level JSON value of an answer; a bare scalar ("ok", 42, null) is accepted too.
Decoded<QJsonValue> parse(const QByteArray& bytes);

// Parses an answer and reads it as T (a record, a list of records, ...).
template <class T> Decoded<T> decode(const QByteArray& bytes);

// Failure descriptions, built only when a caller asked for them.
void reject(QString* why, const char* expected);
void prefixKey(QString* why, QLatin1StringView key);
void prefixKey(QString* why, const QString& key);
void prefixIndex(QString* why, qsizetype index);

// A strict record: every key read plainly, the first rejected value rejects the record and
// the remaining keys are not looked at. Read each key once (keys met are counted).
class Strict {
public:
    Strict(const QJsonValue& v, QString* why);

    template <class T, std::size_t N>
    Strict& operator()(std::optional<T>& out, const char (&k)[N]) {
        // Once every key of the object has been met, the rest are absent: skip the lookups.
        if (!m_ok || m_seen == m_size)
            return *this;
        const auto it = m_object.constFind(key(k));
        if (it == m_object.constEnd())
            return *this;
        ++m_seen;
        if constexpr (Plain<T>) {
            if (m_checkOnly && accepts<T>(*it))
                return *this;
        }
        if (field(*it, key(k), out, m_why) == Status::Rejected)
            m_ok = false;
        return *this;
    }

    // From here on plain values are only checked, never read out: for a record that is judged
    // but not kept. Accepts and rejects what reading would.
    void checkOnly() { m_checkOnly = true; }

    bool ok() const { return m_ok; }

    template <class R> std::optional<R> result(R record) const {
        if (!m_ok)
            return std::nullopt;
        return std::optional<R>(std::move(record));
    }

private:
    QJsonObject m_object;
    QString* m_why;
    bool m_ok;
    qsizetype m_size;
    qsizetype m_seen = 0;
    bool m_checkOnly = false;
};

// A tolerant record: each key read on its own; a rejected value only loses its field.
// The record itself is rejected only when the value is not an object.
class Tolerant {
public:
    Tolerant(const QJsonValue& v, QString* why);

    template <class T, std::size_t N>
    Tolerant& operator()(std::optional<T>& out, const char (&k)[N]) {
        field(m_object, key(k), out, nullptr);
        return *this;
    }

    bool ok() const { return m_ok; }
    const QJsonObject& object() const { return m_object; }
    template <std::size_t N> QJsonValue value(const char (&k)[N]) const {
        return m_object.value(key(k));
    }
    template <std::size_t N> bool contains(const char (&k)[N]) const {
        return m_object.contains(key(k));
    }

    template <class R> std::optional<R> result(R record) const {
        if (!m_ok)
            return std::nullopt;
        return std::optional<R>(std::move(record));
    }

private:
    QJsonObject m_object;
    bool m_ok;
};

// ---- templates ----

template <JsonEntry V> std::optional<bool> boolean(const V& v) {
    if (!v.isBool())
        return std::nullopt;
    return v.toBool();
}

template <JsonEntry V> std::optional<qint64> integer(const V& v) {
    if (!v.isDouble())
        return std::nullopt;
    // toInteger() returns the default unless the number is whole and in range; the default
    // doubles as the one value it cannot tell apart, checked through the double.
    constexpr qint64 sentinel = std::numeric_limits<qint64>::min();
    const qint64 i = v.toInteger(sentinel);
    if (i != sentinel)
        return i;
    if (v.toDouble() == -9223372036854775808.0)
        return sentinel;
    return std::nullopt;
}

template <JsonEntry V> std::optional<double> number(const V& v) {
    if (!v.isDouble())
        return std::nullopt;
    return v.toDouble();
}

template <JsonEntry V> std::optional<QString> text(const V& v) {
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

template <JsonEntry V> Status read(const V& v, bool& out, QString* why) {
    if (v.isBool()) {
        out = v.toBool();
        return Status::Read;
    }
    reject(why, "expected a Boolean");
    return Status::Rejected;
}

template <JsonEntry V> Status read(const V& v, qint64& out, QString* why) {
    if (const auto i = integer(v)) {
        out = *i;
        return Status::Read;
    }
    reject(why, "expected an integer");
    return Status::Rejected;
}

template <JsonEntry V> Status read(const V& v, double& out, QString* why) {
    if (v.isDouble()) {
        out = v.toDouble();
        return Status::Read;
    }
    reject(why, "expected a number");
    return Status::Rejected;
}

template <JsonEntry V> Status read(const V& v, QString& out, QString* why) {
    if (v.isString()) {
        out = v.toString();
        return Status::Read;
    }
    reject(why, "expected a text");
    return Status::Rejected;
}

template <Record R> Status read(const QJsonValue& v, R& out, QString* why) {
    std::optional<R> r = R::fromJson(v, why);
    if (!r)
        return Status::Rejected;
    out = std::move(*r);
    return Status::Read;
}

template <class E> Status read(const QJsonValue& v, std::vector<E>& out, QString* why) {
    if (!v.isArray()) {
        reject(why, "expected an array");
        return Status::Rejected;
    }
    const QJsonArray array = v.toArray();
    out.clear();
    out.reserve(std::size_t(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i) {
        if constexpr (Record<E>) {
            // Straight into the list: records are large, moves are not free.
            std::optional<E> element = E::fromJson(array.at(i), why);
            if (!element) {
                prefixIndex(why, i);
                return Status::Rejected;
            }
            out.push_back(std::move(*element));
        } else {
            E element{};
            if (read(array.at(i), element, why) == Status::Rejected) {
                prefixIndex(why, i);
                return Status::Rejected;
            }
            out.push_back(std::move(element));
        }
    }
    return Status::Read;
}

template <class V> Status read(const QJsonValue& v, std::map<QString, V>& out, QString* why) {
    if (!v.isObject()) {
        reject(why, "expected an object");
        return Status::Rejected;
    }
    const QJsonObject object = v.toObject();
    out.clear();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        V element{};
        if (read(it.value(), element, why) == Status::Rejected) {
            prefixKey(why, it.key());
            return Status::Rejected;
        }
        out.emplace(it.key(), std::move(element));
    }
    return Status::Read;
}

template <class T>
Status field(const QJsonObject& object, QLatin1StringView key, std::optional<T>& out,
             QString* why) {
    const auto it = object.constFind(key);
    if (it == object.constEnd()) {
        out.reset();
        return Status::Missing;
    }
    return field(*it, key, out, why);
}

template <JsonEntry V, class T>
Status field(const V& v, QLatin1StringView key, std::optional<T>& out, QString* why) {
    // The type looked up once: most fields are texts and numbers read straight into place.
    const QJsonValue::Type type = v.type();
    if (type == QJsonValue::Undefined || type == QJsonValue::Null) {
        out.reset();
        return Status::Missing;
    }
    if constexpr (std::same_as<T, QString>) {
        if (type == QJsonValue::String) {
            out = v.toString();
            return Status::Read;
        }
    } else if constexpr (std::same_as<T, double>) {
        if (type == QJsonValue::Double) {
            out = v.toDouble();
            return Status::Read;
        }
    }
    T value{};
    if (read(v, value, why) == Status::Rejected) {
        out.reset();
        prefixKey(why, key);
        return Status::Rejected;
    }
    out = std::move(value);
    return Status::Read;
}

template <Plain T, JsonEntry V> bool accepts(const V& v) {
    if (v.isUndefined() || v.isNull())
        return true;
    if constexpr (std::same_as<T, bool>)
        return v.isBool();
    else if constexpr (std::same_as<T, qint64>)
        return integer(v).has_value();
    else if constexpr (std::same_as<T, double>)
        return v.isDouble();
    else
        return v.isString();
}

template <class T> Decoded<T> decode(const QByteArray& bytes) {
    Decoded<QJsonValue> parsed = parse(bytes);
    if (!parsed.value)
        return {std::nullopt, parsed.error};
    T value{};
    QString why;
    if (read(*parsed.value, value, &why) == Status::Rejected) {
        if (why.startsWith(QLatin1StringView(": ")))
            why.remove(0, 2);
        return {std::nullopt, why};
    }
    return {std::move(value), QString()};
}

} // namespace JsonRead
