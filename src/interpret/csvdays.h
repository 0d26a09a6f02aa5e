#pragma once

#include "model/logfile.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <optional>
#include <vector>

// Whether `name` has the journal file form "decisions_" + 8 digits + "_" + 6 digits + ".csv";
// the digits need not make a real date (such a run can still be opened).
bool isJournalFileName(const QString& name);

// The start of the run written in a journal file named "decisions_yyyyMMdd_HHmmss.csv"
// (UTC); none for any other name or a date or time that does not exist.
std::optional<QDateTime> fileDate(const QString& name);

namespace Insights {

// One run of the bot, i.e. one journal file.
struct CsvFile {
    QString name;
    std::optional<qint64> size; // bytes
    std::optional<QDateTime> modified;
    std::optional<QDateTime> started;
    bool isCurrent = false; // the run the bot is writing now
    std::optional<QDateTime> ended;
    bool endsNow = false; // still going on
    std::optional<qint64> trades;
    std::optional<double> pnl; // dollars

    friend bool operator==(const CsvFile&, const CsvFile&) = default;
};

// One day of runs, newest start first.
struct CsvDay {
    QString key;   // "yyyy-MM-dd"
    QString title; // "13 декабря"
    std::vector<CsvFile> files;
    std::optional<qint64> signals_;
    std::optional<qint64> trades;
    std::optional<double> pnl; // dollars

    friend bool operator==(const CsvDay&, const CsvDay&) = default;
};

// Runs from plain journal file names, grouped by the Tashkent calendar day of their start,
// newest day first. Names that carry no start are left out.
std::vector<CsvDay> csvDays(const std::optional<std::vector<LogFile>>& files,
                            const std::optional<QString>& currentName);

// The day of `key` built from its group of runs; the key must be in the map.
CsvDay makeCsvDay(const QString& key, const std::map<QString, std::vector<CsvFile>>& groups);

// Newest start first, runs without a start last; equal starts keep their order.
void sortNewestFirst(std::vector<CsvFile>& files);

} // namespace Insights
