#include "model/jsonread.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <array>
#include <bit>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Where the nesting scan stands between two bytes.
struct ScanState {
    int depth = 0;
    bool inString = false;
    bool escaped = false; // inside a string, after a backslash
};

// Steps over p[from, to) byte by byte: the index of the first array or object that opens deeper
// than maxDepth, or -1.
qsizetype scanBytes(const char* p, qsizetype from, qsizetype to, ScanState& scan) {
    for (qsizetype i = from; i < to; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (scan.inString) {
            if (scan.escaped)
                scan.escaped = false;
            else if (stringStops[c] == quoteMark)
                scan.inString = false;
            else if (stringStops[c] == backslash)
                scan.escaped = true;
            continue;
        }
        switch (outsideStops[c]) {
        case quoteMark:
            scan.inString = true;
            break;
        case opening:
            if (scan.depth == maxDepth)
                return i;
            ++scan.depth;
            break;
        case closing:
            --scan.depth;
            break;
        default:
            break;
        }
    }
    return -1;
}

// The index of the first array or object that opens deeper than maxDepth, or -1. Strings are
// skipped whole, so brackets inside them do not count.
qsizetype firstDeepValue(const char* p, qsizetype n) {
    ScanState scan;
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time from bit masks of their quotes and brackets: most of an answer is
    // short strings, which a byte-by-byte scan enters and leaves at great cost. A block with a
    // backslash, or one whose brackets could reach the bound, goes byte by byte.
    const auto mask = [](__m128i a, char c) {
        return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(a, _mm_set1_epi8(c))));
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // '[' and '{' differ only in the 0x20 bit, as do ']' and '}'.
        const __m128i folded = _mm_or_si128(v, _mm_set1_epi8(0x20));
        const unsigned opens = mask(folded, '{');
        const unsigned closes = mask(folded, '}');
        const unsigned quotes = mask(v, '"');
        if (scan.escaped || mask(v, '\\') != 0) {
            if (const qsizetype deep = scanBytes(p, i, i + 16, scan); deep >= 0)
                return deep;
            continue;
        }
        // Bit k: byte k lies in a string (its opening quote counted in, its closing one out).
        unsigned inside = quotes;
        inside ^= inside << 1;
        inside ^= inside << 2;
        inside ^= inside << 4;
        inside ^= inside << 8;
        if (scan.inString)
            inside = ~inside;
        if ((opens | closes) != 0) {
            const int opened = std::popcount(opens & ~inside);
            if (scan.depth + opened > maxDepth) {
                if (const qsizetype deep = scanBytes(p, i, i + 16, scan); deep >= 0)
                    return deep;
                continue;
            }
            scan.depth += opened - std::popcount(closes & ~inside);
        }
        scan.inString = (inside >> 15) & 1u;
    }
#endif
    return scanBytes(p, i, n, scan);
}

// The text with every array or object that opens deeper than maxDepth replaced by null; none
// when nothing is that deep (the usual case: one scan, no copy). Strings are skipped whole, so
// brackets inside them do not count; malformed text is left for the parser to refuse.
std::optional<QByteArray> withoutDeepValues(const QByteArray& bytes) {
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    if (firstDeepValue(p, n) < 0)
        return std::nullopt;

    QByteArray out;
    out.reserve(n);
    int depth = 0;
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
