#pragma once

#include <QString>

// The identity of an open sheet: a trade id, a signal id or a journal file name.
struct SheetID {
    QString id;

    bool operator==(const SheetID&) const = default;
};
