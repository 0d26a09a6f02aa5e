/*
 * Turns the bot's journal listing into days with their run files and words the texts shown for
 * them. Days come from the journal when it yields any, otherwise from a plain file list. Start
 * times are read from file names, while sizes and modification times are looked up by name in a
 * separate list. The end of a run is not part of that data: `runEnds` derives it from the
 * neighbouring runs, and the label and duration functions read it from the `ended` and `endsNow`
 * fields of the file. Clock times and day boundaries follow Tashkent time.
 */
#include "interpret/journalsource.h"

#include "interpret/formatters.h"
#include "model/servertime.h"

#include <algorithm>
#include <cmath>

namespace JournalSource {

namespace {

// Russian needs three plural forms: 1 сделка, 2 сделки, 5 сделок.
const QString tradeOne = QStringLiteral("сделка");
const QString tradeFew = QStringLiteral("сделки");
const QString tradeMany = QStringLiteral("сделок");

bool hasFiles(const std::optional<std::vector<LogFile>>& files) {
    return files && !files->empty();
}

QString tradeCount(qint64 n) {
    return QString::number(n) + QLatin1Char(' ') +
           Insights::plural(n, tradeOne, tradeFew, tradeMany);
}

QString clock(const QDateTime& moment) {
    return cachedFormatter(QStringLiteral("HH:mm"), tashkentZone(), posixLocale()).format(moment);
}

// A text key for telling whether two moments fall on the same Tashkent day.
QString tashkentDay(const QDateTime& moment) {
    return cachedFormatter(QStringLiteral("yyyy-MM-dd"), tashkentZone(), posixLocale())
        .format(moment);
}

} // namespace

std::vector<Insights::CsvDay> csvDays(const std::optional<JournalDays>& journal,
                                      const std::optional<std::vector<LogFile>>& journalSizes,
                                      const std::optional<DashboardData>& data,
                                      const std::optional<std::vector<LogFile>>& knownFiles) {
    // An empty file list in the day data is treated as absent, so that `knownFiles` can step in.
    const std::optional<std::vector<LogFile>> dataFiles =
        data && hasFiles(data->files) ? data->files : std::nullopt;

    if (journal) {
        // This list only adds sizes and modification times; which days and runs appear is decided
        // by the journal.
        const std::optional<std::vector<LogFile>>& sizes =
            journalSizes ? journalSizes : (dataFiles ? dataFiles : knownFiles);
        std::vector<Insights::CsvDay> days = daysFromJournal(*journal, sizes);
        // A journal without a single usable day falls through to the file list instead of giving
        // an empty result.
        if (!days.empty())
            return days;
    }
    return Insights::csvDays(dataFiles ? dataFiles : knownFiles, data ? data->file : std::nullopt);
}

std::vector<Insights::CsvDay> daysFromJournal(const JournalDays& journal,
                                              const std::optional<std::vector<LogFile>>& files) {
    // Indexed by name so each run finds its file without a scan. If a name occurs twice, the later
    // entry replaces the earlier one.
    QHash<QString, LogFile> index;
    if (files) {
        for (const LogFile& f : *files) {
            if (f.name)
                index.insert(*f.name, f);
        }
    }

    std::vector<JournalDay> ordered = journal.days.value_or(std::vector<JournalDay>{});
    // Days without a date sort last and give no day anyway.
    std::stable_sort(ordered.begin(), ordered.end(), [](const JournalDay& a, const JournalDay& b) {
        // Newest first, comparing dates as text, which matches calendar order for "yyyy-MM-dd".
        // Two undated days compare as equivalent, as the sort requires.
        return a.date && (!b.date || *a.date > *b.date);
    });

    std::vector<Insights::CsvDay> days;
    for (const JournalDay& day : ordered) {
        if (std::optional<Insights::CsvDay> d = dayFromJournal(day, index))
            days.push_back(std::move(*d));
    }
    return days;
}

std::optional<Insights::CsvDay> dayFromJournal(const JournalDay& day,
                                               const QHash<QString, LogFile>& index) {
    if (!day.date)
        return std::nullopt;

    std::vector<JournalRun> runs;
    // A day without a run list but with a file name of its own is treated as having that single
    // run.
    if (day.runs && !day.runs->empty()) {
        runs = *day.runs;
    } else if (day.file && !day.file->isEmpty()) {
        JournalRun single;
        single.name = day.file;
        single.isLatest = day.isLatest;
        runs.push_back(single);
    }

    std::vector<Insights::CsvFile> files;
    for (const JournalRun& run : runs) {
        if (!run.name)
            continue;
        // The start time exists only in the file name, so a run whose name gives no date is
        // skipped.
        const std::optional<QDateTime> started = fileDate(*run.name);
        if (!started)
            continue;
        Insights::CsvFile file;
        file.name = *run.name;
        // A run missing from the index is still listed, just without size and modification time.
        if (auto it = index.constFind(*run.name); it != index.constEnd()) {
            file.size = it->size;
            file.modified = parseStamp(it->modifiedUtc);
        }
        file.started = started;
        file.isCurrent = run.isLatest.value_or(false);
        files.push_back(std::move(file));
    }
    // A day with no usable run is dropped even when it carries trade counts or a result.
    if (files.empty())
        return std::nullopt;
    Insights::sortNewestFirst(files);

    Insights::CsvDay out;
    out.key = *day.date;
    out.title = Insights::dayTitle(day.date);
    out.files = std::move(files);
    out.signals_ = day.signals_;
    out.trades = day.trades;
    out.pnl = day.pnl;
    return out;
}

// A run ends when the next one starts. With starts at 09:00, 11:00 and 14:00 the first ends at
// 11:00, the second at 14:00 and the last when its file was last modified. A run marked current
// ends at `now` wherever it stands.
QHash<QString, RunEnd> runEnds(const std::vector<Insights::CsvFile>& files, const QDateTime& now) {
    // Pointers are sorted instead of the files, which avoids copies and leaves the caller's order
    // alone. They stay valid because `files` is not changed here.
    std::vector<const Insights::CsvFile*> ordered;
    ordered.reserve(files.size());
    for (const Insights::CsvFile& f : files)
        ordered.push_back(&f);
    // Oldest first; runs without a start count as the most distant past.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Insights::CsvFile* a, const Insights::CsvFile* b) {
                         return b->started && (!a->started || *a->started < *b->started);
                     });

    QHash<QString, RunEnd> ends;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const Insights::CsvFile& f = *ordered[i];
        RunEnd end;
        if (f.isCurrent) {
            end.ended = now;
            end.endsNow = true;
        } else if (i + 1 < ordered.size()) {
            end.ended = ordered[i + 1]->started;
        } else {
            end.ended = f.modified;
        }
        // Keyed by file name, so names have to be unique within `files`; a repeated one keeps only
        // the end computed last.
        ends.insert(f.name, end);
    }
    return ends;
}

QString runLabel(const Insights::CsvFile& file) {
    QString label = QStringLiteral("Запуск");
    if (file.started)
        label += QLatin1Char(' ') + clock(*file.started);
    if (file.endsNow)
        return label + QStringLiteral(" → сейчас");
    if (!file.ended)
        return label;
    QString end = clock(*file.ended);
    // The end gets a date when it falls on another Tashkent day than the start, or when the start
    // is unknown. A run from 23:10 to 00:40 would otherwise seem to end before it began.
    if (!file.started || tashkentDay(*file.started) != tashkentDay(*file.ended))
        end = Insights::dayMonthText(*file.ended, tashkentZone()) + QLatin1Char(' ') + end;
    return label + QStringLiteral(" → ") + end;
}

std::optional<QString> runDuration(const Insights::CsvFile& file, const QDateTime& now) {
    if (!file.started)
        return std::nullopt;
    // A run still going is measured against the `now` of this call rather than the stored end, so
    // its duration keeps growing between calls.
    const std::optional<QDateTime> end = file.endsNow ? std::optional<QDateTime>(now) : file.ended;
    if (!end)
        return std::nullopt;
    const double span = static_cast<double>(file.started->msecsTo(*end)) / 1000.0;
    // An end before the start gives no duration rather than a negative one.
    if (!std::isfinite(span) || span < 0)
        return std::nullopt;
    return durationText(span);
}

std::optional<QString> runStats(const Insights::CsvFile& file) {
    QStringList parts;
    // Zero trades are left out, while a result of zero is still shown; with neither part there is
    // no text at all.
    if (file.trades && *file.trades >= 1)
        parts.append(tradeCount(*file.trades));
    if (file.pnl)
        parts.append(Insights::formatMoney(file.pnl, true, false));
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" · "));
}

std::optional<QString> dayTradesText(const Insights::CsvDay& day) {
    if (!day.trades || *day.trades < 1)
        return std::nullopt;
    return tradeCount(*day.trades);
}

qint64 hiddenRunCount(const std::optional<std::vector<QString>>& excludedFiles) {
    if (!excludedFiles)
        return 0;
    // Entries are recognised by either of two text fragments, and one containing both still counts
    // once. Files excluded for other reasons are not counted.
    return std::count_if(excludedFiles->begin(), excludedFiles->end(), [](const QString& entry) {
        return entry.contains(QStringLiteral("liveAccounts")) ||
               entry.contains(QStringLiteral("счёт не из"));
    });
}

// The noun follows the count: 1 запуск, 2 запуска, 5 запусков.
std::optional<QString> hiddenRunsText(qint64 count) {
    if (count < 1)
        return std::nullopt;
    return QStringLiteral("Ещё ") + QString::number(count) + QLatin1Char(' ') +
           Insights::plural(count, QStringLiteral("запуск"), QStringLiteral("запуска"),
                            QStringLiteral("запусков")) +
           QStringLiteral(" с другого счёта скрыты");
}

QString lastTradeLine(const Insights::DayTrade& trade) {
    QString line = QStringLiteral("Последняя");
    if (trade.trade.dir && !trade.trade.dir->isEmpty())
        line += QStringLiteral(": ") + *trade.trade.dir;
    line += QStringLiteral(", закрыта ") + Insights::clockHHMM(trade.trade.closeTk);
    // Both break-even kinds read the same, and a close of kind `other` leaves the line ending at
    // the time.
    switch (trade.kind) {
    case CloseKind::tp:
        return line + QStringLiteral(" по цели");
    case CloseKind::sl:
        return line + QStringLiteral(" по стопу");
    case CloseKind::be:
    case CloseKind::bePlus:
        return line + QStringLiteral(" в безубыток");
    case CloseKind::other:
        break;
    }
    return line;
}

} // namespace JournalSource
