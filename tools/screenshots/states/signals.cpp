#include "screenshotstates.h"

namespace ScreenshotStates {

std::vector<State> signalsStates() {
    return {};
}

} // namespace ScreenshotStates
