#pragma once

#include "client/apierror.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What fills the window, decided from the connection settings, the store's verdict and the app
// lock; the layout only stacks what these functions choose.
namespace RootView {

enum class Screen { onboarding, accessDenied, tabs };

enum class ScenePhase { active, inactive, background };

// Onboarding while it runs or no token is stored; else the access-denied screen while the data
// endpoint refuses; else the tabs.
Screen route(bool onboarding, bool hasToken, const std::optional<APIError>& accessDenied);

// The lock cover hides the data until the owner has unlocked, and whenever the scene is not
// active (the app switcher), unless authentication is unavailable.
bool lockCoverShown(bool lockOn, bool lockUsable, bool unlocked, ScenePhase phase);

// The reason shown in the device-owner prompt.
inline const QString unlockReason = QStringLiteral("Открыть данные бота");

// Whole seconds from `date` to `now`, truncated toward zero (a date in the future is negative);
// none without a date, when either moment is invalid or the difference does not fit.
std::optional<qint64> secondsSince(const std::optional<QDateTime>& date, const QDateTime& now);

} // namespace RootView
