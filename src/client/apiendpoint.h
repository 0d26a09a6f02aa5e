/*
 * Names the dashboard's endpoints and declares the mapping between them and their request paths.
 */
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The dashboard's endpoints; the raw text is the request path.
enum class APIEndpoint { data, markets, info, telegram, journalDays, position, files, bars };

// apiEndpointFromRaw searches this list, so an endpoint added to the enum but not here would never
// be found from its path.
inline constexpr std::array allAPIEndpoints{
    APIEndpoint::data,        APIEndpoint::markets,  APIEndpoint::info,  APIEndpoint::telegram,
    APIEndpoint::journalDays, APIEndpoint::position, APIEndpoint::files, APIEndpoint::bars};

QString raw(APIEndpoint endpoint);
std::optional<APIEndpoint> apiEndpointFromRaw(QStringView text);
