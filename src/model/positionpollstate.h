#pragma once

#include <QtGlobal>

// The position feed's state beside the last snapshot. Its transitions are the store's: a
// success resets it, HTTP 404 switches the feed off at once, three failures in a row too.
struct PositionPollState {
    bool available = true;
    qint64 fails = 0; // failures in a row

    friend bool operator==(const PositionPollState&, const PositionPollState&) = default;
};
