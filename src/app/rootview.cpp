/*
 * Picks the window's screen by precedence: onboarding beats a refusal, which beats the tabs.
 */
#include "app/rootview.h"

namespace RootView {

Screen route(bool onboarding, bool hasToken, const std::optional<APIError>& accessDenied) {
    if (onboarding || !hasToken)
        return Screen::onboarding;
    if (accessDenied)
        return Screen::accessDenied;
    return Screen::tabs;
}

} // namespace RootView
