/*
 * Derives the badge's symbol and tone from one direction test, so the two cannot disagree.
 */
#include "ui/dirbadge.h"

#include "ui/tone.h"

DirBadge DirBadge::make(const std::optional<QString>& dir) {
    DirBadge badge;
    // A missing direction becomes an empty string, hence short.
    badge.isLong = dir.value_or(QString()).toUpper() == QLatin1String("LONG");
    badge.symbol = badge.isLong ? QStringLiteral("arrowtriangle.up.fill")
                                : QStringLiteral("arrowtriangle.down.fill");
    badge.tone = int(badge.isLong ? Tone::pos : Tone::neg);
    return badge;
}
