/*
 * Times an unbroken bare spell from its first bare call, which itself returns false because no
 * time has passed yet.
 */
#include "store/barewatch.h"

bool BareWatch::update(bool bare, const QDateTime& now) {
    if (!bare) {
        since.reset();
        return false;
    }
    if (!since)
        since = now;
    return since->msecsTo(now) >= static_cast<qint64>(graceSeconds * 1000);
}
