#pragma once

#include "client/apierror.h"

#include <optional>

// What fills the window below the splash and the lock cover.
namespace RootView {

enum class Screen { onboarding, accessDenied, tabs };

// Onboarding while it runs or no token is stored; else the access-denied screen while the data
// endpoint refuses (also with earlier or cached data on screen); else the tabs.
Screen route(bool onboarding, bool hasToken, const std::optional<APIError>& accessDenied);

} // namespace RootView
