/*
 * Derives the application's own alarms from the day data: several journal files being written at
 * once, and a bot in fallback mode. For the first, each writer's file name yields a start time and
 * its file entry a last write time; stale runs and runs that handed over to a later one are
 * dropped, and at least two must remain. The results are collected with the writers' alarm first,
 * and absent day data give an empty list.
 */
#include "store/syntheticalarms.h"

#include "interpret/formatters.h"
#include "model/dashboarddata.h"
#include "model/servertime.h"
#include "store/epochseconds.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
constexpr double activeWithinSeconds = 45;
constexpr double successorWithinSeconds = 120;
constexpr double handOverSeconds = 2;

// Takes the start from the last part of the path, regrouping its digits into a stamp that
// parseStamp can read: 142530 becomes 14:25:30. Another name pattern gives no start, and such a
// run can neither succeed another nor be succeeded.
std::optional<QDateTime> runStart(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral(R"(decisions_(\d{8})_(\d{6})\.csv$)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = pattern.match(name.section(QLatin1Char('/'), -1));
    if (!m.hasMatch())
        return std::nullopt;
    const QString d = m.captured(1);
    const QString t = m.captured(2);
    return parseStamp(d.mid(0, 4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') +
                      d.mid(6, 2) + QLatin1Char(' ') + t.mid(0, 2) + QLatin1Char(':') +
                      t.mid(2, 2) + QLatin1Char(':') + t.mid(4, 2));
}

// The run that took over from `row`: the earliest start more than 0 and at most 120 s after
// the row's own start.
const WriterRow* successor(const WriterRow& row, const std::vector<WriterRow>& rows) {
    if (!row.start)
        return nullptr;
    const WriterRow* best = nullptr;
    for (const WriterRow& other : rows) {
        if (!other.start)
            continue;
        const double after = secondsBetween(*row.start, *other.start);
        // Requiring more than 0 rules out the row itself and runs with an equal start. For a start
        // of 10:00:00, runs at 10:00:40 and 10:01:30 both qualify and the first wins; one at
        // 10:02:01 is too late. The result points into rows, so it is valid only while that vector
        // is unchanged.
        if (after > 0 && after <= successorWithinSeconds && (!best || *other.start < *best->start))
            best = &other;
    }
    return best;
}
} // namespace

std::vector<WriterRow> writerRows(const std::vector<QString>& writers,
                                  const std::vector<LogFile>& files) {
    std::vector<WriterRow> rows;
    rows.reserve(writers.size());
    for (const QString& w : writers) {
        // A writer with no matching file entry keeps an empty write time and is later left out of
        // the count.
        WriterRow row{w, runStart(w), std::nullopt};
        for (const LogFile& f : files) {
            // The first entry with the name decides, even if its stamp cannot be parsed.
            if (f.name.value_or(QString()) == w) {
                row.modified = parseStamp(f.modifiedUtc);
                break;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

std::optional<Alarm> writersAlarm(const DashboardData& data) {
    static const std::vector<QString> noWriters;
    static const std::vector<LogFile> noFiles;
    const auto& writers = data.concurrentWriters ? *data.concurrentWriters : noWriters;
    if (writers.size() < 2)
        return std::nullopt;
    const std::optional<QDateTime> now = parseStamp(data.nowUtc);
    const std::vector<WriterRow> rows = writerRows(writers, data.files ? *data.files : noFiles);

    QStringList names;
    for (const WriterRow& row : rows) {
        // Ages are measured against the server's own stamp, so the device's clock plays no part.
        // Without that stamp no run counts and no alarm is raised.
        if (!now || !row.modified || secondsBetween(*row.modified, *now) > activeWithinSeconds)
            continue;
        const WriterRow* next = successor(row, rows);
        // If the next run began at 10:00:40, a last write at 10:00:42 is still a hand-over, while
        // one at 10:00:43 means both were writing.
        if (next && secondsBetween(*next->start, *row.modified) <= handOverSeconds)
            continue; // superseded: the run stopped writing as the next one began
        names << row.name;
    }
    // Counted again after the filter, since the listed writers may include finished runs.
    const qint64 n = names.size();
    if (n < 2)
        return std::nullopt;
    const QString text = QStringLiteral("Одновременно пишут ") + QString::number(n) +
                         QLatin1Char(' ') +
                         Insights::plural(n, QStringLiteral("файл"), QStringLiteral("файла"),
                                          QStringLiteral("файлов")) +
                         QStringLiteral(" журнала — запущено несколько экземпляров бота: ") +
                         Insights::redact(names.join(QStringLiteral(", ")));
    return Alarm{QStringLiteral("error"), QStringLiteral("red"), std::nullopt, text};
}

std::optional<Alarm> fallbackAlarm(const DashboardData& data) {
    // Either flag is enough, and an absent one counts as not set.
    const bool fallback = (data.live && data.live->fallback == true) ||
                          (data.limits && data.limits->fallback == true);
    if (!fallback)
        return std::nullopt;
    QString text =
        QStringLiteral("Бот в запасном режиме (fallback): стратегия и лимиты — запасные.");
    // A missing or blank note adds nothing, so the general sentence stands alone.
    if (data.fallbackNote && !data.fallbackNote->trimmed().isEmpty())
        text += QLatin1Char(' ') + Insights::redact(data.fallbackNote);
    return Alarm{QStringLiteral("warn"), QStringLiteral("yellow"), std::nullopt, text};
}

std::vector<Alarm> syntheticAlarms(const DashboardData* data) {
    std::vector<Alarm> out;
    if (!data)
        return out;
    if (auto a = writersAlarm(*data))
        out.push_back(*a);
    if (auto a = fallbackAlarm(*data))
        out.push_back(*a);
    return out;
}
