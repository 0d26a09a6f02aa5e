#pragma once

#include "model/alarm.h"
#include "store/alarminputs.h"

#include <QStringList>

#include <vector>

struct AlarmInbox;
struct StopGuard;

// The one alarm list every screen shows, recomputed on demand: the application's own alarms,
// then the day data's alarms through the unprotected-position filter. The guard is only read.
std::vector<Alarm> computeAlarms(const AlarmInputs& in, const StopGuard& guard);

// The identities of the alarms still visible under `inbox` at `now`, in list order: what
// "mark all read" marks (a mark already there keeps its first read time).
QStringList visibleAlarmIDs(const std::vector<Alarm>& alarms, const AlarmInbox& inbox,
                            const QDateTime& now);
