/*
 * Formats and reads dates by one pattern in a fixed time zone. The constructor splits the pattern
 * into literal and number tokens for parse(), while format() hands the untouched pattern to the
 * locale. A pattern with parts the tokens cannot express still formats, but parse() then gives
 * nothing. Parsing is exact: the whole text must match.
 */
#include "model/dateformatter.h"

namespace {

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isLatinDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

DateFormatter::DateFormatter(const QString& pattern, const QTimeZone& zone, const QLocale& locale)
    : m_pattern(pattern), m_zone(zone), m_locale(locale) {
    // Joins neighbouring literal pieces, so "HH 'h'" yields the hour and one literal " h".
    auto addLiteral = [this](QStringView text) {
        if (!m_tokens.empty() && m_tokens.back().field == Field::Literal)
            m_tokens.back().literal += text;
        else
            m_tokens.push_back({Field::Literal, 0, text.toString()});
    };
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            // '' is a quote; otherwise text up to the closing quote is literal.
            if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                addLiteral(u"'");
                i += 2;
                continue;
            }
            const qsizetype close = pattern.indexOf(u'\'', i + 1);
            // An unclosed quote makes the rest of the pattern literal.
            const qsizetype end = close < 0 ? pattern.size() : close;
            addLiteral(QStringView(pattern).sliced(i + 1, end - i - 1));
            i = close < 0 ? end : close + 1;
            continue;
        }
        if (!isAsciiLetter(c)) {
            addLiteral(QStringView(&c, 1));
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        // Literal serves here as the mark of a letter run that cannot be parsed, such as "yy" or a
        // zone.
        Field field = Field::Literal;
        switch (c.unicode()) {
        case u'y':
            field = run == 4 ? Field::Year : Field::Literal;
            break;
        case u'M':
            field = Field::Month;
            break;
        case u'd':
            field = Field::Day;
            break;
        case u'H':
            field = Field::Hour;
            break;
        case u'm':
            field = Field::Minute;
            break;
        case u's':
            field = Field::Second;
            break;
        default:
            break;
        }
        // "MMM" and longer runs are names, so only one or two letters pass. No token is added for
        // a rejected run, which leaves the list incomplete; parse() must test m_parsable before
        // using it.
        if (field == Field::Literal || run > (field == Field::Year ? 4 : 2))
            m_parsable = false; // names, zones, fractions: formatting only
        else
            m_tokens.push_back({field, int(run), QString()});
        i += run;
    }
}

QString DateFormatter::format(const QDateTime& moment) const {
    return m_locale.toString(moment.toTimeZone(m_zone), m_pattern);
}

std::optional<QDateTime> DateFormatter::parse(QStringView text) const {
    if (!m_parsable)
        return std::nullopt;
    // Indexed by int(Field), so the order must match that enum. The defaults serve fields absent
    // from the pattern: "HH:mm" reads 09:30 on 1 January 1970.
    int fields[7] = {0, 1970, 1, 1, 0, 0, 0};
    qsizetype pos = 0;
    for (const Token& token : m_tokens) {
        if (token.field == Field::Literal) {
            // pos never passes the end of the text, as each step advances only over matched
            // characters; sliced() relies on that.
            if (!text.sliced(pos).startsWith(token.literal))
                return std::nullopt;
            pos += token.literal.size();
            continue;
        }
        // One letter takes one or two digits, a longer run exactly its width. Digits are taken
        // greedily without backtracking: "Hmm" on "930" reads hour 93, leaves one digit for the
        // minutes and fails.
        const qsizetype most = token.width == 1 ? 2 : token.width;
        const qsizetype least = token.width == 1 ? 1 : token.width;
        qsizetype n = 0;
        int value = 0;
        while (n < most && pos + n < text.size() && isLatinDigit(text[pos + n])) {
            value = value * 10 + (text[pos + n].unicode() - u'0');
            ++n;
        }
        if (n < least)
            return std::nullopt;
        fields[int(token.field)] = value;
        pos += n;
    }
    // Text left after the last token rejects the input.
    if (pos != text.size())
        return std::nullopt;
    const QDate date(fields[int(Field::Year)], fields[int(Field::Month)], fields[int(Field::Day)]);
    const QTime time(fields[int(Field::Hour)], fields[int(Field::Minute)],
                     fields[int(Field::Second)]);
    // Digit counts alone let through a 30 February or an hour of 25; both stop here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime local(date, time, m_zone);
    if (!local.isValid())
        return std::nullopt;
    // The fields were read as local time in m_zone: 12:00 in a UTC+5 zone comes back as 07:00 UTC.
    return local.toTimeZone(QTimeZone::utc());
}
