#pragma once

#include "client/instrumentchoice.h"
#include "model/dashboarddata.h"
#include "model/positionsnapshot.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace DiskCache {

struct RestoredData {
    DashboardData data;
    QDateTime fetchedAt; // becomes the store's arrival time of the data
    QDateTime savedAt;   // the saved-data marker (primary data only)

    bool operator==(const RestoredData&) const = default;
};

struct RestoredPosition {
    PositionSnapshot position;
    QDateTime fetchedAt;

    bool operator==(const RestoredPosition&) const = default;
};

// What the cache holds for the current host and instrument.
struct Restored {
    std::optional<RestoredData> primary;
    std::optional<RestoredData> alt; // MGC day data, combined view only, only beside primary
    std::optional<RestoredPosition> position; // the primary instrument's; read in every case

    bool operator==(const Restored&) const = default;
};

// Reads the day data and position files of the primary instrument ("MGC" for MGC, "GC" for GC
// and the combined view) and, in the combined view, the MGC day data. A missing, damaged,
// foreign or expired file, or a payload the wire model no longer decodes, is skipped.
Restored restore(const QString& folder, const std::optional<QString>& host,
                 InstrumentChoice instrument, const QDateTime& now);

} // namespace DiskCache
