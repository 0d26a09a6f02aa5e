#pragma once

#include "model/alarm.h"
#include "model/logfile.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

struct DashboardData;

// One journal file that the server sees being written, for the several-writers alarm.
struct WriterRow {
    QString name;
    std::optional<QDateTime> start;    // the run's start, from the file name
    std::optional<QDateTime> modified; // the last change of the matching journal file

    bool operator==(const WriterRow&) const = default;
};

std::vector<WriterRow> writerRows(const std::vector<QString>& writers,
                                  const std::vector<LogFile>& files);

// Red: two or more bot instances write journals at once (a run superseded by the next one
// within 2 s, or silent for more than 45 s, does not count).
std::optional<Alarm> writersAlarm(const DashboardData& data);
// Yellow: the bot runs on its fallback strategy and limits.
std::optional<Alarm> fallbackAlarm(const DashboardData& data);
// The application's own alarms, which the alarm list puts first.
std::vector<Alarm> syntheticAlarms(const DashboardData* data);
