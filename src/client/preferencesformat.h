#pragma once

#include "client/preferencekeys.h"

#include <QIODevice>
#include <QMap>
#include <QString>
#include <QVariant>

// The preferences file's text: JSON, one object of the keys, read and written by the app's own
// code only.
//
// Beside the values the object holds one member of the app's own, "quilmar.changedAt" (a name
// no preference takes, never read as a value): an object of key -> when a copy of the app last
// set or removed that key, in ms since the epoch (UTC) as a whole JSON number. For example
//   {"quilmar.appLock": true,
//    "quilmar.changedAt": {"quilmar.appLock": 1797200000000,
//    "quilmar.chartPanel": 1797000000000, "quilmar.theme": 1797100000000},
//    "quilmar.theme": "night"}
// where "quilmar.chartPanel" was removed: a removed key keeps its time, so an older change held
// back in another copy never brings it back. A key without a time (every key of an older
// build's file) counts as changed at 0.
namespace PreferencesFile {

using Map = QMap<QString, QVariant>;
// Each key's time of change, ms since the epoch.
using Times = QMap<QString, qint64>;

inline const QString& appLockKey = PreferenceKeys::appLock;

// The member of the file's object that holds the times of change.
inline const QString changedAtKey = QStringLiteral("quilmar.changedAt");

// The most of a preferences file that is ever read. What the app writes stays far below it
// (the largest value, the alarms' read marks, is bounded) and never goes over it, so a larger
// file is damage or not the app's, and reading it whole could take all the memory.
inline constexpr qint64 maxFileBytes = 1024 * 1024;

// The codec: the values, and the times of change into `times` where given. `read` is false for
// a file that is not a whole preferences object (a raw control byte inside a text is damage:
// the writer escapes every one); `write` is false when a byte did not reach the device.
bool read(QIODevice& device, Map& map, Times* times = nullptr);
bool write(QIODevice& device, const Map& map, const Times& times = {});
// Writes `bytes` whole; a file is flushed, as only a flushed file may replace the one held.
bool writeBytes(QIODevice& device, const QByteArray& bytes);

// The text `write` gives: indented for a person's eyes, or in one line where only that keeps
// within `maxFileBytes` (a file another program wrote in one line reads back as written).
QByteArray encode(const Map& map, const Times& times = {});
// The size of the text in one line: the least the file takes.
qsizetype compactSize(const Map& map, const Times& times);
// The bytes `key`'s value and time of change take in the file written in one line.
qsizetype bytesOf(const Map& map, const Times& times, const QString& key);
// `compactSize` from the members' own sizes: `valueBytes` and `timeBytes` the sums of `bytesOf`
// over the values and over the times, `anyTime` whether there is a time at all.
qsizetype compactSizeOf(qsizetype valueBytes, qsizetype timeBytes, bool anyTime);

// What can be kept of a damaged file: every member of the top-level object that reads as a
// stored value, and the times of change where their member reads whole. A cut file keeps the
// members written whole before the cut; a text that does not start as an object keeps nothing.
Map salvage(const QByteArray& bytes, Times* times = nullptr);

// The values of a preferences file's `bytes` in `map`, their times of change in `times`: true
// when it is whole. A damaged one keeps every value that reads, the rest fall back to their
// defaults, and the app lock is on whatever the file said. So is a file the app would write
// back over the bound (its numbers written out longer, say): a file read whole can always be
// written back.
bool decode(const QByteArray& bytes, Map& map, Times& times);

// The app lock forced on over damage, as `decode` does.
void forceLockOn(Map& map);
// How many of `map`'s values are kept of a damaged file, the lock aside.
qsizetype keptOf(const Map& map);

} // namespace PreferencesFile
