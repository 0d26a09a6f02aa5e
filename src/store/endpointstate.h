#pragma once

#include "client/apiendpoint.h"
#include "client/apierror.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <optional>

// The outcome of an endpoint's last request. `ok` holds exactly when there is no error text;
// `kind` is the failure when it was an APIError.
struct EndpointState {
    bool ok = true;
    std::optional<QString> error;
    std::optional<APIError> kind;

    bool operator==(const EndpointState&) const = default;
};

using EndpointStates = std::map<APIEndpoint, EndpointState>;
using EndpointSuccessTimes = std::map<APIEndpoint, QDateTime>;

// Records one outcome: a success (no error text) moves the endpoint's last-success time to
// `wallNow` every time; the state itself is replaced only when it differs. Returns whether
// `states` changed, i.e. whether the store has to announce a change.
bool recordEndpoint(EndpointStates& states, EndpointSuccessTimes& lastOkAt, APIEndpoint endpoint,
                    const std::optional<QString>& error, const std::optional<APIError>& kind,
                    const QDateTime& wallNow);

// The refusal (redirect, 401, 403, access login page) that the data endpoint's last request
// met, or none.
std::optional<APIError> accessDenied(const EndpointStates& states);

// The last data request failed for any reason other than a refusal.
bool isOffline(const EndpointStates& states);

// The last data request failed with an answer that could not be read.
bool isUnreadable(const EndpointStates& states);
