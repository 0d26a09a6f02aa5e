#pragma once

#include "model/journalrun.h"

#include <QJsonValue>
#include <QString>

#include <optional>
#include <vector>

// One trading day of the bot's journal as the server summarises it.
struct JournalDay {
    std::optional<QString> date; // the day's key, beginning "yyyy-MM-dd"
    std::optional<QString> dateTk;
    std::optional<qint64> signals_; // "signals" (a Qt macro)
    std::optional<qint64> trades;
    std::optional<qint64> wins;
    std::optional<qint64> losses;
    std::optional<double> pnl; // dollars
    std::optional<double> drawdown;
    std::optional<QString> file;  // the day's journal file, used when runs is empty
    std::optional<bool> isLatest; // the current flag of the run made from file
    std::optional<std::vector<JournalRun>> runs;

    // Read key by key; rejects only a value that is not an object. Counts and flags are
    // read leniently, pnl and drawdown by the journal's decimal rule.
    static std::optional<JournalDay> fromJson(const QJsonValue& value, QString* why = nullptr);

    // The date, else a random UUID that is new on every call.
    QString id() const;

    friend bool operator==(const JournalDay&, const JournalDay&) = default;
};
