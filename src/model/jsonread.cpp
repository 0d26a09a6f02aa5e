#include "model/jsonread.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <array>
#include <cmath>
#include <limits>

namespace JsonRead {

namespace {

// Paths and messages are glued so that nested rejections read as "a[2].b: expected ...".
bool startsPath(const QString& why) {
    return why.startsWith(u':') || why.startsWith(u'[');
}

// Values deeper than this become null before parsing. Our answers nest a few levels; Qt's
// parser refuses a whole document at its own limit (1024), so one unknown field nested past it
// made the whole answer unreadable.
constexpr int maxDepth = 64;

// What the nesting scan stops at: outside strings a quote or a bracket, inside them a quote or
// a backslash; every other byte is stepped over with one look-up.
enum Stop : unsigned char { other, quoteMark, opening, closing, backslash };

constexpr std::array<unsigned char, 256> stops(bool inString) {
    std::array<unsigned char, 256> table{};
    table[static_cast<unsigned char>('"')] = quoteMark;
    if (inString) {
        table[static_cast<unsigned char>('\\')] = backslash;
    } else {
        table[static_cast<unsigned char>('[')] = opening;
        table[static_cast<unsigned char>('{')] = opening;
        table[static_cast<unsigned char>(']')] = closing;
        table[static_cast<unsigned char>('}')] = closing;
    }
    return table;
}
constexpr auto outsideStops = stops(false);
constexpr auto stringStops = stops(true);

// The index of the quote that closes the string opening at `open` (or `n` when it never
// closes); escaped characters are stepped over.
qsizetype closingQuote(const char* p, qsizetype n, qsizetype open) {
    qsizetype i = open + 1;
    for (;;) {
        while (i < n && stringStops[static_cast<unsigned char>(p[i])] == other)
            ++i;
        if (i >= n)
            return n;
        if (p[i] == '"')
            return i;
        i += 2; // a backslash and the character it escapes
    }
}

// The index of the next quote or bracket from `i` (or `n`).
qsizetype nextStop(const char* p, qsizetype n, qsizetype i) {
    while (i < n && outsideStops[static_cast<unsigned char>(p[i])] == other)
        ++i;
    return i;
}

// The text with every array or object that opens deeper than maxDepth replaced by null; none
// when nothing is that deep (the usual case: one scan, no copy). Strings are skipped whole, so
// brackets inside them do not count; malformed text is left for the parser to refuse.
std::optional<QByteArray> withoutDeepValues(const QByteArray& bytes) {
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype firstDeep = -1;
    int depth = 0;
    for (qsizetype i = nextStop(p, n, 0); i < n; i = nextStop(p, n, i + 1)) {
        const unsigned char stop = outsideStops[static_cast<unsigned char>(p[i])];
        if (stop == quoteMark) {
            i = closingQuote(p, n, i);
        } else if (stop == opening) {
            if (depth == maxDepth) {
                firstDeep = i;
                break;
            }
            ++depth;
        } else {
            --depth;
        }
    }
    if (firstDeep < 0)
        return std::nullopt;

    QByteArray out;
    out.reserve(n);
    depth = 0;
    int skipped = 0; // open brackets of the value being dropped
    qsizetype copiedFrom = 0;
    for (qsizetype i = nextStop(p, n, 0); i < n; i = nextStop(p, n, i + 1)) {
        const unsigned char stop = outsideStops[static_cast<unsigned char>(p[i])];
        if (stop == quoteMark) {
            i = closingQuote(p, n, i);
        } else if (stop == opening) {
            if (skipped > 0) {
                ++skipped;
            } else if (depth == maxDepth) {
                out.append(p + copiedFrom, i - copiedFrom).append("null");
                skipped = 1;
            } else {
                ++depth;
            }
        } else {
            if (skipped > 0) {
                if (--skipped == 0)
                    copiedFrom = i + 1;
            } else {
                --depth;
            }
        }
    }
    if (skipped == 0)
        out.append(p + copiedFrom, n - copiedFrom);
    return out;
}

} // namespace

std::optional<qint64> truncatedInt64(double x) {
    // 2^63 is exact as a double; comparisons stay on the double side so nothing overflows.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(x) || x < -limit || x >= limit)
        return std::nullopt;
    return qint64(std::trunc(x));
}

Decoded<QJsonValue> parse(const QByteArray& input) {
    // A UTF-8 byte-order mark is allowed before the JSON text; Qt's parser refuses it.
    const QByteArray text = input.startsWith("\xEF\xBB\xBF")
                                ? QByteArray::fromRawData(input.constData() + 3, input.size() - 3)
                                : input;
    const std::optional<QByteArray> shallow = withoutDeepValues(text);
    const QByteArray& bytes = shallow ? *shallow : text;
    qsizetype first = 0;
    while (first < bytes.size() && (bytes[first] == ' ' || bytes[first] == '\t' ||
                                    bytes[first] == '\n' || bytes[first] == '\r'))
        ++first;
    const bool container = first < bytes.size() && (bytes[first] == '{' || bytes[first] == '[');
    QJsonParseError error;
    if (container) {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError)
            return {std::nullopt,
                    QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset)};
        if (doc.isObject())
            return {QJsonValue(doc.object()), QString()};
        return {QJsonValue(doc.array()), QString()};
    }
    // QJsonDocument refuses a top-level scalar: read it as the one element of an array.
    QByteArray wrapped;
    wrapped.reserve(bytes.size() + 2);
    wrapped.append('[').append(bytes).append(']');
    const QJsonDocument doc = QJsonDocument::fromJson(wrapped, &error);
    if (error.error != QJsonParseError::NoError)
        return {std::nullopt, QStringLiteral("%1 at offset %2")
                                  .arg(error.errorString())
                                  .arg(qMax(0, error.offset - 1))};
    const QJsonArray array = doc.array();
    if (array.size() != 1)
        return {std::nullopt, array.isEmpty() ? QStringLiteral("empty answer")
                                              : QStringLiteral("more than one value")};
    return {array.first(), QString()};
}

void reject(QString* why, const char* expected) {
    if (why)
        *why = QLatin1StringView(": ") + QLatin1StringView(expected);
}

void prefixKey(QString* why, QLatin1StringView key) {
    if (why)
        why->prepend(startsPath(*why) ? QString(key) : key + u'.');
}

void prefixKey(QString* why, const QString& key) {
    if (why)
        why->prepend(startsPath(*why) ? key : key + u'.');
}

void prefixIndex(QString* why, qsizetype index) {
    if (!why)
        return;
    const QString segment = u'[' + QString::number(index) + u']';
    why->prepend(startsPath(*why) ? segment : segment + u'.');
}

Strict::Strict(const QJsonValue& v, QString* why)
    : m_object(v.toObject()), m_why(why), m_ok(v.isObject()), m_size(m_object.size()) {
    if (!m_ok)
        reject(why, "expected an object");
}

Tolerant::Tolerant(const QJsonValue& v, QString* why) : m_object(v.toObject()), m_ok(v.isObject()) {
    if (!m_ok)
        reject(why, "expected an object");
}

} // namespace JsonRead
