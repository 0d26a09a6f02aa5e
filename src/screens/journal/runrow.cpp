/*
 * Turns a day of runs, and each run in it, into the ready texts and flags a row shows. day()
 * writes the header and calls view() for each file with one shared `now`, so durations that depend
 * on it agree. Both build the spoken text alongside the visible parts, adding an optional part
 * only when it exists.
 */
#include "screens/journal/runrow.h"

#include "interpret/formatters.h"
#include "interpret/journalsource.h"
#include "ui/spoken.h"

namespace RunRow {

View view(const Insights::CsvFile& file, const QDateTime& now) {
    View v;
    v.name = file.name;
    v.label = JournalSource::runLabel(file);
    v.duration = JournalSource::runDuration(file, now);
    v.stats = JournalSource::runStats(file);
    v.pnl = file.pnl;
    v.running = file.isCurrent;
    v.spoken = v.label;
    if (v.duration)
        v.spoken += QStringLiteral(". ") + *v.duration;
    if (v.stats)
        v.spoken += QStringLiteral(". ") + *v.stats;
    if (v.running)
        v.spoken += QStringLiteral(". Идёт.");
    return v;
}

Day day(const Insights::CsvDay& source, const QDateTime& now) {
    Day d;
    d.key = source.key;
    const qint64 count = qint64(source.files.size());
    const QString runs = QString::number(count) + QLatin1Char(' ') +
                         Insights::plural(count, QStringLiteral("запуск"),
                                          QStringLiteral("запуска"), QStringLiteral("запусков"));
    d.title = source.title + QStringLiteral(" · ") + runs;
    d.spoken = source.title + QStringLiteral(", ") + runs;
    d.trades = JournalSource::dayTradesText(source);
    if (d.trades)
        d.spoken += QStringLiteral(", ") + *d.trades;
    // The result needs both a profit and at least one trade: a day with a profit of 0 and 0 trades
    // leaves `result` and `pnl` empty instead of showing a zero.
    if (source.pnl && source.trades && *source.trades > 0) {
        d.result = Insights::formatMoney(source.pnl, true, false);
        d.pnl = source.pnl;
        d.spoken += QStringLiteral(", ") + spokenPnl(source.pnl);
    }
    for (const Insights::CsvFile& file : source.files)
        d.runs.push_back(view(file, now));
    return d;
}

} // namespace RunRow
