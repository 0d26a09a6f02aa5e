#pragma once

#include <QByteArray>

// Deterministic wire answers for the decode benchmarks.
namespace DemoSim {

// A full /api/data answer of about 1 MB: every key of the day data, with hundreds of
// trades and signals and thousands of journal lines. Same seed, same bytes.
QByteArray largeDayDataJson(quint64 seed);

// An /api/bars answer with count one-minute bars (1,440 by default).
QByteArray barsJson(quint64 seed, int count = 1440);

} // namespace DemoSim
