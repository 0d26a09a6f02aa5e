/*
 * A plain variable holds the mask; allowing landscape turns 2 into 24, dropping portrait.
 */
#include "platform/orientationlock.h"

namespace OrientationLock {

namespace {
int current = portrait;
}

int mask() {
    return current;
}

void setLandscapeAllowed(bool allowed) {
    current = allowed ? landscape : portrait;
}

} // namespace OrientationLock
