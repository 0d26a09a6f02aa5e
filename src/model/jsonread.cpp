#include "model/jsonread.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace JsonRead {

namespace {

// Paths and messages are glued so that nested rejections read as "a[2].b: expected ...".
bool startsPath(const QString& why) {
    return why.startsWith(u':') || why.startsWith(u'[');
}

// Values deeper than this become null once their text has been checked. Our answers nest a few
// levels; Qt's parser refuses a whole document at its own limit (1024), so one unknown field
// nested past it made the whole answer unreadable.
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

// Where a value deeper than maxDepth was taken out of a piece of text: `at` in the piece's text,
// where "null" stands in its place, and [start, end) in the answer.
struct Cut {
    qsizetype at;
    qsizetype start;
    qsizetype end;
    bool failed = false; // the value itself was refused
};

// A parse failure, with its offset in the answer.
struct ParseFailure {
    QJsonParseError::ParseError error = QJsonParseError::NoError;
    qsizetype offset = 0;

    QString text(qsizetype shift) const {
        QJsonParseError e;
        e.error = error;
        return QStringLiteral("%1 at offset %2").arg(e.errorString()).arg(offset + shift);
    }
};

// A part of the answer that Qt's parser reads on its own: the whole answer, or a value that opens
// maxDepth levels below the root of the piece holding it. Its own deep values are cut out.
struct Piece {
    qsizetype start = 0; // in the answer
    int root = 0;        // the nesting depth its root opens at
    QByteArray text;
    qsizetype copiedFrom = 0;
    std::vector<Cut> cuts;

    // Records a failure Qt found at `offset` in `text` (just past the byte it refused), told in
    // the answer. Where Qt refuses the null standing in for a value, the value's first byte
    // would have been refused alike, unless the null was cut short by the end of the text (an
    // illegal value there): the value then ran to the end, and its own failure tells.
    void noteFailure(std::optional<ParseFailure>& first, QJsonParseError::ParseError error,
                     qsizetype offset) const {
        qsizetype shift = start;
        for (const Cut& cut : cuts) {
            if (offset <= cut.at)
                break;
            const qsizetype into = offset - cut.at;
            if (into <= 4) {
                if (cut.failed && error == QJsonParseError::IllegalValue)
                    return;
                shift = cut.start + qMin(into, cut.end - cut.start) - offset;
                break;
            }
            shift += cut.end - cut.start - 4;
        }
        if (!first || offset + shift < first->offset)
            first = ParseFailure{error, offset + shift};
    }
};

// The answer with its deep values cut out, and the first failure found inside them.
struct Shallow {
    Piece top;
    std::optional<ParseFailure> failure;
};

// Cuts every array or object that opens deeper than maxDepth out of the answer, from `deep` (the
// first one) on, and leaves null in its place. A cut value is read by Qt's parser on its own
// (cut the same way where it nests deeper still), so malformed text inside it is refused as in
// any other place, with an offset in the answer. Strings are skipped whole: brackets inside them
// do not count.
Shallow withoutDeepValues(const QByteArray& bytes, qsizetype deep) {
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    Shallow out;
    out.top.text.reserve(n);
    std::vector<Piece> open; // the cut values being copied, innermost last
    const auto current = [&]() -> Piece& { return open.empty() ? out.top : open.back(); };
    const auto finish = [&](qsizetype end) {
        Piece piece = std::move(open.back());
        open.pop_back();
        piece.text.append(p + piece.copiedFrom, end - piece.copiedFrom);
        const qsizetype own = piece.text.size();
        // Near the end of its text Qt looks a few bytes ahead (a literal needs four): with the
        // bytes that follow in the answer, a failure is told where reading the whole answer
        // would tell it, and one found past the value's end only says that something follows.
        piece.text.append(p + end, qMin<qsizetype>(n - end, 8));
        QJsonParseError error;
        QJsonDocument::fromJson(piece.text, &error);
        const bool failed = error.error != QJsonParseError::NoError &&
                            !(error.error == QJsonParseError::GarbageAtEnd && error.offset >= own);
        if (failed)
            piece.noteFailure(out.failure, error.error, error.offset);
        Piece& holder = current();
        holder.cuts.back().end = end;
        holder.cuts.back().failed = failed;
        holder.copiedFrom = end;
    };
    int depth = maxDepth; // the first deep value opens at the bound
    for (qsizetype i = deep; i < n; i = nextStop(p, n, i + 1)) {
        const unsigned char stop = outsideStops[static_cast<unsigned char>(p[i])];
        if (stop == quoteMark) {
            i = closingQuote(p, n, i);
        } else if (stop == opening) {
            Piece& holder = current();
            if (depth - holder.root == maxDepth) {
                holder.text.append(p + holder.copiedFrom, i - holder.copiedFrom);
                holder.cuts.push_back({holder.text.size(), i, n, false});
                holder.text.append("null");
                holder.copiedFrom = n;
                open.push_back(Piece{i, depth, {}, i, {}});
            }
            ++depth;
        } else {
            --depth;
            if (!open.empty() && depth == open.back().root)
                finish(i + 1);
        }
    }
    // Values the text leaves open end with it; their parse fails.
    while (!open.empty())
        finish(n);
    out.top.text.append(p + out.top.copiedFrom, n - out.top.copiedFrom);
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
    const qsizetype bom = input.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QByteArray text =
        bom ? QByteArray::fromRawData(input.constData() + bom, input.size() - bom) : input;
    // Offsets are told in the answer as the server sent it.
    const qsizetype deep = firstDeepValue(text.constData(), text.size());
    const std::optional<Shallow> shallow =
        deep < 0 ? std::nullopt : std::optional<Shallow>(withoutDeepValues(text, deep));
    const QByteArray& bytes = shallow ? shallow->top.text : text;
    // The first failure in the answer: in the text Qt read, or inside a value cut out of it.
    const auto failed = [&](QJsonParseError::ParseError error, qsizetype offset) {
        std::optional<ParseFailure> first;
        if (!shallow) {
            first = ParseFailure{error, offset};
        } else {
            first = shallow->failure;
            if (error != QJsonParseError::NoError)
                shallow->top.noteFailure(first, error, offset);
        }
        return Decoded<QJsonValue>{std::nullopt, first.value_or(ParseFailure()).text(bom)};
    };
    qsizetype first = 0;
    while (first < bytes.size() && (bytes[first] == ' ' || bytes[first] == '\t' ||
                                    bytes[first] == '\n' || bytes[first] == '\r'))
        ++first;
    const bool container = first < bytes.size() && (bytes[first] == '{' || bytes[first] == '[');
    QJsonParseError error;
    if (container) {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError)
            return failed(error.error, error.offset);
        if (shallow && shallow->failure)
            return failed(QJsonParseError::NoError, 0);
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
        return failed(error.error, qMax(0, error.offset - 1));
    if (shallow && shallow->failure)
        return failed(QJsonParseError::NoError, 0);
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
