/*
 * Turns a list of log files into runs grouped by day, newest first. csvDays keeps the entries
 * whose names fileDate can read, groups them by Tashkent day and hands each group to makeCsvDay,
 * which sorts and titles it.
 */
#include "interpret/csvdays.h"

#include "interpret/formatters.h"
#include "model/servertime.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString prefix = QStringLiteral("decisions_");

} // namespace

bool isJournalFileName(const QString& name) {
    // ASCII digits only and nothing after ".csv", not even a line break.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("decisions_\\d{8}_\\d{6}\\.csv")));
    return pattern.match(name).hasMatch();
}

std::optional<QDateTime> fileDate(const QString& name) {
    if (!isJournalFileName(name))
        return std::nullopt;
    // The name check guarantees the 15 characters taken here: 8 digits, an underscore and 6
    // digits.
    return cachedFormatter(QStringLiteral("yyyyMMdd_HHmmss"), utcZone(), posixLocale())
        .parse(QStringView(name).mid(prefix.size(), 15));
}

namespace Insights {

void sortNewestFirst(std::vector<CsvFile>& files) {
    std::stable_sort(files.begin(), files.end(), [](const CsvFile& a, const CsvFile& b) {
        // Two runs without a start compare as equal, which keeps the ordering valid for the sort,
        // and neither start is dereferenced before it is known to exist.
        return a.started && (!b.started || *a.started > *b.started);
    });
}

std::vector<CsvDay> csvDays(const std::optional<std::vector<LogFile>>& files,
                            const std::optional<QString>& currentName) {
    if (!files)
        return {};
    const DateFormatter& dayKey =
        cachedFormatter(QStringLiteral("yyyy-MM-dd"), tashkentZone(), posixLocale());

    std::map<QString, std::vector<CsvFile>> groups;
    for (const LogFile& entry : *files) {
        if (!entry.name)
            continue;
        const std::optional<QDateTime> started = fileDate(*entry.name);
        if (!started)
            continue;
        CsvFile file;
        file.name = *entry.name;
        file.size = entry.size;
        file.modified = parseStamp(entry.modifiedUtc);
        file.started = started;
        file.isCurrent = currentName && *currentName == *entry.name;
        // The name is in UTC but the day is Tashkent's, five hours ahead, so a run started at
        // 20:30 UTC belongs to the next day.
        groups[dayKey.format(*started)].push_back(std::move(file));
    }

    std::vector<CsvDay> days;
    days.reserve(groups.size());
    // "yyyy-MM-dd" keys sort as text in date order, so walking backwards gives the newest day
    // first.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        days.push_back(makeCsvDay(it->first, groups));
    return days;
}

CsvDay makeCsvDay(const QString& key, const std::map<QString, std::vector<CsvFile>>& groups) {
    CsvDay day;
    day.key = key;
    if (auto it = groups.find(key); it != groups.end())
        day.files = it->second;
    sortNewestFirst(day.files);
    // Relies on the sort above: the front run has a start if any run has one. Otherwise the key
    // serves as the title.
    day.title = !day.files.empty() && day.files.front().started
                    ? dayMonthText(*day.files.front().started, tashkentZone())
                    : key;
    return day;
}

} // namespace Insights
