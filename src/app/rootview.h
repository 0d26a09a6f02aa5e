#pragma once

#include "client/apierror.h"

#include <QDateTime>

#include <optional>

// What fills the window below the splash and the lock cover.
namespace RootView {

enum class Screen { onboarding, accessDenied, tabs };

// Onboarding while it runs or no token is stored; else the access-denied screen while the data
// endpoint refuses (also with earlier or cached data on screen); else the tabs.
Screen route(bool onboarding, bool hasToken, const std::optional<APIError>& accessDenied);

// Whole seconds from `date` to `now`, truncated toward zero (a date in the future is negative);
// none without a date, when either moment is invalid or the difference does not fit.
std::optional<qint64> secondsSince(const std::optional<QDateTime>& date, const QDateTime& now);

} // namespace RootView
