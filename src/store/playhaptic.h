#pragma once

#include "store/haptictracker.h"

class HapticSink;

// At most one signal: a warning notification when a red alarm is among the events, else a
// medium impact; nothing while the application is not active.
void playHaptic(const QList<HapticEvent>& events, bool applicationActive, HapticSink& sink);
