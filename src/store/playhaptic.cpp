/*
 * Chooses one signal for a batch of events: a fill that arrives together with a red alarm gives
 * only the warning.
 */
#include "store/playhaptic.h"

#include "platform/hapticsink.h"

void playHaptic(const QList<HapticEvent>& events, bool applicationActive, HapticSink& sink) {
    if (events.isEmpty() || !applicationActive)
        return;
    if (events.contains(HapticEvent::redAlarm))
        sink.notify(HapticNotification::warning);
    else
        sink.impact(HapticImpact::medium);
}
