#include "screenshotstates.h"

namespace ScreenshotStates {

std::vector<State> nowStates() {
    return {};
}

} // namespace ScreenshotStates
