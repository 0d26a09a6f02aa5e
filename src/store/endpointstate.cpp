/*
 * Keeps the last outcome of endpoints in a map the caller owns and judges the data endpoint from
 * that map alone. An endpoint with no entry yet counts as neither refused, offline nor unreadable.
 */
#include "store/endpointstate.h"

bool recordEndpoint(EndpointStates& states, EndpointSuccessTimes& lastOkAt, APIEndpoint endpoint,
                    const std::optional<QString>& error, const std::optional<APIError>& kind,
                    const QDateTime& wallNow) {
    if (!error)
        lastOkAt[endpoint] = wallNow;
    const EndpointState next{!error.has_value(), error, kind};
    const auto it = states.find(endpoint);
    // A first outcome counts as a change even when it is a plain success equal to a default
    // EndpointState.
    if (it != states.end() && it->second == next)
        return false;
    states[endpoint] = next;
    return true;
}

std::optional<APIError> accessDenied(const EndpointStates& states) {
    const auto it = states.find(APIEndpoint::data);
    if (it == states.end() || !it->second.kind || !it->second.kind->isRefusal())
        return std::nullopt;
    return it->second.kind;
}

bool isOffline(const EndpointStates& states) {
    const auto it = states.find(APIEndpoint::data);
    if (it == states.end() || it->second.ok)
        return false;
    // A failure recorded without a kind counts as offline, because accessDenied needs a kind to
    // call it a refusal.
    return !accessDenied(states).has_value();
}

bool isUnreadable(const EndpointStates& states) {
    const auto it = states.find(APIEndpoint::data);
    return it != states.end() && !it->second.ok && it->second.kind &&
           it->second.kind->isUnreadable();
}
