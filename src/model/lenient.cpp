/*
 * Reads numbers, times, integers and flags from JSON fields that may arrive either as native
 * values or as text. The entry points look at the JSON type first, then hand strings to strict
 * parsers that must consume the whole text; whatever cannot be read gives an empty optional, never
 * a default. Times build on the number reader and turn to date formats only when it finds no
 * number. Integers keep a path of their own so that large values do not pass through a double.
 */
#include "model/lenient.h"

#include "model/blanks.h"
#include "model/jsonread.h"
#include "model/servertime.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// ASCII digits only, unlike QChar::isDigit(), which takes digits of other scripts. The arithmetic
// with u'0' and the conversions to Latin-1 rely on this.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isHexChar(QChar c) {
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Digits of a mantissa and where its magnitude lies: enough to tell an overflow (no value)
// from an underflow (zero, as strtod gives) when from_chars reports a range error.
struct Mantissa {
    qsizetype end = 0;
    qsizetype digits = 0;
    long long leadExponent = 0; // position of the first non-zero digit, in digit units
    bool nonZero = false;
};

// On return a non-zero mantissa is below base^leadExponent and at least base^(leadExponent - 1):
// "123" gives 3, "0.5" gives 0 and "0.001" gives -2. Leading zeros count as digits but do not move
// leadExponent.
Mantissa scanMantissa(QStringView s, qsizetype pos, bool (*digit)(QChar)) {
    Mantissa m;
    qsizetype intDigits = 0;
    while (pos < s.size() && digit(s[pos])) {
        if (!m.nonZero && s[pos] != u'0') {
            m.nonZero = true;
            m.leadExponent = 0;
        }
        if (m.nonZero)
            ++m.leadExponent;
        ++intDigits;
        ++pos;
    }
    m.digits = intDigits;
    if (pos < s.size() && s[pos] == u'.') {
        ++pos;
        long long fractionPlace = 0;
        while (pos < s.size() && digit(s[pos])) {
            --fractionPlace;
            if (!m.nonZero && s[pos] != u'0') {
                m.nonZero = true;
                m.leadExponent = fractionPlace + 1;
            }
            ++m.digits;
            ++pos;
        }
    }
    m.end = pos;
    return m;
}

// An exponent: marker, optional sign, at least one digit. Returns the end or -1.
qsizetype scanExponent(QStringView s, qsizetype pos, char16_t lower, char16_t upper,
                       long long* value) {
    // Without a marker the exponent is simply absent: the position comes back unchanged and *value
    // is left as the caller set it.
    if (pos >= s.size() || (s[pos] != QChar(lower) && s[pos] != QChar(upper)))
        return pos;
    ++pos;
    bool negative = false;
    if (pos < s.size() && (s[pos] == u'+' || s[pos] == u'-')) {
        negative = s[pos] == u'-';
        ++pos;
    }
    const qsizetype first = pos;
    long long e = 0;
    while (pos < s.size() && isDigit(s[pos])) {
        // The cap keeps a very long exponent from overflowing, while leaving it far beyond the
        // range of a double.
        e = qMin(e * 10 + (s[pos].unicode() - u'0'), 1000000000LL);
        ++pos;
    }
    if (pos == first)
        return -1; // strtod would stop before the marker: trailing text
    *value = negative ? -e : e;
    return pos;
}

// The whole text as strtod reads it in the C locale, or no value. Infinities and NaNs are
// never finite, so their spellings need no reading of their own.
std::optional<double> numberFromText(QStringView text) {
    const QStringView s = Blanks::trimmed(text);
    if (s.isEmpty())
        return std::nullopt;
    qsizetype pos = 0;
    bool negative = false;
    if (s[pos] == u'+' || s[pos] == u'-') {
        negative = s[pos] == u'-';
        ++pos;
    }
    const bool hex =
        pos + 1 < s.size() && s[pos] == u'0' && (s[pos + 1] == u'x' || s[pos + 1] == u'X');
    const qsizetype body = hex ? pos + 2 : pos;
    const Mantissa m = scanMantissa(s, body, hex ? isHexChar : isDigit);
    // Rejects a lone sign, ".", "0x" and words, while ".5" and "5." pass with one digit each.
    if (m.digits == 0)
        return std::nullopt;
    long long exponent = 0;
    const qsizetype end = hex ? scanExponent(s, m.end, u'p', u'P', &exponent)
                              : scanExponent(s, m.end, u'e', u'E', &exponent);
    // Trailing text such as "12abc" ends early, and the -1 for a marker without digits never
    // equals a size, so one test covers both.
    if (end != s.size())
        return std::nullopt;

    // Sign and "0x" are left out because from_chars accepts neither a leading plus nor a hex
    // prefix. The scan has already proved the rest to be ASCII.
    const std::string ascii = s.sliced(body).toLatin1().toStdString();
    double value = 0;
    const auto [ptr, ec] =
        std::from_chars(ascii.data(), ascii.data() + ascii.size(), value,
                        hex ? std::chars_format::hex : std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // The sign of the magnitude tells the two range errors apart: "1e400" gives 1 + 400, too
        // large, so no value; "1e-400" gives 1 - 400, so zero. A hex digit is worth four powers of
        // two, hence the factor 4 against a binary exponent.
        const long long magnitude = hex ? 4 * m.leadExponent + exponent : m.leadExponent + exponent;
        if (magnitude > 0)
            return std::nullopt;
        value = 0.0;
    } else if (ec != std::errc() || ptr != ascii.data() + ascii.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

// Two ASCII digits at pos, or -1.
int twoDigits(QStringView s, qsizetype pos) {
    if (pos + 2 > s.size() || !isDigit(s[pos]) || !isDigit(s[pos + 1]))
        return -1;
    return (s[pos].unicode() - u'0') * 10 + (s[pos + 1].unicode() - u'0');
}

// yyyy-MM-ddTHH:mm:ss, optional fraction, then Z or ±HH:MM.
std::optional<double> internetDateTime(QStringView s) {
    // Looked up once and kept by reference for later calls, so the cached formatter must stay
    // alive and in place.
    static const DateFormatter& base =
        cachedFormatter(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"), utcZone(), posixLocale());
    // 19 characters of date and time plus at least one for the zone, which also makes s[19] valid
    // below.
    if (s.size() < 20)
        return std::nullopt;
    const auto moment = base.parse(s.first(19));
    if (!moment)
        return std::nullopt;
    qsizetype pos = 19;
    double fraction = 0;
    if (s[pos] == u'.') {
        const qsizetype first = pos;
        ++pos;
        while (pos < s.size() && isDigit(s[pos]))
            ++pos;
        if (pos == first + 1)
            return std::nullopt;
        // The slice keeps its leading point, so ".25" reads as 0.25.
        const std::string digits = s.sliced(first, pos - first).toLatin1().toStdString();
        std::from_chars(digits.data(), digits.data() + digits.size(), fraction);
    }
    if (pos >= s.size())
        return std::nullopt;
    int offset = 0;
    if (s[pos] == u'Z') {
        ++pos;
    } else if (s[pos] == u'+' || s[pos] == u'-') {
        const int hours = twoDigits(s, pos + 1);
        const int minutes = twoDigits(s, pos + 4);
        // The length test stands before s[pos + 3] so that a cut-off offset such as "+02" is
        // rejected without reading past the end.
        if (hours < 0 || hours > 23 || pos + 3 >= s.size() || s[pos + 3] != u':' || minutes < 0 ||
            minutes > 59)
            return std::nullopt;
        offset = (hours * 3600 + minutes * 60) * (s[pos] == u'-' ? -1 : 1);
        pos += 6;
    } else {
        return std::nullopt;
    }
    if (pos != s.size())
        return std::nullopt;
    // The offset is taken away to reach UTC: 12:00:00+02:00 is 10:00:00Z.
    return double(moment->toSecsSinceEpoch() - offset) + fraction;
}

// Case is ignored but blanks are not trimmed, and texts other than these four give no value, "2"
// included.
std::optional<bool> flagFromText(const QString& text) {
    const QString lower = text.toLower();
    if (lower == u"true" || lower == u"1")
        return true;
    if (lower == u"false" || lower == u"0")
        return false;
    return std::nullopt;
}

std::optional<qint64> integerFromText(QStringView s) {
    qsizetype pos = 0;
    if (!s.isEmpty() && (s[0] == u'+' || s[0] == u'-'))
        pos = 1;
    // Catches a lone sign and also the empty text, which makes reading s[0] below valid.
    if (pos == s.size())
        return std::nullopt;
    for (qsizetype i = pos; i < s.size(); ++i) {
        if (!isDigit(s[i]))
            return std::nullopt;
    }
    // from_chars takes "-" but not "+".
    const std::string ascii = s.sliced(s[0] == u'+' ? 1 : 0).toLatin1().toStdString();
    qint64 value = 0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // A number beyond 64 bits is refused, not clamped: "9223372036854775808" gives no value.
    if (ec != std::errc() || ptr != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> jsonNumber(const QJsonValue& value) {
    if (value.isDouble()) {
        const double d = value.toDouble();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (value.isString())
        return numberFromText(value.toString());
    return std::nullopt;
}

std::optional<double> jsonNumber(const std::optional<JSONValue>& value) {
    return value ? jsonNumber(value->json()) : std::nullopt;
}

std::optional<double> jsonTime(const QJsonValue& value) {
    if (const auto n = jsonNumber(value))
        return *n > 1e11 ? *n / 1000 : *n;
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    // A stamp yields whole seconds; the internet format, tried only after it, keeps its fraction.
    if (const auto stamp = parseStamp(text))
        return double(stamp->toSecsSinceEpoch());
    return internetDateTime(text);
}

std::optional<double> jsonTime(const std::optional<JSONValue>& value) {
    return value ? jsonTime(value->json()) : std::nullopt;
}

std::optional<qint64> lenientInt(const QJsonValue& value) {
    if (value.isDouble()) {
        // The exact reading goes first because a double cannot hold each integer above 2^53. Only
        // fractions and out-of-range numbers reach the truncation, where 12.7 gives 12; the text
        // "12.7" gives no value.
        if (const auto whole = JsonRead::integer(value))
            return whole;
        return JsonRead::truncatedInt64(value.toDouble());
    }
    if (value.isString())
        return integerFromText(value.toString());
    return std::nullopt;
}

std::optional<qint64> lenientInt(const QJsonObject& object, QLatin1StringView key) {
    // An absent key reads as undefined, which is neither number nor text and so gives no value.
    return lenientInt(object.value(key));
}

std::optional<bool> lenientBool(const QJsonValue& value) {
    if (value.isBool())
        return value.toBool();
    if (value.isDouble()) {
        const auto whole = JsonRead::integer(value);
        // Whole numbers other than 0 are true, so 2 and -1 are; 0.5 gives no value.
        return whole ? std::optional<bool>(*whole != 0) : std::nullopt;
    }
    if (value.isString())
        return flagFromText(value.toString());
    return std::nullopt;
}

std::optional<bool> lenientBool(const QJsonObject& object, QLatin1StringView key) {
    return lenientBool(object.value(key));
}
