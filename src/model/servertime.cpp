/*
 * Supplies the shared zones, locale and formatters, and turns server time texts into moments. Both
 * parsers keep their formatter references in function statics, so cachedFormatter() and its lock
 * are not entered again on each parse. parseStamp() reads full UTC stamps. parseShortStamp() finds
 * a stamp without a year inside a text, tries up to three years for it and keeps the one nearest a
 * reference moment, which sourceMoment() derives from the year source.
 */
#include "model/servertime.h"

#include "model/blanks.h"

#include <QMutex>
#include <QMutexLocker>

#include <map>
#include <memory>

namespace {

QTimeZone zoneOr(const char* id, int fallbackOffsetSeconds) {
    QTimeZone zone(id);
    return zone.isValid() ? zone : QTimeZone(fallbackOffsetSeconds);
}

// QChar::isDigit() would also accept digits of other scripts, which the arithmetic in
// leadingYear() would turn into a wrong year.
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// "dd-dd dd:dd" at pos, as the leftmost match of \d{2}-\d{2} \d{2}:\d{2}(:\d{2})? does.
bool shortStampAt(QStringView s, qsizetype pos) {
    // A 0 in the shape stands for any ASCII digit; the other characters must match as they are.
    static constexpr char16_t shape[] = u"00-00 00:00";
    if (pos + 11 > s.size())
        return false;
    for (qsizetype i = 0; i < 11; ++i) {
        const QChar c = s[pos + i];
        if (shape[i] == u'0' ? !isAsciiDigit(c) : c != QChar(shape[i]))
            return false;
    }
    return true;
}

// Looks at the first four characters only: "2025-03-14" gives 2025, while a shorter text or a
// non-digit among the four gives none.
std::optional<int> leadingYear(const std::optional<QString>& source) {
    if (!source || source->size() < 4)
        return std::nullopt;
    int year = 0;
    for (qsizetype i = 0; i < 4; ++i) {
        if (!isAsciiDigit(source->at(i)))
            return std::nullopt;
        year = year * 10 + (source->at(i).unicode() - u'0');
    }
    return year;
}

// The moment a year source stands for: a server stamp, else its leading date.
std::optional<QDateTime> sourceMoment(const QString& source) {
    if (auto stamp = parseStamp(source))
        return stamp;
    static const DateFormatter& day =
        cachedFormatter(QStringLiteral("yyyy-MM-dd"), tashkentZone(), posixLocale());
    // Serves a source that is a bare date or has a tail parseStamp() refuses. The qMin keeps
    // first() within a text shorter than ten characters.
    return day.parse(QStringView(source).first(qMin<qsizetype>(10, source.size())));
}

} // namespace

const QTimeZone& tashkentZone() {
    static const QTimeZone zone = zoneOr("Asia/Tashkent", 5 * 3600);
    return zone;
}

const QTimeZone& newYorkZone() {
    static const QTimeZone zone = zoneOr("America/New_York", -5 * 3600);
    return zone;
}

const QTimeZone& utcZone() {
    static const QTimeZone zone = QTimeZone::utc();
    return zone;
}

const QLocale& posixLocale() {
    static const QLocale locale = QLocale::c();
    return locale;
}

const DateFormatter& cachedFormatter(const QString& pattern, const QTimeZone& zone,
                                     const QLocale& locale) {
    static QMutex mutex;
    // Entries are never removed, so references handed out stay valid for the run.
    static std::map<QString, std::unique_ptr<const DateFormatter>> formatters;
    // Zone and locale are part of the key, so one pattern asked for in UTC and in Tashkent time
    // gets two separate formatters.
    const QString key = pattern + u'|' + QString::fromUtf8(zone.id()) + u'|' + locale.name();
    QMutexLocker lock(&mutex);
    // Lookup and creation happen under the same lock, so two threads cannot both build one entry.
    // operator[] inserts a null pointer for a new key, and that null is what calls for the
    // construction below.
    auto& slot = formatters[key];
    if (!slot)
        slot = std::make_unique<const DateFormatter>(pattern, zone, locale);
    return *slot;
}

std::optional<QDateTime> parseStamp(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    QString s = Blanks::trimmed(*text).toString();
    if (s.isEmpty())
        return std::nullopt;
    // Brings the accepted spellings to one form: "2025-03-14T09:30:05Z" becomes "2025-03-14
    // 09:30:05". The zone letter can go because both formatters already read in UTC.
    s.replace(u'T', u' ');
    if (s.endsWith(u'Z'))
        s.chop(1);
    static const DateFormatter& seconds =
        cachedFormatter(QStringLiteral("yyyy-MM-dd HH:mm:ss"), utcZone(), posixLocale());
    static const DateFormatter& minutes =
        cachedFormatter(QStringLiteral("yyyy-MM-dd HH:mm"), utcZone(), posixLocale());
    if (auto moment = seconds.parse(s))
        return moment;
    return minutes.parse(s);
}

std::optional<QDateTime> parseShortStamp(const std::optional<QString>& text,
                                         const std::optional<QString>& yearSource) {
    // UTC serves here: the year is later formatted in Tashkent time, and distances are measured
    // between moments whatever their zone.
    return parseShortStamp(text, yearSource, QDateTime::currentDateTimeUtc());
}

std::optional<QDateTime> parseShortStamp(const std::optional<QString>& text,
                                         const std::optional<QString>& yearSource,
                                         const QDateTime& now) {
    if (!text)
        return std::nullopt;
    const QStringView s(*text);
    qsizetype pos = 0;
    // Stops at the leftmost match, or runs on until fewer than 11 characters are left, which the
    // next check turns into no value.
    while (pos + 11 <= s.size() && !shortStampAt(s, pos))
        ++pos;
    if (pos + 11 > s.size())
        return std::nullopt;
    QString stamp = s.sliced(pos, 11).toString();
    // Seconds count only as a colon and two digits. Otherwise ":00" is added, so one pattern reads
    // both forms: "03-14 09:30" becomes "03-14 09:30:00".
    if (pos + 14 <= s.size() && s[pos + 11] == u':' && isAsciiDigit(s[pos + 12]) &&
        isAsciiDigit(s[pos + 13]))
        stamp += s.sliced(pos + 11, 3);
    else
        stamp += u":00";

    static const DateFormatter& reader =
        cachedFormatter(QStringLiteral("yyyy-MM-dd HH:mm:ss"), tashkentZone(), posixLocale());
    static const DateFormatter& yearOnly =
        cachedFormatter(QStringLiteral("yyyy"), tashkentZone(), posixLocale());

    std::optional<int> year = leadingYear(yearSource);
    std::optional<QDateTime> reference;
    if (year) {
        // This can stay empty even though the year was found, when the rest of the source is
        // unreadable. The source's year is then used without trying its neighbours.
        reference = sourceMoment(*yearSource);
    } else {
        // Taken in Tashkent time, where the new year begins five hours before it does in UTC.
        year = yearOnly.format(now).toInt();
        reference = now;
    }
    auto readIn = [&](int y) -> std::optional<QDateTime> {
        // Keeps the year to the four digits of the pattern; a neighbour such as year 0 drops out
        // here.
        if (y < 1 || y > 9999)
            return std::nullopt;
        return reader.parse(QString::number(y).rightJustified(4, u'0') + u'-' + stamp);
    };
    std::optional<QDateTime> best = readIn(*year);
    // A date the year itself lacks (29 February) has no value: the neighbouring years only
    // move a date that exists in it.
    if (!reference || !best)
        return best;
    // With "12-31 23:59" and the source "2026-01-02", the reading in 2026 lies almost 364 days
    // ahead, the one in 2025 about one day back, and 2027 is farther still, so 2025 wins.
    qint64 bestDistance = qAbs(reference->secsTo(*best));
    for (const int y : {*year - 1, *year + 1}) {
        const auto moment = readIn(y);
        if (!moment)
            continue;
        const qint64 distance = qAbs(reference->secsTo(*moment));
        // Strictly nearer, so on a tie the source's own year stays.
        if (distance < bestDistance) {
            best = moment;
            bestDistance = distance;
        }
    }
    return best;
}
