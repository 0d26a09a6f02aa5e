#pragma once

#include "client/preferencesformat.h"

#include <QStringList>

// Keeping the preferences file within the bound its reader takes whole: a plain function over
// maps, with no file.
namespace PreferencesFile {

// Where room is made, how soon an entry leaves, first to last. The lock never does.
enum class Room {
    anotherProgram,  // a name not under the app's prefixes
    anotherAppName,  // under them, but none the app keeps
    readMarks,       // the alarms' read marks, the largest of the app's own
    appValue,        // the app's other values already in the file
    thisCopysChange, // given up: the file's own value of the key stays
    never,
};

// Where `key` stands in that order; `changedHere`: this copy's change of it is being written.
Room roomOf(const QString& key, bool changedHere);

struct Fitted {
    Map values;
    Times times;
    // This copy's changes given up, and entries the file held that left, in the order they did.
    QStringList givenUp;
    QStringList leftOut;
    // Where anything had to go: the key of the largest member, value or time, that may leave.
    QString largestKey;
    // Whether the result is within `maxFileBytes`; the lock alone always is.
    bool fits = false;
};

// Makes room in one pass over one order: `values` and `times` (this copy's `applied` changes
// on top of the file's `heldValues` and `heldTimes`) lose entries in `roomOf`'s order, largest
// first within each, until the text takes at most `target` bytes. This copy's changes thus
// never give way while the file holds anything that comes before them that could make the
// room. Every entry whose room a later one made anyway comes back, as long as the text stays
// within `target` to the byte: a change too large for the file is given up alone. A time restored
// with the file's value is written as a copy whose clock reads `now` writes it.
Fitted fit(const Map& heldValues, const Times& heldTimes, Map values, Times times,
           const QStringList& applied, qsizetype target, qint64 now);

} // namespace PreferencesFile
