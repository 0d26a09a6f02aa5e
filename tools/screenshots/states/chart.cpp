#include "screenshotstates.h"

namespace ScreenshotStates {

std::vector<State> chartStates() {
    return {};
}

} // namespace ScreenshotStates
