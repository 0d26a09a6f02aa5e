#include "screenshotstates.h"

namespace ScreenshotStates {

std::vector<State> tradesStates() {
    return {};
}

} // namespace ScreenshotStates
