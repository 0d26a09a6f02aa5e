#pragma once

#include "interpret/csvdays.h"
#include "interpret/insightsday.h"
#include "model/dashboarddata.h"
#include "model/journaldays.h"
#include "model/logfile.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// The Journal tab's days and runs, from the journal-days answer or, failing that, from the
// journal file names; when each run ended; and the short texts shown for them.
namespace JournalSource {

struct RunEnd {
    std::optional<QDateTime> ended;
    bool endsNow = false; // still going on; `ended` is then the time the ends were computed at

    friend bool operator==(const RunEnd&, const RunEnd&) = default;
};

// The days of the journal-days answer, sized from the best file list at hand; when it gives no
// day, the days built from the journal file names. Empty when neither source knows a run.
std::vector<Insights::CsvDay> csvDays(const std::optional<JournalDays>& journal,
                                      const std::optional<std::vector<LogFile>>& journalSizes,
                                      const std::optional<DashboardData>& data,
                                      const std::optional<std::vector<LogFile>>& knownFiles);

// The answer's days with at least one run, newest date first.
std::vector<Insights::CsvDay> daysFromJournal(const JournalDays& journal,
                                              const std::optional<std::vector<LogFile>>& files);

// One day with its runs; none without a date or without a run whose name carries a start.
std::optional<Insights::CsvDay> dayFromJournal(const JournalDay& day,
                                               const QHash<QString, LogFile>& index);

// When each run ended, by file name: a current run ends now, any other at the start of the next
// run (across days), the last one at its own modification time.
QHash<QString, RunEnd> runEnds(const std::vector<Insights::CsvFile>& files, const QDateTime& now);

// "Запуск 09:15 → 14:30", "Запуск 23:40 → 14 декабря 02:05", "Запуск 09:15 → сейчас".
QString runLabel(const Insights::CsvFile& file);

// How long the run went on ("5 ч 15 мин"); none without a start or an end.
std::optional<QString> runDuration(const Insights::CsvFile& file, const QDateTime& now);

// "2 сделки · +37.50 $"; none without either figure.
std::optional<QString> runStats(const Insights::CsvFile& file);

// "3 сделки"; none without a trade.
std::optional<QString> dayTradesText(const Insights::CsvDay& day);

// Runs the server left out because they traded another account.
qint64 hiddenRunCount(const std::optional<std::vector<QString>>& excludedFiles);
// "Ещё 2 запуска с другого счёта скрыты"; none for no hidden run.
std::optional<QString> hiddenRunsText(qint64 count);

// "Последняя: LONG, закрыта 14:32 по цели".
QString lastTradeLine(const Insights::DayTrade& trade);

} // namespace JournalSource
