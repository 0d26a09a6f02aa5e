#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <optional>
#include <vector>

// A date pattern bound to a time zone and a locale. Formatting takes Qt's pattern letters;
// parsing reads the numeric fields yyyy, M/MM, d/dd, H/HH, m/mm, s/ss and literal text
// (quoted with ' when it holds letters) and must consume the whole text; fields the pattern
// lacks default to 1970-01-01 00:00:00. Immutable once built, so one instance may be used
// from several threads at once; get shared instances through cachedFormatter().
class DateFormatter {
public:
    DateFormatter(const QString& pattern, const QTimeZone& zone, const QLocale& locale);

    // The moment as wall-clock text in the formatter's zone.
    QString format(const QDateTime& moment) const;
    // The text read as wall-clock time in the formatter's zone; the moment is given in UTC.
    std::optional<QDateTime> parse(QStringView text) const;

    const QString& pattern() const { return m_pattern; }
    const QTimeZone& zone() const { return m_zone; }
    const QLocale& locale() const { return m_locale; }

private:
    enum class Field { Literal, Year, Month, Day, Hour, Minute, Second };
    struct Token {
        Field field;
        int width; // digits for a numeric field (1 means one or two)
        QString literal;
    };

    QString m_pattern;
    QTimeZone m_zone;
    QLocale m_locale;
    std::vector<Token> m_tokens;
    bool m_parsable = true;
};
