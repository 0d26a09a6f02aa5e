/*
 * Maps each endpoint to its request path and back. The reverse lookup compares against the forward
 * mapping, so each path is spelled in one place.
 */
#include "client/apiendpoint.h"

QString raw(APIEndpoint endpoint) {
    switch (endpoint) {
    case APIEndpoint::data:
        return QStringLiteral("/api/data");
    case APIEndpoint::markets:
        return QStringLiteral("/api/markets");
    case APIEndpoint::info:
        return QStringLiteral("/api/info");
    case APIEndpoint::telegram:
        return QStringLiteral("/api/telegram");
    case APIEndpoint::journalDays:
        return QStringLiteral("/api/journal-days");
    case APIEndpoint::position:
        return QStringLiteral("/api/position");
    case APIEndpoint::files:
        return QStringLiteral("/api/files");
    case APIEndpoint::bars:
        return QStringLiteral("/api/bars");
    }
    // Reached only by a value outside the enumerators, which gets a null string.
    return {};
}

std::optional<APIEndpoint> apiEndpointFromRaw(QStringView text) {
    for (APIEndpoint endpoint : allAPIEndpoints) {
        // The match is exact: "/api/data" gives data, while "/api/data/" or "/API/data" gives
        // none.
        if (text == raw(endpoint))
            return endpoint;
    }
    return std::nullopt;
}
