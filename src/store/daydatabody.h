#pragma once

#include "client/payloaddecoder.h"

#include <QByteArray>
#include <QString>

#include <variant>

// A day-data answer fetched but not decoded yet: the store decodes the body itself (a full
// answer is about a megabyte, too slow to read on the main thread), so the client only
// checks the answer and hands the body over.
struct DayDataBody {};

template <> struct PayloadDecoder<DayDataBody> {
    static std::variant<DayDataBody, QString> decode(const QByteArray&) { return DayDataBody{}; }
};
