#pragma once

#include "model/jsonread.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <variant>

// How APIClient::fetch turns a body into a payload: the payload type's own wire decoder.
// The dashboard's payloads are DashboardData, std::vector<LogFile>, JournalDays,
// PositionSnapshot, MarketsData, JSONValue, InfoData and BarsPayload.
template <typename T> struct PayloadDecoder {
    // The payload, or the decoder's own description of the failure.
    static std::variant<T, QString> decode(const QByteArray& body) {
        JsonRead::Decoded<T> decoded = JsonRead::decode<T>(body);
        if (!decoded.value)
            return std::move(decoded.error);
        return std::move(*decoded.value);
    }
};
